#pragma once
// The keyboard shortcut of each tool of the tool box, by its button's key:
// shown in the button's tooltip and carried by its item of the menu "Outils".
// The parts of the two pickers are reached from their button's shortcut,
// then with the arrow keys and Enter.

namespace gvl::gui {

struct ToolShortcut {
    int index;             // button index in the tool box ("Toolbar2:<index>")
    const char *key;       // the button's key ("Porte ET" ...)
    const char *shortcut;  // in QKeySequence's portable text
};

inline constexpr ToolShortcut kToolShortcuts[] = {
    {1, "Porte ET", "Ctrl+1"},
    {2, "Porte Non ET", "Ctrl+2"},
    {3, "Porte OU", "Ctrl+3"},
    {4, "Porte Non OU", "Ctrl+4"},
    {5, "Porte OU Exclusif", "Ctrl+5"},
    {6, "Porte Non OU Exclusif", "Ctrl+6"},
    {7, "Porte OUI", "Ctrl+7"},
    {8, "Porte NON", "Ctrl+8"},
    {10, "CI", "Ctrl+9"},
    {12, "Diode", "Ctrl+D"},
    {13, "Afficheur", "Ctrl+Shift+D"},
    {15, "Connexion", "Ctrl+L"},
    {16, "Vcc", "Ctrl+M"},
    {18, "Effacer", "Ctrl+E"},  // the shortcut of "Edition ▸ Effacer", which does the same
};

}  // namespace gvl::gui
