/*
 * Turns the answer into 1 to 9 inputs, nothing when empty, or a refusal quoting the answer.
 */
#include "board/input_count.h"

namespace gvl {

InputCountAnswer readInputCount(const std::string &answer)
{
    if (answer.empty())
        return {};
    if (answer.size() == 1 && answer[0] >= '1' && answer[0] <= '9')
        return {answer[0] - '0', {}};
    return {0, "« " + answer + " » ne convient pas : vous pouvez choisir entre 1 et 9 entrées."};
}

}  // namespace gvl
