#pragma once
// The number of inputs of a new circuit, as "Nouveau" asks for it: the
// question of its box and what an answer gives.

#include <string>

namespace gvl {

inline constexpr const char *kInputCountPrompt =
    "\rCombien d'entrées désirez-vous ?\r\r\r( Vous pouvez choisir entre 1 et 9 entrées ! ) ";

// An answer read: `count` inputs (1..9), or 0 and no circuit. An empty
// answer is the box given up (no refusal); any other text that is not one
// digit from 1 to 9 is refused, with the reason to show.
struct InputCountAnswer {
    int count = 0;
    std::string refusal;
};
InputCountAnswer readInputCount(const std::string &answer);

}  // namespace gvl
