// The web page's binding to the core: one circuit on the page, its editor,
// its test and its truth table. It converts types and forwards calls; every
// decision is the core's. Results go to the page as JSON texts.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/board_view.h"
#include "board/circuit.h"
#include "board/input_count.h"
#include "editing/board_press.h"
#include "editing/command_states.h"
#include "editing/display_pictures.h"
#include "editing/edit_state.h"
#include "editing/editor.h"
#include "editing/history.h"
#include "editing/hover.h"
#include "editing/tool_codes.h"
#include "editing/undo.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "engine/test_session.h"
#include "exercise/exercise.h"
#include "exercise/verification.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"
#include "labels/names.h"
#include "labels/title.h"
#include "truthtable/equation_layout.h"
#include "truthtable/minimal_sum.h"
#include "truthtable/table_csv.h"
#include "truthtable/table_equations.h"
#include "truthtable/table_window_model.h"
#include "truthtable/truth_table.h"

using namespace gvl;

namespace {

// ---- JSON text

std::string quoted(const std::string &s)
{
    std::string out = "\"";
    for (const char ch : s) {
        const auto u = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // The remaining control characters below 0x20 have no short escape and must take the
            // four-hex-digit form to keep the JSON text valid.
            if (u < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", u);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

// Builds JSON text by appending to one string; callers must pair each open with a close of the
// matching bracket, since nothing here checks nesting. For example, open('{'), key("a"), value(1),
// key("b"), value(true), close('}') gives {"a":1,"b":true}.
class Json {
public:
    Json &key(const char *k)
    {
        // A key counts as a new item, so it takes a comma unless it is the first in its object.
        comma();
        text_ += quoted(k) + ":";
        // The value that follows a key must not be preceded by a comma, so the key marks the text
        // as fresh.
        fresh_ = true;
        return *this;
    }
    Json &value(const std::string &s) { return raw(quoted(s)); }
    // Without this overload a string literal would pick value(bool), because the built-in
    // pointer-to-bool conversion wins over the user-defined conversion to std::string, and the
    // page would get true instead of the text.
    Json &value(const char *s) { return raw(quoted(s)); }
    Json &value(int v) { return raw(std::to_string(v)); }
    Json &value(bool v) { return raw(v ? "true" : "false"); }
    // Appends already-formed JSON, such as a number or a nested object built by another Json, with
    // the same comma rule as a value.
    Json &raw(const std::string &r)
    {
        comma();
        text_ += r;
        return *this;
    }
    Json &open(char c)
    {
        comma();
        text_ += c;
        // The first item inside a new array or object must not be preceded by a comma.
        fresh_ = true;
        return *this;
    }
    Json &close(char c)
    {
        text_ += c;
        // After a closed array or object, the next sibling needs a comma, so fresh_ is cleared.
        fresh_ = false;
        return *this;
    }
    const std::string &text() const { return text_; }

private:
    void comma()
    {
        // No comma goes at the very start of the text or right after an opener or key; every other
        // item gets one.
        if (!fresh_ && !text_.empty())
            text_ += ',';
        fresh_ = false;
    }
    std::string text_;
    bool fresh_ = true;
};

// ---- the board as the core reports it

std::string pictureName(ImageKind kind, int picture)
{
    // Display frames, segments and all other pictures take different naming schemes; the page uses
    // the returned name as the image source.
    if (kind == ImageKind::Afficheur)
        return "display_frame_" + std::to_string(picture);
    if (kind == ImageKind::Segment) {
        // Segment pictures are shared by orientation: a, g, d lie flat, b, c, e, f stand.
        const std::string_view key = displayPictureKey(picture);
        // With no key for the picture, the name falls back to a flat, dark segment.
        if (key.empty())
            return "seg_h_dark";
        // The size check keeps substr in range before testing for an "off" ending; a key starting
        // with 'c' and ending in "off" gives "seg_v_dark".
        const bool dark = key.size() > 2 && key.substr(key.size() - 3) == "off";
        const bool flat = key[0] == 'a' || key[0] == 'g' || key[0] == 'd';
        return std::string("seg_") + (flat ? "h" : "v") + (dark ? "_dark" : "_lit");
    }
    char name[16];
    // Two digits at least, so picture 7 gives "imalist_07"; 123 gives "imalist_123", which still
    // fits the 16-byte buffer.
    std::snprintf(name, sizeof name, "imalist_%02d", picture);
    return name;
}

// One picture on the board as last reported: which picture and where it stands.
struct Image {
    int picture = 0;
    ImagePlacement placement;
};
struct Lead {
    int x1, y1, x2, y2, colour;
};
struct Label {
    std::string text;
    int left, top, colour;
};
struct Marker {
    int left, top, colour;
};

// Records what the core draws, so boardJson can send the whole board at any time. Each map is
// keyed by kind and index, and std::map iterates in key order, so the JSON lists come out in a
// stable order.
class PageView : public BoardView {
public:
    std::map<std::pair<ImageKind, int>, Image> images;
    std::map<int, Lead> leads;
    std::map<std::pair<LabelKind, int>, Label> labels;
    std::map<std::pair<ImageKind, int>, Marker> markers;
    std::vector<std::pair<std::string, std::string>> errors;  // title, text

    // Creating an image a second time at the same kind and index replaces the earlier record.
    void imageCreated(ImageKind k, int index, int picture, const ImagePlacement &p) override
    {
        images[{k, index}] = {picture, p};
    }
    void imagePicture(ImageKind k, int index, int picture) override
    {
        // A picture change for an image never created is ignored rather than adding a record with
        // no placement.
        if (auto it = images.find({k, index}); it != images.end())
            it->second.picture = picture;
    }
    void imageRemoved(ImageKind k, int index) override { images.erase({k, index}); }
    void leadCreated(int index, int x1, int y1, int x2, int y2, int colour) override
    {
        leads[index] = {x1, y1, x2, y2, colour};
    }
    void leadRecoloured(int index, int colour) override
    {
        // As with pictures, a recolour for an unknown lead leaves the map unchanged.
        if (auto it = leads.find(index); it != leads.end())
            it->second.colour = colour;
    }
    void leadRemoved(int index) override { leads.erase(index); }
    void labelShown(LabelKind k, int index, const std::string &text, int left, int top, int colour) override
    {
        labels[{k, index}] = {text, left, top, colour};
    }
    void labelRemoved(LabelKind k, int index) override { labels.erase({k, index}); }
    void markerShown(ImageKind k, int index, int left, int top, int colour) override
    {
        markers[{k, index}] = {left, top, colour};
    }
    void markerRemoved(ImageKind k, int index) override { markers.erase({k, index}); }
    // Errors pile up here until takeErrorsJson hands them to the page and empties the list.
    void errorReported(const std::string &title, const std::string &text) override { errors.emplace_back(title, text); }

    // Used when the circuit is replaced, so nothing drawn for the old circuit reaches the page.
    void clear()
    {
        images.clear();
        leads.clear();
        labels.clear();
        markers.clear();
        errors.clear();
    }
};

const char *pointerName(HoverPointer p)
{
    switch (p) {
    case HoverPointer::Unchanged: return "unchanged";
    case HoverPointer::Arrow: return "arrow";
    case HoverPointer::Valid: return "valid";
    case HoverPointer::Invalid: return "invalid";
    case HoverPointer::Eraser: return "eraser";
    }
    // Reached only for a value outside the listed enumerators.
    return "unchanged";
}


}  // namespace

// One circuit on the page and everything that acts on it.
class Session {
public:
    // The page starts on a one-input circuit named Circuit1, as if "Nouveau" had been answered
    // with 1.
    Session() { newCircuit(1, "Circuit1"); }

    // What "Nouveau" asks, and its answer read: {"count": n (0: no circuit), "refusal": why}.
    std::string inputCountPrompt() const { return kInputCountPrompt; }
    std::string inputCountJson(const std::string &answer) const
    {
        // The core reads the answer; the page only shows the count or the refusal text it returns.
        const InputCountAnswer read = readInputCount(answer);
        Json j;
        j.open('{');
        j.key("count").value(read.count);
        j.key("refusal").value(read.refusal);
        j.close('}');
        return j.text();
    }

    void newCircuit(int inputs, const std::string &name)
    {
        // The test must end while the old circuit and engine still exist, since replaceCircuit
        // discards both.
        endTest();
        replaceCircuit();
        circuit_->setInputs(inputs);
        circuit_->circuitPath = name;
        circuit_->circuitFileName = name;
    }

    // Opens a circuit file's bytes; "" when done, else the message to show.
    std::string openBytes(const std::string &bytes, const std::string &name)
    {
        // Decoding comes first, so a file that cannot be read leaves the circuit on the page
        // untouched.
        const CircuitFileRead read =
            decodeCircuitFile({reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()});
        if (!read.ok())
            return name + "\n\n" + read.error;
        // The current circuit and a copy of what was drawn for it are kept aside, because
        // replaceCircuit clears view_ before the rebuild draws the new circuit into it.
        auto previous = std::move(circuit_);
        PageView previousView = view_;
        replaceCircuit();
        circuit_->circuitPath = name;
        circuit_->circuitFileName = name;
        const FileStatus rebuilt = rebuildCircuitFromLayers(*circuit_, read.data, true);
        // On a failed rebuild the previous circuit and its drawn board come back and are
        // reattached to the view; the engine, editor and test keep the fresh values replaceCircuit
        // gave them.
        if (!rebuilt.ok()) {
            // Nothing half-built stays: the circuit on the page is kept.
            circuit_ = std::move(previous);
            view_ = previousView;
            circuit_->setView(&view_);
            return name + "\n\n" + rebuilt.error;
        }
        // Only after a successful rebuild are the input holes marked and the circuit treated as
        // having a file name.
        circuit_->markInputHoles();
        circuit_->hasFileName = true;
        return {};
    }

    // The circuit file's bytes, or empty with the reason in saveError().
    emscripten::val saveBytes()
    {
        const EncodedCircuit encoded = encodeCircuitFile(*circuit_);
        saveError_ = encoded.ok() ? std::string() : encoded.error;
        // The bytes are kept in a member because typed_memory_view does not copy: the page sees
        // this storage directly and must copy it before the next saveBytes call replaces it.
        saved_ = encoded.bytes;
        return emscripten::val(emscripten::typed_memory_view(saved_.size(), saved_.data()));
    }
    // An empty text means the last save succeeded; otherwise the file name, a blank line, then the
    // reason.
    std::string saveError() const { return saveError_.empty() ? "" : circuit_->circuitFileName + "\n\n" + saveError_; }
    void markSaved(const std::string &name)
    {
        // Called by the page once the bytes are stored, so the circuit counts as unmodified under
        // its new name.
        circuit_->modified = false;
        circuit_->hasFileName = true;
        circuit_->circuitPath = name;
        circuit_->circuitFileName = name;
    }

    // ---- the board as it must be drawn
    std::string boardJson() const
    {
        // One object holds everything the page needs to redraw: names and flags first, then the
        // inputs, images, leads, labels and markers as the view recorded them.
        Json j;
        j.open('{');
        j.key("name").value(circuit_->circuitFileName);
        j.key("title").value(circuit_->titleText);
        j.key("modified").value(circuit_->modified);
        j.key("testing").value(test_.running());
        // The board picture changes between editing and testing.
        j.key("boardPicture").value(pictureName(ImageKind::Porte, test_.running() ? kTestingBoardPicture
                                                                                  : kEditingBoardPicture));
        j.key("tool").value(editor_.state.currentTool);
        j.key("gateType").value(editor_.state.currentGateType);
        j.key("eraseMode").value(editor_.state.eraseMode);
        // The command states are built as their own JSON object and embedded as raw text.
        j.key("commands").raw(commandStatesJson());
        j.key("prompt").value(prompt());
        j.key("outputCount").value(circuit_->outputCount);
        j.key("displayCount").value(static_cast<int>(circuit_->kind(Kind::Display).count));
        j.key("inputs").open('[');
        // Inputs are numbered from 1 up to inputCount, and inputNames is read at those same
        // indices, so its entry 0 is not sent.
        for (int i = 1; i <= circuit_->inputCount; ++i) {
            j.open('{');
            j.key("name").value(circuit_->inputNames[static_cast<std::size_t>(i)]);
            // Outside a test every switch reads as level 0 and shows the open picture.
            j.key("level").value(test_.running() ? test_.switchLevel(*engine_, i) : 0);
            j.key("picture").value(pictureName(ImageKind::Porte, test_.running() && test_.switchLevel(*engine_, i)
                                                                      ? kSwitchClosedPicture
                                                                      : kSwitchOpenPicture));
            j.close('}');
        }
        j.close(']');
        j.key("images").open('[');
        // The image kind goes out as its enum's integer value, which the page must read with the
        // same numbering.
        for (const auto &[key, im] : view_.images) {
            j.open('{');
            j.key("kind").value(static_cast<int>(key.first));
            j.key("index").value(key.second);
            j.key("src").value(pictureName(key.first, im.picture));
            j.key("picture").value(im.picture);
            j.key("left").value(im.placement.left);
            j.key("top").value(im.placement.top);
            j.key("width").value(im.placement.width);
            j.key("height").value(im.placement.height);
            j.key("back").value(im.placement.stacking == Stacking::Back);
            j.close('}');
        }
        j.close(']');
        j.key("leads").open('[');
        for (const auto &[index, l] : view_.leads) {
            j.open('[');
            // Leads go out as compact arrays in this fixed order: index, x1, y1, x2, y2, colour.
            for (int v : {index, l.x1, l.y1, l.x2, l.y2, l.colour})
                j.value(v);
            j.close(']');
        }
        j.close(']');
        j.key("labels").open('[');
        for (const auto &[key, l] : view_.labels) {
            j.open('{');
            j.key("kind").value(static_cast<int>(key.first));
            j.key("index").value(key.second);
            // An output's label shows its name as it is now (renamed, or undone), as the desktop draws it.
            j.key("text").value(key.first == LabelKind::NomSor
                                    ? circuit_->outputNames[static_cast<std::size_t>(key.second)]
                                    : l.text);
            j.key("left").value(l.left);
            j.key("top").value(l.top);
            j.key("colour").value(l.colour);
            j.close('}');
        }
        j.close(']');
        j.key("markers").open('[');
        for (const auto &[key, m] : view_.markers) {
            j.open('[');
            // Markers also go out as arrays: kind, index, left, top, colour.
            for (int v : {static_cast<int>(key.first), key.second, m.left, m.top, m.colour})
                j.value(v);
            j.close(']');
        }
        j.close(']');
        j.close('}');
        return j.text();
    }

    // Errors the core reported since the last call (title, text pairs).
    std::string takeErrorsJson()
    {
        // Drains the errors: each one is sent once, and a second call with no new errors returns
        // [].
        Json j;
        j.open('[');
        for (const auto &[title, text] : view_.errors) {
            j.open('[');
            j.value(title).value(text);
            j.close(']');
        }
        j.close(']');
        view_.errors.clear();
        return j.text();
    }

    // ---- editing
    // "" when the tool is in hand, else the message that refuses it.
    std::string chooseTool(int tool, int gateType)
    {
        // During a test nothing changes and the empty text is returned.
        if (test_.running())
            return {};
        // An exercise offers only the tools it allows; the tool in hand stays.
        if (std::string refusal = toolRefusal(*circuit_, tool, tool == kToolGate ? gateType : 0); !refusal.empty())
            return refusal;
        // A tool refused here also drops the tool in hand, unlike the exercise refusal above,
        // which keeps it.
        if (std::string refusal = toolChoiceRefusal(*circuit_, tool); !refusal.empty()) {
            dropTool();
            return refusal;
        }
        // Choosing any tool leaves erase mode; the gate type changes only for the gate tool and
        // stays as it was for the others.
        editor_.state.eraseMode = false;
        editor_.state.currentTool = tool;
        if (tool == kToolGate)
            editor_.state.currentGateType = gateType;
        // The choice is recorded in the undo state, so later undo steps know which tool was
        // chosen.
        noteToolChosen(editor_.undo, tool);
        return {};
    }
    void dropTool()
    {
        // Used before a test starts and when a tool choice is refused.
        editor_.state.currentTool = kToolNone;
        editor_.state.eraseMode = false;
    }
    void eraseMode()
    {
        // Erase mode cannot be entered during a test.
        if (!test_.running())
            enterEraseMode(editor_);
    }

    std::string hover(double x, double y)
    {
        Json j;
        j.open('{');
        // During a test the pointer probes: probe is 1 on a hole with the high picture, 0 on
        // another hole, and -1 off any hole.
        if (test_.running()) {
            const ProbeSpot spot = probeSpotAt(*circuit_, x, y);
            j.key("probe").value(spot.onHole ? (probePictureAt(*circuit_, *engine_, spot.hole.col, spot.hole.row) ==
                                                        kProbeHighPicture
                                                    ? 1
                                                    : 0)
                                              : -1);
            j.key("pointer").value(spot.pointer == kMeasurePointer ? "measure" : "arrow");
        } else {
            // While editing, the core judges the spot for the tool in hand; the wire preview is
            // drawn only with the wire-end tool.
            const Validity v = evaluateHover(*circuit_, editor_.state, x, y);
            j.key("pointer").value(pointerName(v.pointer));
            j.key("valid").value(v.valid);
            j.key("preview").value(editor_.state.currentTool == kToolWireEnd);
            j.key("x1").value(editor_.state.wireX1);
            j.key("y1").value(editor_.state.wireY1);
            // When the core moves the preview's far end, that point is sent instead of the stored
            // wire end.
            j.key("x2").value(v.previewMoved ? v.previewTo.x : editor_.state.wireX2);
            j.key("y2").value(v.previewMoved ? v.previewTo.y : editor_.state.wireY2);
        }
        j.close('}');
        return j.text();
    }

    // Whether a part image under (x, y) leaves the press to the board: a
    // pin hole open to the tool in hand, or a wire being dragged.
    bool boardTakesPointer(double x, double y) const
    {
        // A wire being dragged always claims the press, whatever lies under the pointer.
        return editor_.state.currentTool == kToolWireEnd || pinHoleOpenToTool(*circuit_, editor_.state, x, y);
    }

    std::string press(double x, double y)
    {
        PressContext context;
        context.testRunning = test_.running();
        const PressOutcome out = pressOnBoard(*circuit_, editor_, x, y, context);
        // The array is indexed by the outcome's action value, so its order must follow that
        // enumeration exactly.
        const char *names[] = {"nothing",  "cancel",         "beep", "placed", "wireStarted",
                               "deselect", "leaveWhatsThis", "ask",  "erase",  "wireEnded"};
        return commandsJson(names[static_cast<int>(out.action)], out.commands);
    }

    std::string release(double x, double y)
    {
        // During a test a release does nothing; this short answer carries only the action key.
        if (test_.running())
            return "{\"action\":\"nothing\"}";
        const ReleaseOutcome out = releaseOnBoard(*circuit_, editor_, x, y);
        const char *names[] = {"nothing", "beep", "wireDrawn"};
        return commandsJson(names[static_cast<int>(out.action)], out.commands);
    }

    std::string clickImage(int kind, int index)
    {
        // A click on an image acts only in erase mode and outside a test.
        if (test_.running() || !editor_.state.eraseMode)
            return "{\"action\":\"nothing\"}";
        const EraseOutcome out = eraseByClick(*circuit_, editor_, static_cast<ImageKind>(kind), index, true);
        // "erased" when the core acted, "refused" when it gave a reason, and "nothing" when
        // neither happened.
        return commandsJson(out.commands.acted ? "erased" : out.refusal.empty() ? "nothing" : "refused", out.commands,
                            out.refusal);
    }

    // One step back, or forward again, in the circuit's history.
    std::string undo() { return stepHistory(true); }
    std::string redo() { return stepHistory(false); }

    // What each command is now: {"undo": {"visible": .., "enabled": .., "checked": ..}, ...}.
    std::string commandStatesJson() const
    {
        // The same context the desktop uses decides each command's visibility, enabled and checked
        // state, depending on whether a test runs.
        const CommandContext context = circuitCommandContext(
            test_.running() ? CommandPhase::Testing : CommandPhase::Editing, *circuit_, editor_);
        Json j;
        j.open('{');
        // Every command from 0 to kCommandCount - 1 appears, keyed by its own command key,
        // followed by the undo and redo menu texts.
        for (int i = 0; i < kCommandCount; ++i) {
            const Command command = static_cast<Command>(i);
            const CommandState state = commandState(command, context);
            j.key(std::string(commandKey(command)).c_str()).open('{');
            j.key("visible").value(state.visible);
            j.key("enabled").value(state.enabled);
            j.key("checked").value(state.checked);
            j.close('}');
        }
        j.key("undoText").value(undoCommandText(editor_, *circuit_));
        j.key("redoText").value(redoCommandText(editor_, *circuit_));
        j.close('}');
        return j.text();
    }

    // "" when renamed, else the message that refuses the name.
    std::string renameInput(int input, const std::string &name)
    {
        // A name the file could not store is refused before anything changes, so a refused rename
        // leaves no undo step.
        if (const std::string why = unstorableText(name, inputNameSubject(input)); !why.empty())
            return why;
        renameInputByHand(*circuit_, editor_, input, name);
        return {};
    }
    std::string renameOutput(int output, const std::string &name)
    {
        if (const std::string why = unstorableText(name, outputNameSubject(output)); !why.empty())
            return why;
        renameOutputByHand(*circuit_, editor_, output, name);
        return {};
    }
    std::string setTitle(const std::string &text)
    {
        if (const std::string why = unstorableText(text, kTitleSubject); !why.empty())
            return why;
        TitleFont font = circuit_->title;
        // A circuit whose title font has no name gets Arial, bold, at 120000 ten-thousandths, that
        // is 12.
        if (font.name.empty()) {
            font.name = "Arial";
            font.sizeTenThousandths = 120000;
            font.bold = true;
        }
        setTitleByHand(*circuit_, editor_, text, font);
        return {};
    }
    std::string outputName(int output) const { return circuit_->outputNames[static_cast<std::size_t>(output)]; }

    // ---- test mode
    // The messages of the checks that failed (the test did not start), else
    // an empty list; a work-list message comes as a warning.
    std::string startTest()
    {
        Json j;
        j.open('{');
        // If a test is already running, the answer is {} with neither errors nor a warning.
        if (!test_.running()) {
            // The tool is dropped before starting, so no tool stays in hand during the test.
            dropTool();
            // The errors list is empty exactly when the checks passed and the test started.
            const CheckResult checks = test_.start(*circuit_, *engine_);
            j.key("errors").open('[');
            for (const std::string &m : checks.messages)
                j.value(m);
            j.close(']');
            j.key("warning").value(test_.startWarning());
        }
        j.close('}');
        return j.text();
    }
    std::string flipSwitch(int input) { return test_.flip(*circuit_, *engine_, input); }
    void endTest()
    {
        // newCircuit calls this from the constructor before any circuit exists, hence the null
        // check.
        if (circuit_)
            test_.end(*circuit_, *engine_);
    }
    bool testing() const { return test_.running(); }

    // ---- the exercise
    // A refused button's tooltip: its own, and why under it.
    std::string refusedToolTip(const std::string &ownTip, const std::string &refusal) const
    {
        return gvl::refusedToolTip(ownTip, refusal);
    }

    // {"exercise": false}, or its statement and why each tool and picker is
    // refused, by "tool:gateType" and by picker ("" when allowed).
    std::string exerciseJson() const
    {
        Json j;
        j.open('{');
        // The exercise belongs to the circuit, so opening a file or starting a new circuit changes
        // what is offered.
        const Exercise *exercise = circuit_->exercise.get();
        j.key("exercise").value(exercise != nullptr);
        if (exercise) {
            j.key("statement").value(exercise->statement);
            j.key("tools").open('{');
            for (int t = 0; t < kExerciseToolCount; ++t) {
                const ExerciseToolFacts &facts = exerciseToolFacts(static_cast<ExerciseTool>(t));
                // Each tool is keyed by its code and gate type, so tool code 3 with gate type 0
                // gives "3:0"; an empty refusal means allowed.
                const std::string key = std::to_string(facts.toolCode) + ":" + std::to_string(facts.gateType);
                j.key(key.c_str()).value(toolRefusal(*circuit_, facts.toolCode, facts.gateType));
            }
            j.close('}');
            j.key("pickers").open('{');
            j.key("chips").value(pickerRefusal(*circuit_, ToolPicker::Chips));
            j.key("links").value(pickerRefusal(*circuit_, ToolPicker::Links));
            j.close('}');
        }
        j.close('}');
        return j.text();
    }

    // "Vérifier": the failing checks' messages, else the box's text and
    // whether it is good news.
    std::string verify()
    {
        // A fresh engine is used for the check, so the test's own engine_ is left as it was.
        auto engine = std::make_unique<Engine>();
        const VerifyAnswer answer = verifyExercise(*circuit_, *engine, test_.running());
        Json j;
        j.open('{');
        j.key("checks").open('[');
        for (const std::string &m : answer.checkMessages)
            j.value(m);
        j.close(']');
        j.key("message").value(answer.message);
        j.key("good").value(answer.good);
        j.key("title").value(kVerifyTitle);
        j.key("errorTitle").value(kErrorTitle);
        j.close('}');
        return j.text();
    }

    // ---- truth table
    std::string tableChoicesJson() const
    {
        Json j;
        j.open('[');
        for (const TableChoiceItem &item : tableChoiceItems(*circuit_)) {
            j.open('{');
            j.key("display").value(item.choice.displayTableMode ? item.choice.tableDisplayNumber : 0);
            j.key("text").value(item.text);
            j.close('}');
        }
        j.close(']');
        return j.text();
    }

    // The checks before a table opens: their messages, empty when it may open.
    std::string tableChecksJson()
    {
        // Opening a table ends any running test first, then runs the checks on a fresh engine.
        endTest();
        auto engine = std::make_unique<Engine>();
        const CheckResult checks = runChecks(*circuit_, *engine);
        Json j;
        j.open('[');
        for (const std::string &m : checks.messages)
            j.value(m);
        j.close(']');
        return j.text();
    }

    // display: 0 the outputs, 1..4 a display, -1 the table the window opens on.
    std::string tableJson(int display, bool minimal, emscripten::val measure)
    {
        // The table's engine is a member, so it lives until the next table is built, and the table
        // itself is kept in table_ for tableCsvText.
        tableEngine_ = std::make_unique<Engine>();
        // A negative display lets the core choose; 0 gives TableChoice{false, 0}, the outputs, and
        // 1 to 4 gives that display's table.
        const TableChoice choice = display < 0 ? openingTableChoice(*circuit_) : TableChoice{display > 0, display};
        const TableWindowContent content = tableWindowContent(*circuit_, *tableEngine_, choice, minimal);
        table_ = content.table;
        const TruthTable &t = content.table;
        Json j;
        j.open('{');
        j.key("display").value(choice.displayTableMode ? choice.tableDisplayNumber : 0);
        j.key("headers").open('[');
        // Input headers come first, then value headers, in one list; inputColumns tells the page
        // where the inputs end.
        for (const auto *headers : {&t.inputHeaders, &t.valueHeaders})
            for (const std::string &h : *headers)
                j.value(h);
        j.close(']');
        j.key("inputColumns").value(t.tableInputCount);
        // One text per row, one digit per column (every cell is 0 or 1).
        j.key("rows").open('[');
        std::string row;
        for (int i = 0; i < t.tableRowCount(); ++i) {
            row.clear();
            for (int k = 0; k < t.tableColumnCount(); ++k)
                row += static_cast<char>('0' + t.cell(k, i));
            j.value(row);
        }
        j.close(']');
        j.key("equations").open('[');
        for (const EquationLine &line : content.equations) {
            j.open('{');
            j.key("name").value(line.name);
            j.key("expression").value(line.expression);
            j.key("light").value(line.light);
            j.key("segment").value(line.segment);
            j.close('}');
        }
        j.close(']');
        // Each equation text is measured by the page's own function, whose width is converted to
        // int, so the layout fits the page's font.
        const EquationLayout layout = layoutEquations(content.equations, [&measure](const std::string &text) {
            return measure(text).as<int>();
        });
        j.key("layout").open('{');
        j.key("width").value(layout.equationsWidth);
        j.key("lastTop").value(layout.equationLineTop);
        j.key("items").open('[');
        for (const EquationItem &item : layout.items) {
            j.open('{');
            // Indexed by the item kind's value, so this order must follow that enumeration.
            const char *kinds[] = {"caption", "text", "operator", "bar"};
            j.key("kind").value(kinds[static_cast<int>(item.kind)]);
            j.key("line").value(item.line);
            j.key("x").value(item.x);
            j.key("y").value(item.y);
            j.key("x2").value(item.x2);
            j.key("text").value(item.text);
            j.key("picture").value(item.picture);
            j.key("light").value(item.light);
            j.close('}');
        }
        j.close(']');
        j.close('}');
        j.key("warnings").open('[');
        if (content.workListFull)
            j.value(kWorkListFullMessage);
        if (content.equationCut)
            j.value(kEquationTooLongMessage);
        j.close(']');
        j.close('}');
        return j.text();
    }

    // The table shown, as CSV with this separator (";" or ",").
    std::string tableCsvText(const std::string &separator) const
    {
        // Only the comma constant, as a one-character text, selects the comma; any other
        // separator, empty included, gives the semicolon.
        return tableCsv(table_, separator == std::string(1, kCsvComma) ? kCsvComma : kCsvSemicolon);
    }

private:
    void replaceCircuit()
    {
        // The old circuit is detached first, so nothing it reports while being destroyed reaches
        // the cleared view.
        if (circuit_)
            circuit_->setView(nullptr);
        view_.clear();
        // Each replacement also gets a fresh engine, test session and editor, so no tool, history
        // or test carries over to the new circuit.
        circuit_ = std::make_unique<Circuit>(1);
        circuit_->setView(&view_);
        engine_ = std::make_unique<Engine>();
        test_ = TestSession();
        editor_ = Editor();
    }

    std::string prompt() const
    {
        // Test mode first, then erase mode, then the tool in hand decide the prompt shown.
        if (test_.running())
            return promptWithoutHelpKey(kPromptNoTool);
        if (editor_.state.eraseMode)
            return promptWithoutHelpKey(kPromptErase);
        // The page has no help of its own: its prompts do not offer F1.
        return promptWithoutHelpKey(toolPrompt(editor_.state.currentTool, editor_.state.currentGateType));
    }

    std::string stepHistory(bool back)
    {
        // During a test, undo and redo do nothing, and this short answer carries only the action
        // key.
        if (test_.running())
            return "{\"action\":\"nothing\"}";
        const HistoryOutcome out = back ? undoStep(*circuit_, editor_, true) : redoStep(*circuit_, editor_, true);
        return commandsJson(out.commands.acted ? (back ? "undone" : "redone") : "nothing", out.commands);
    }

    std::string commandsJson(const char *action, const EditCommands &c, const std::string &refusal = {})
    {
        Json j;
        j.open('{');
        j.key("action").value(action);
        j.key("refusal").value(refusal);
        j.key("undoEnabled").value(c.undoEnabled);
        j.key("eraseEnabled").value(c.eraseEnabled);
        // The limit text is empty unless the edit hit a limit, in which case the core's message
        // for that limit is sent.
        j.key("limit").value(c.limitReached ? limitReachedMessage(*c.limitReached) : std::string());
        j.key("errorTitle").value(kErrorTitle);
        j.close('}');
        return j.text();
    }

    // view_ is declared before circuit_, so it is destroyed after it and outlives the circuit that
    // points to it.
    PageView view_;
    std::unique_ptr<Circuit> circuit_;
    std::unique_ptr<Engine> engine_;
    // Separate from engine_, so building a table never disturbs the engine a running test uses.
    std::unique_ptr<Engine> tableEngine_;
    Editor editor_;
    TestSession test_;
    TruthTable table_;
    std::vector<std::uint8_t> saved_;
    std::string saveError_;
};

EMSCRIPTEN_BINDINGS(gravelune)
{
    // Each bound method is called from the page under the same name; a Session created from
    // JavaScript must be released there with delete(), as embind requires.
    emscripten::class_<Session>("Session")
        .constructor<>()
        .function("inputCountPrompt", &Session::inputCountPrompt)
        .function("inputCountJson", &Session::inputCountJson)
        .function("newCircuit", &Session::newCircuit)
        .function("openBytes", &Session::openBytes)
        .function("saveBytes", &Session::saveBytes)
        .function("saveError", &Session::saveError)
        .function("markSaved", &Session::markSaved)
        .function("boardJson", &Session::boardJson)
        .function("takeErrorsJson", &Session::takeErrorsJson)
        .function("chooseTool", &Session::chooseTool)
        .function("dropTool", &Session::dropTool)
        .function("eraseMode", &Session::eraseMode)
        .function("hover", &Session::hover)
        .function("boardTakesPointer", &Session::boardTakesPointer)
        .function("press", &Session::press)
        .function("release", &Session::release)
        .function("clickImage", &Session::clickImage)
        .function("undo", &Session::undo)
        .function("redo", &Session::redo)
        .function("commandStatesJson", &Session::commandStatesJson)
        .function("renameInput", &Session::renameInput)
        .function("renameOutput", &Session::renameOutput)
        .function("outputName", &Session::outputName)
        .function("setTitle", &Session::setTitle)
        .function("startTest", &Session::startTest)
        .function("flipSwitch", &Session::flipSwitch)
        .function("endTest", &Session::endTest)
        .function("testing", &Session::testing)
        .function("exerciseJson", &Session::exerciseJson)
        .function("refusedToolTip", &Session::refusedToolTip)
        .function("verify", &Session::verify)
        .function("tableChoicesJson", &Session::tableChoicesJson)
        .function("tableChecksJson", &Session::tableChecksJson)
        .function("tableJson", &Session::tableJson)
        .function("tableCsvText", &Session::tableCsvText);
}
