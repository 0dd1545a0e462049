/*
 * Looks up a tool's status-bar prompt by a linear search of kToolPrompts, appending the gate
 * type's name for the gate tool, and strips the closing help-key mention from a prompt for a front
 * end that has no help to open.
 */
#include "editing/edit_state.h"

namespace gvl {

// The table is searched rather than indexed, so its order does not have to match the code values;
// the adder 2 row ends with "(Aide: F1)" without a space, which is why promptWithoutHelpKey checks
// both spellings.
const std::array<ToolPrompt, 16> kToolPrompts{{
    {kToolNone, kPromptNoTool, 0},
    {kToolGate, "Cliquez sur un emplacement valide pour ajouter une porte ", 22},
    {kToolLed, "Cliquez sur un emplacement valide pour ajouter une DEL (Aide : F1)", 23},
    {kToolWireStart,
     "Cliquez sur un emplacement valide pour indiquer le début de la connexion à ajouter (Aide : F1)", 25},
    {kToolWireEnd,
     "Relachez le bouton de la souris sur un emplacement valide pour indiquer la fin de la connexion à ajouter "
     "(Aide : F1)",
     0},
    {kToolDisplay, "Cliquez sur un emplacement valide pour ajouter un afficheur 7 segments (Aide : F1)", 24},
    {kToolDecoder, "Cliquez sur un emplacement valide pour ajouter un Décodeur BCD-7 segments (Aide : F1)", 0},
    {kToolAdder2, "Cliquez sur un emplacement valide pour ajouter un additionneur complet 2 bits (Aide: F1)", 0},
    {kToolAdder4, "Cliquez sur un emplacement valide pour ajouter un aditionneur complet 4 bits (Aide : F1)", 0},
    {kToolVcc, "Cliquez sur un emplacement valide pour ajouter un 'niveau haut' (Aide : F1)", 0},
    {kToolGround, "Cliquez sur un emplacement valide pour ajouter une masse (Aide : F1)", 0},
    {kToolChipEt3,
     "Cliquez sur un emplacement valide pour ajouter un circuit intégré de 3 portes ET à 3 entrées (Aide : F1)", 0},
    {kToolChipOu3,
     "Cliquez sur un emplacement valide pour ajouter un circuit intégré de 3 portes OU à 3 entrées (Aide : F1)", 0},
    {kToolChipEt4,
     "Cliquez sur un emplacement valide pour ajouter un circuit intégré de 2 portes ET à 4 entrées (Aide : F1)", 0},
    {kToolChipOu4,
     "Cliquez sur un emplacement valide pour ajouter un circuit intégré de 2 portes OU à 4 entrées(Aide : F1)", 0},
    {kToolAdder1, "Cliquez sur un emplacement valide pour ajouter un aditionneur 1 bit (Aide : F1)", 0},
}};

// The first row whose tool matches wins; a code with no row gives "".
std::string toolPrompt(int tool, int gateType)
{
    for (const ToolPrompt &row : kToolPrompts) {
        if (row.tool != tool)
            continue;
        // The gate row's text ends with a space, so the gate type's name follows it, then " (Aide
        // : F1)" is added after the name.
        if (tool == kToolGate)
            return std::string(row.prompt) + gateTypeName(gateType) + " (Aide : F1)";
        return row.prompt;
    }
    return "";
}

std::string promptWithoutHelpKey(const std::string &prompt)
{
    // The no-tool prompt is nothing but the help key, so nothing is left of it.
    if (prompt == kPromptNoTool)
        return "";
    std::string_view text = prompt;
    // Only the first matching suffix is removed and trailing spaces are trimmed, so "…une DEL
    // (Aide : F1)" gives "…une DEL"; text ending with neither spelling comes back whole.
    for (const std::string_view key : {"(Aide : F1)", "(Aide: F1)"}) {
        if (!text.ends_with(key))
            continue;
        text.remove_suffix(key.size());
        while (text.ends_with(' '))
            text.remove_suffix(1);
        break;
    }
    return std::string(text);
}

}  // namespace gvl
