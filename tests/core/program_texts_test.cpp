// The program's own texts, each made in one place for every front end: a
// refused button's tooltip, a message on one line, the caption of an
// equation line, and what the print box says while it greys a choice.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "exercise/exercise.h"
#include "exercise/grade_book.h"
#include "truthtable/equation_layout.h"
#include "truthtable/equations_print.h"
#include "truthtable/karnaugh_map.h"
#include "truthtable/print_choices.h"

using namespace gvl;

TEST(ProgramTexts, EachTextAsTheUserReadsIt)
{
    const std::string notAllowed = kToolNotAllowedText;
    const EquationStyle pane;
    const EquationStyle print = equationsPrintStyle(3);
    auto caption = [](const EquationStyle &style, bool segment, bool light) {
        return [s = &style, segment, light] { return equationCaptionSuffix({"S0", "E0", segment, light}, *s); };
    };
    auto box = [](int inputs, PrintTicks ticks, bool okReason) {
        return [inputs, ticks, okReason] {
            const PrintBoxState s = printBoxState(inputs, ticks);
            return okReason ? s.okRefusal : s.mapsRefusal;
        };
    };
    struct Case {
        const char *what;
        std::function<std::string()> text;
        std::string expected;
    };
    const Case cases[] = {
        // The name stays, the reason goes under it; an offered button keeps its own.
        {"refused tooltip", [&] { return refusedToolTip("Porte ET", notAllowed); }, "Porte ET\n" + notAllowed},
        {"offered tooltip", [] { return refusedToolTip("Porte ET (Ctrl+1)", ""); }, "Porte ET (Ctrl+1)"},
        {"tooltip without a name", [&] { return refusedToolTip("", notAllowed); }, notAllowed},
        // A message on one line: no blank at the start, none doubled, one between sentences.
        {"no output, on one line",
         [] { return oneLine(" Aucune sortie n'a été définie !  Terminez le circuit avant de poursuivre !"); },
         "Aucune sortie n'a été définie ! Terminez le circuit avant de poursuivre !"},
        {"lines joined",
         [] { return oneLine("reliée à la masse !\rCela pourrait\r\rVeuillez effectuer !\r"); },
         "reliée à la masse ! Cela pourrait Veuillez effectuer !"},
        // The captions: the pane's " = ", the printed page's " =" and the
        // segments' "a =" as they always were; a minimal sum's " = " everywhere.
        {"pane", caption(pane, false, false), " = "},
        {"pane, segment", caption(pane, true, false), " ="},
        {"pane, minimal sum", caption(pane, false, true), " = "},
        {"print", caption(print, false, false), " ="},
        {"print, segment", caption(print, true, false), " ="},
        {"print, minimal sum", caption(print, false, true), " = "},
        {"print, minimal sum of a segment", caption(print, true, true), " = "},
        // The print box: OK says why it is greyed until something counts; the
        // Karnaugh maps are greyed for a table that has none.
        {"nothing ticked", box(3, {}, true), kNothingTickedText},
        {"the table ticked", box(3, {.table = true}, true), ""},
        {"only maps ticked, nine inputs", box(9, {.maps = true}, true), kNothingTickedText},
        {"only maps ticked, four inputs", box(4, {.maps = true}, true), ""},
        {"maps of nine inputs", box(9, {}, false), kMapTooLargeMessage},
        {"maps of four inputs", box(4, {}, false), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.text(), c.expected) << c.what;
}
