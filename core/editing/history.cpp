/*
 * Undoes and redoes the recorded edit steps of each circuit, keeping them in editor.histories by
 * circuit index, with `done` marking how many steps are on the board. A part is found again by its
 * place, then placed or taken away by the part routines; afterwards the control-index and
 * lead-index counters, the leads and the grid cells are set back, so the board matches its state
 * before the step. layerCells takes a snapshot of every grid cell, changedCells compares the board
 * with that snapshot, and putCellsBack replays the differences. Renames and title changes are made
 * first and recorded only when something changed; erasures are recorded with erasureStep before
 * the part goes and with finishErasureStep after.
 */
#include "editing/history.h"

#include <algorithm>

#include "board/grid_layers.h"
#include "editing/display_parts.h"
#include "editing/editor.h"
#include "editing/output_refresh.h"
#include "labels/names.h"
#include "labels/title.h"

namespace gvl {

namespace {

struct KindWords {
    Kind kind;
    const char *words;
};

// One row per kind, in the order of Kind.
constexpr std::array<KindWords, kKindCount> kKindWords{{
    {Kind::Gate, "une porte"},
    {Kind::Led, "une DEL"},
    {Kind::Wire, "une connexion"},
    {Kind::Display, "un afficheur"},
    {Kind::Decoder, "un décodeur"},
    {Kind::Adder1, "un additionneur 1 bit"},
    {Kind::Adder2, "un additionneur complet 2 bits"},
    {Kind::Adder4, "un additionneur complet 4 bits"},
    {Kind::Vcc, "un Vcc"},
    {Kind::Ground, "une masse"},
    {Kind::ChipEt3, "une puce de trois portes ET à 3 entrées"},
    {Kind::ChipOu3, "une puce de trois portes OU à 3 entrées"},
    {Kind::ChipEt4, "une puce de deux portes ET à 4 entrées"},
    {Kind::ChipOu4, "une puce de deux portes OU à 4 entrées"},
}};
// partWords indexes this table by the kind's value, so the rows must stay in Kind order, which
// this is checked for at compile time.
static_assert(rowsInKindOrder(kKindWords));

// LEDs and wires decide which LEDs are outputs (grounds see to it themselves).
void findOutputsAfter(Circuit &circuit, Kind kind)
{
    if (kind == Kind::Led || kind == Kind::Wire)
        findOutputsAgain(circuit);
}

EditCommands commandsAfter(const Circuit &circuit, bool acted)
{
    EditCommands out;
    out.acted = acted;
    // Erase stays enabled only while the board holds a part.
    out.eraseEnabled = circuit.boardHasParts();
    return out;
}

// The layers as a step found them: the part's own routine has drawn or taken
// away the part (its leads, its pictures); every cell it wrote goes back to
// what it held just before, then the cells the step had changed to what they
// held before the step.
void restoreCells(Circuit &circuit, const std::vector<std::int16_t> &cellsNow, const std::vector<CellChange> &step)
{
    // The order matters: first the cells the part routine just wrote return to the snapshot taken
    // before it ran, then the step's own saved values go on top; the other way round, the
    // routine's writes would overwrite shared pin cells.
    putCellsBack(circuit, changedCells(cellsNow, circuit));
    putCellsBack(circuit, step);
}

// Places a part again, as it was before a step removed it: with the control
// index and the lead indices it had (an erasure), or with the next ones (a
// placement done again, whose indices are the next ones anyway).
int placeAgain(Circuit &circuit, Editor &editor, const HistoryStep &step, bool namesShown)
{
    KindState &state = circuit.kind(step.part.kind);
    const int serial = state.serial;
    const int leadSerial = circuit.leadSerial;
    const bool erased = step.what == StepKind::Erase;
    // Lowering the kind's counter to index - 1 lets the placement hand out the index the erased
    // part had.
    if (erased)
        state.serial = static_cast<std::int16_t>(step.index - 1);
    const std::vector<std::int16_t> cellsNow = layerCells(circuit);
    const int index = placePartAt(circuit, step.part, namesShown);
    // The counter never goes back: with serial 5 and an erased part of index 3, serial is set to
    // 2, the placement returns 3, and serial ends at max(5, 3) = 5.
    state.serial = static_cast<std::int16_t>(std::max(serial, index));
    // 0 means the placement was refused; by this point the counter has been restored and nothing
    // else has changed.
    if (index == 0)
        return 0;
    if (erased) {
        // The leads drawn now give way to the part's own, with their indices.
        for (int i = leadSerial + 1; i <= circuit.leadSerial; ++i)
            circuit.dropLead(i);
        // The lead counter returns to its value before the placement, and each lead the erasure
        // removed comes back under its old index.
        circuit.leadSerial = leadSerial;
        for (const auto &[i, lead] : step.leadsGone)
            circuit.putLeadBack(i, lead);
        restoreCells(circuit, cellsNow, step.cells);
    }
    // The displays get back the numbering they had before the erasure only when the saved array is
    // complete.
    if (erased && step.part.kind == Kind::Display &&
        step.displayNumbers.size() == static_cast<std::size_t>(kMaxPartIndex + 1)) {
        std::array<std::int16_t, kMaxPartIndex + 1> numbers{};
        std::copy(step.displayNumbers.begin(), step.displayNumbers.end(), numbers.begin());
        numberDisplaysAs(circuit, numbers, namesShown);
    }
    editor.state.current(step.part.kind) = index;
    circuit.modified = true;
    findOutputsAfter(circuit, step.part.kind);
    return index;
}

// Takes a part away again: the reverse of a placement (its control index and
// its leads are given back, being the last ones) or an erasure done again.
bool takeAway(Circuit &circuit, const HistoryStep &step, bool namesShown)
{
    const PartPlace &p = step.part;
    // The part is found by its place, not by a stored index; when nothing is there, the step
    // reports false and the history does not move.
    const int index = partIndexAt(circuit, p.kind, p.anchor, p.wireLast);
    if (index == 0)
        return false;
    const std::vector<std::int16_t> cellsNow = layerCells(circuit);
    // An erased display is taken away again through eraseDisplay, so the remaining displays are
    // renumbered as the original erasure numbered them; other parts lose their pictures, then
    // their board state.
    if (step.what == StepKind::Erase && p.kind == Kind::Display) {
        eraseDisplay(circuit, index, namesShown);
    } else {
        removePartPictures(circuit, p.kind, index);
        removePartAt(circuit, p);
    }
    // Only undoing a placement gives the cells, leads and counters back, so a redo of that
    // placement gets the same control and lead indices.
    if (step.what == StepKind::Place) {
        // The part's control index and leads were the last handed out: back they go.
        restoreCells(circuit, cellsNow, step.cells);
        for (int i = step.leadSerialBefore + 1; i <= circuit.leadSerial; ++i)
            circuit.dropLead(i);
        circuit.leadSerial = step.leadSerialBefore;
        circuit.kind(p.kind).serial = static_cast<std::int16_t>(step.serialBefore);
    }
    circuit.modified = true;
    findOutputsAfter(circuit, p.kind);
    return true;
}

struct NameChange {
    bool names = false;
    bool title = false;
};

// Gives a name or the title the text (and font) of one side of a step.
NameChange applyLabel(Circuit &circuit, const HistoryStep &step, bool undo)
{
    // Undo takes the `before` side of the step, redo the `after` side.
    const std::string &text = undo ? step.before : step.after;
    switch (step.what) {
    case StepKind::RenameInput: renameInput(circuit, step.number, text); return {true, false};
    case StepKind::RenameOutput: renameOutput(circuit, step.number, text); return {true, false};
    case StepKind::Title: setTitle(circuit, text, undo ? step.fontBefore : step.fontAfter); return {false, true};
    default: return {};
    }
}

// Does a step (redo) or its reverse (undo).
HistoryOutcome apply(Circuit &circuit, Editor &editor, const HistoryStep &step, bool undo, bool namesShown)
{
    HistoryOutcome out;
    bool acted = false;
    switch (step.what) {
    case StepKind::Place:
        // A placement and an erasure are reverses of each other; placeAgain returns the new index,
        // and 0 counts as not acted.
        acted = undo ? takeAway(circuit, step, namesShown) : placeAgain(circuit, editor, step, namesShown) != 0;
        break;
    case StepKind::Erase:
        acted = undo ? placeAgain(circuit, editor, step, namesShown) != 0 : takeAway(circuit, step, namesShown);
        break;
    default: {
        const NameChange changed = applyLabel(circuit, step, undo);
        out.namesChanged = changed.names;
        out.titleChanged = changed.title;
        // A label step always counts as acted, so the history moves on even when the rename
        // routine itself declined.
        acted = true;
        break;
    }
    }
    out.commands = commandsAfter(circuit, acted);
    return out;
}

void leaveTool(Editor &editor)
{
    // Each history move drops the tool in hand and erase mode, and disables the editor's
    // one-action undo record.
    editor.state.currentTool = kToolNone;
    editor.state.eraseMode = false;
    disableUndo(editor.undo);
}

}  // namespace

// Layers follow the order of kGridLayers, with columns outer and rows inner, so a cell's place in
// its layer is c * rows + r, which putCellsBack decodes.
std::vector<std::int16_t> layerCells(const Circuit &circuit)
{
    std::vector<std::int16_t> out;
    for (const GridLayer &row : kGridLayers)
        std::visit(
            [&](auto member) {
                const auto &layer = circuit.*member;
                for (int c = 0; c < kColumns; ++c)
                    for (int r = 0; r < layer.rows; ++r)
                        out.push_back(static_cast<std::int16_t>(layer(c, r)));
            },
            row.member);
    return out;
}

// `at` runs across all layers and `cell` restarts at each layer; cells beyond a shorter snapshot
// are never reported.
std::vector<CellChange> changedCells(const std::vector<std::int16_t> &before, const Circuit &circuit)
{
    std::vector<CellChange> out;
    std::size_t at = 0;
    for (std::size_t l = 0; l < kGridLayers.size(); ++l)
        std::visit(
            [&](auto member) {
                const auto &layer = circuit.*member;
                int cell = 0;
                for (int c = 0; c < kColumns; ++c)
                    for (int r = 0; r < layer.rows; ++r, ++cell, ++at)
                        if (at < before.size() && layer(c, r) != before[at])
                            out.push_back({static_cast<std::uint16_t>(l), static_cast<std::uint16_t>(cell), before[at]});
            },
            kGridLayers[l].member);
    return out;
}

void putCellsBack(Circuit &circuit, const std::vector<CellChange> &cells)
{
    for (const CellChange &change : cells)
        std::visit(
            [&](auto member) {
                auto &layer = circuit.*member;
                // The saved place is decoded again: with 20 rows, cell 65 is column 65 / 20 = 3,
                // row 65 % 20 = 5.
                layer.set(change.cell / layer.rows, change.cell % layer.rows, change.before);
            },
            kGridLayers[change.layer].member);
}

std::string partWords(Kind kind, int gateType)
{
    std::string words = kKindWords[static_cast<int>(kind)].words;
    // A gate type with an empty name leaves just "une porte".
    if (kind == Kind::Gate && *gateTypeName(gateType))
        words += std::string(" ") + gateTypeName(gateType);
    return words;
}

std::string stepText(const HistoryStep &step)
{
    switch (step.what) {
    case StepKind::Place:
        // A wire is "tracé", while every other part is "placé".
        return (step.part.kind == Kind::Wire ? "tracer " : "placer ") + partWords(step.part.kind, step.part.gateType);
    case StepKind::Erase: return "effacer " + partWords(step.part.kind, step.part.gateType);
    case StepKind::RenameInput:
        // The text uses the old name, or the number when the old name was empty: an unnamed input
        // 2 gives "renommer l'entrée 2".
        return step.before.empty() ? "renommer l'entrée " + std::to_string(step.number)
                                   : "renommer l'entrée " + step.before;
    case StepKind::RenameOutput:
        return step.before.empty() ? "renommer la sortie " + std::to_string(step.number)
                                   : "renommer la sortie " + step.before;
    case StepKind::Title: return "changer le titre";
    }
    return {};
}

// operator[] creates an empty history on first use; findHistory does not, so the const queries
// leave the map as it is.
History &historyOf(Editor &editor, int circuitIndex) { return editor.histories[circuitIndex]; }

const History *findHistory(const Editor &editor, int circuitIndex)
{
    const auto it = editor.histories.find(circuitIndex);
    return it == editor.histories.end() ? nullptr : &it->second;
}

void forgetHistory(Editor &editor, int circuitIndex) { editor.histories.erase(circuitIndex); }

void recordStep(Editor &editor, const Circuit &circuit, HistoryStep step)
{
    if (step.text.empty())
        step.text = stepText(step);
    History &h = historyOf(editor, circuit.index());
    // Cutting the list at `done` drops the steps that could have been redone: with 5 steps and
    // done 3, recording leaves 4 steps and done 4.
    h.steps.resize(h.done);
    h.steps.push_back(std::move(step));
    h.done = h.steps.size();
}

bool canUndo(const Editor &editor, const Circuit &circuit)
{
    const History *h = findHistory(editor, circuit.index());
    return h && h->done > 0;
}

bool canRedo(const Editor &editor, const Circuit &circuit)
{
    const History *h = findHistory(editor, circuit.index());
    return h && h->done < h->steps.size();
}

std::string undoCommandText(const Editor &editor, const Circuit &circuit)
{
    if (!canUndo(editor, circuit))
        return "Annuler";
    const History &h = *findHistory(editor, circuit.index());
    return "Annuler : " + h.steps[h.done - 1].text;
}

std::string redoCommandText(const Editor &editor, const Circuit &circuit)
{
    if (!canRedo(editor, circuit))
        return "Rétablir";
    const History &h = *findHistory(editor, circuit.index());
    // steps[done] is the first step undone, while the undo text uses steps[done - 1], the last
    // step done.
    return "Rétablir : " + h.steps[h.done].text;
}

HistoryOutcome undoStep(Circuit &circuit, Editor &editor, bool namesShown)
{
    leaveTool(editor);
    if (!canUndo(editor, circuit))
        return {commandsAfter(circuit, false)};
    History &h = historyOf(editor, circuit.index());
    const HistoryOutcome out = apply(circuit, editor, h.steps[h.done - 1], true, namesShown);
    // `done` moves only when the step acted, so a refused step stays next in line and can be tried
    // again.
    if (out.commands.acted)
        h.done -= 1;
    return out;
}

HistoryOutcome redoStep(Circuit &circuit, Editor &editor, bool namesShown)
{
    leaveTool(editor);
    if (!canRedo(editor, circuit))
        return {commandsAfter(circuit, false)};
    History &h = historyOf(editor, circuit.index());
    HistoryOutcome out = apply(circuit, editor, h.steps[h.done], false, namesShown);
    if (out.commands.acted)
        h.done += 1;
    else if (h.steps[h.done].what == StepKind::Place || h.steps[h.done].what == StepKind::Erase)
        out.commands.limitReached = h.steps[h.done].part.kind;
    return out;
}

namespace {

// A rename of input or output `number`, recorded when it changed the name.
bool renameByHand(Circuit &circuit, Editor &editor, StepKind what, int number, const std::string &name)
{
    const bool input = what == StepKind::RenameInput;
    // Input numbers run up to inputCount and output numbers up to kMaxOutputs; anything outside is
    // refused and nothing is recorded.
    if (number < 1 || number > (input ? circuit.inputCount : kMaxOutputs))
        return false;
    // The old name is copied before the rename changes it.
    const std::string before = input ? circuit.inputNames[number] : circuit.outputNames[number];
    if (!(input ? renameInput(circuit, number, name) : renameOutput(circuit, number, name)))
        return false;
    // An accepted rename to the same name answers true but leaves the history unchanged.
    if (before != name) {
        HistoryStep step;
        step.what = what;
        step.number = number;
        step.before = before;
        step.after = name;
        recordStep(editor, circuit, std::move(step));
    }
    return true;
}

}  // namespace

bool renameInputByHand(Circuit &circuit, Editor &editor, int input, const std::string &name)
{
    return renameByHand(circuit, editor, StepKind::RenameInput, input, name);
}

bool renameOutputByHand(Circuit &circuit, Editor &editor, int output, const std::string &name)
{
    return renameByHand(circuit, editor, StepKind::RenameOutput, output, name);
}

void setTitleByHand(Circuit &circuit, Editor &editor, const std::string &text, const TitleFont &font)
{
    HistoryStep step;
    step.what = StepKind::Title;
    step.before = circuit.titleText;
    step.fontBefore = circuit.title;
    setTitle(circuit, text, font);
    // The after side is read back from the circuit, so the comparison uses what setTitle actually
    // stored, field by field.
    step.after = circuit.titleText;
    step.fontAfter = circuit.title;
    const TitleFont &a = step.fontBefore;
    const TitleFont &b = step.fontAfter;
    const bool sameFont = a.name == b.name && a.sizeTenThousandths == b.sizeTenThousandths && a.bold == b.bold &&
                          a.italic == b.italic && a.underline == b.underline && a.strikethru == b.strikethru &&
                          a.colour == b.colour;
    if (step.before == step.after && sameFont)
        return;  // given again as it was: nothing to undo
    recordStep(editor, circuit, std::move(step));
}

// Called before the part goes: a wire is found by its index and named by its two holes, any other
// part by its anchor, and the whole display-number array is copied.
HistoryStep erasureStep(const Circuit &circuit, Kind kind, int index)
{
    HistoryStep step;
    step.what = StepKind::Erase;
    step.index = index;
    step.part.kind = kind;
    if (kind == Kind::Wire) {
        const WireRecord *w = circuit.findWire(index);
        step.part.anchor = w->first;
        step.part.wireLast = w->last;
    } else {
        step.part.anchor = circuit.kind(kind).anchor[index];
    }
    if (kind == Kind::Gate)
        step.part.gateType = circuit.gateTypeOf[index];
    if (kind == Kind::Display)
        step.displayNumbers.assign(circuit.displayNumber.begin(), circuit.displayNumber.end());
    return step;
}

// Copies every lead alive now, by index from 1 to leadSerial, skipping the empty slots.
std::vector<std::pair<int, Lead>> aliveLeads(const Circuit &circuit)
{
    std::vector<std::pair<int, Lead>> out;
    for (int i = 1; i <= circuit.leadSerial; ++i)
        if (const Lead *l = circuit.lead(i))
            out.emplace_back(i, *l);
    return out;
}

// A lead that was alive before the erasure and is gone now went with the part; it is kept with its
// index so placeAgain can put it back where it was.
void finishErasureStep(HistoryStep &step, const Circuit &circuit, const std::vector<std::pair<int, Lead>> &leadsBefore)
{
    for (const auto &[i, lead] : leadsBefore)
        if (!circuit.lead(i))
            step.leadsGone.emplace_back(i, lead);
}

}  // namespace gvl
