#include "editing/editing_controller.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsLineItem>
#include <QHash>
#include <QKeyEvent>
#include <QLineF>
#include <QMdiSubWindow>

#include "app/dialogs.h"
#include "app/images.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "board/picture_item.h"
#include "editing/edit_state.h"
#include "editing/hover.h"
#include "editing/picker_panel.h"
#include "editing/undo.h"
#include "editing/wire_drag.h"

namespace gvl::gui {

namespace {

const QString kTitle = QStringLiteral("GRAVELUNE");
const QString kErrorTitle = QStringLiteral("GRAVELUNE - Erreur");

// What a tool-box button does, by key.
enum class BoxAction { Gate, Chips, Placing, Link, Erase };

struct BoxButton {
    const char *key;
    int index;       // button index in the tool box
    BoxAction action;
    int code;        // gate type, or the tool code of a placing tool
    int helpTopic;   // topic in what's-this mode, also the window's help context
};

const BoxButton kBoxButtons[] = {
    {"Porte ET", 1, BoxAction::Gate, 1, 22},
    {"Porte Non ET", 2, BoxAction::Gate, 2, 22},
    {"Porte OU", 3, BoxAction::Gate, 3, 22},
    {"Porte Non OU", 4, BoxAction::Gate, 4, 22},
    {"Porte OU Exclusif", 5, BoxAction::Gate, 5, 22},
    {"Porte Non OU Exclusif", 6, BoxAction::Gate, 6, 22},
    {"Porte OUI", 7, BoxAction::Gate, 7, 22},
    {"Porte NON", 8, BoxAction::Gate, 8, 22},
    {"CI", 10, BoxAction::Chips, 0, 28},
    {"Diode", 12, BoxAction::Placing, kToolLed, 23},
    {"Afficheur", 13, BoxAction::Placing, kToolDisplay, 24},
    {"Connexion", 15, BoxAction::Placing, kToolWireStart, 25},
    {"Vcc", 16, BoxAction::Link, 0, 26},
    {"Effacer", 18, BoxAction::Erase, 0, 27},
};

const BoxButton *boxButton(const QString &key)
{
    for (const BoxButton &b : kBoxButtons)
        if (key == QString::fromUtf8(b.key))
            return &b;
    return nullptr;
}

constexpr int kChipsButton = 10;
constexpr int kLinkButton = 16;
constexpr int kWireButton = 15;
constexpr int kEraseButton = 18;

QString fourDisplaysMessage()
{
    return QStringLiteral(" Vous ne pouvez pas utiliser plus de quatre afficheurs") + QStringLiteral("\n\n") +
           QStringLiteral("' 7 segments ' simultanément !");
}

// Help topic of a part image in what's-this mode; 0 for the segment images.
int helpTopicOfImage(const gvl::Circuit &circuit, gvl::ImageKind kind, int index)
{
    static const int kGateTopics[] = {0, 5, 6, 7, 8, 9, 10, 3, 4};
    switch (kind) {
    case gvl::ImageKind::Porte: {
        const int type = index >= 0 && index <= kMaxPartIndex ? circuit.gateTypeOf[index] : 0;
        return type >= 1 && type <= 8 ? kGateTopics[type] : 0;
    }
    case gvl::ImageKind::Diode: return 33;
    case gvl::ImageKind::Co: return 34;
    case gvl::ImageKind::Afficheur: return 11;
    case gvl::ImageKind::Decodeur: return 12;
    case gvl::ImageKind::Adition2: return 13;
    case gvl::ImageKind::Adition4: return 14;
    case gvl::ImageKind::Vcc: return 36;
    case gvl::ImageKind::Mas: return 35;
    case gvl::ImageKind::ChipsEt3: return 29;
    case gvl::ImageKind::ChipsOu3: return 31;
    case gvl::ImageKind::ChipsEt4: return 30;
    case gvl::ImageKind::ChipsOu4: return 32;
    case gvl::ImageKind::Adition1: return 100;
    default: return 0;
    }
}

// Pointer picture n of Imapoint, made once.
const QCursor &pointer(int n)
{
    static QHash<int, QCursor> cache;
    auto it = cache.find(n);
    if (it == cache.end())
        it = cache.insert(n, Images::pointer(n));
    return it.value();
}

// The hourglass for the length of a command.
struct Hourglass {
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

EditingController::EditingController(MainWindow &window) : QObject(&window), window_(window)
{
    for (const char *name : {"Annulation", "Effac", "Toolbar1:11"})
        window_.commandReady(QString::fromUtf8(name));
    for (int i = 1; i <= 18; ++i) {
        const QString name = QStringLiteral("Toolbar2:%1").arg(i);
        window_.commandReady(name);
        QAction *a = window_.item(name);
        if (!a || a->isSeparator())
            continue;
        const QString key = a->data().toString();
        connect(a, &QAction::triggered, this, [this, a, key] {
            // The click toggled the button; the handler decides what stays pressed.
            a->setChecked(!a->isChecked());
            onToolBoxButton(key);
        });
    }
    connect(window_.item(QStringLiteral("Annulation")), &QAction::triggered, this, &EditingController::onUndo);
    connect(window_.item(QStringLiteral("Effac")), &QAction::triggered, this, &EditingController::onEraseMenu);
    connect(&window_, &MainWindow::toolbarCommand, this, [this](const QString &key) {
        // In what's-this mode the button asks for its help topic instead.
        if (key == QLatin1String("Annuler") && !window_.whatsThisMode)
            onUndo();
    });
    connect(&window_, &MainWindow::circuitActivated, this, &EditingController::onActivated);
    connect(&window_, &MainWindow::toolCancelled, this, &EditingController::onToolCancelled);
}

CircuitWindow *EditingController::activeWindow() const { return window_.activeCircuitWindow(); }

void EditingController::attach(CircuitWindow *window)
{
    if (!window || window->property("editingAttached").toBool())
        return;
    window->setProperty("editingAttached", true);
    auto ifActive = [this, window] { return window == activeWindow(); };
    BoardWidget *board = window->board();
    connect(board, &BoardWidget::boardPressed, this, [this, ifActive](QPointF p, Qt::MouseButton button) {
        if (ifActive())
            onBoardMouseDown(p, button);
    });
    connect(board, &BoardWidget::boardMoved, this, [this, ifActive](QPointF p) {
        if (ifActive())
            onBoardMouseMove(p);
    });
    connect(board, &BoardWidget::boardReleased, this, [this, ifActive](QPointF p, Qt::MouseButton) {
        if (ifActive())
            onBoardMouseUp(p);
    });
    connect(window->scene(), &BoardScene::imageClicked, this, [this, ifActive](gvl::ImageKind kind, int index) {
        if (ifActive())
            onImageClicked(kind, index);
    });
    connect(window->scene(), &BoardScene::errorMessage, this, [this](const QString &title, const QString &text) {
        window_.dialogs().message(text, title, MessageButtons::Ok, MessageIcon::Error);
    });
    // A pin hole under a part image is the board's while a placing tool is in hand.
    window->scene()->pinHoleOpen = [this, window](QPointF p) {
        return window == activeWindow() && !window_.testRunning && !window_.whatsThisMode &&
               pinHoleOpenToTool(window->circuit(), editState(), p.x(), p.y());
    };
    // Escape that no part of the window used leaves the tool.
    window->installEventFilter(this);
    for (PickerPanel *picker : {window->menuchips(), window->menuliaison()})
        connect(picker, &PickerPanel::toolChosen, this, [this, ifActive](int code) {
            if (ifActive())
                onPickerButton(code);
        });
}

void EditingController::onActivated(int circuitIndex)
{
    CircuitWindow *window = window_.circuitWindow(circuitIndex);
    attach(window);
    // The window's frame may hold the keyboard focus: Escape is heard there too.
    if (window && window->parentWidget())
        window->parentWidget()->installEventFilter(this);
    EditState &s = editState();
    s.currentTool = kToolNone;
    s.eraseMode = false;
    clearUndoRecord();
    if (window)
        window->scene()->ligne()->setVisible(false);
}

void EditingController::onToolCancelled()
{
    EditState &s = editState();
    s.currentTool = kToolNone;
    s.eraseMode = false;
    if (CircuitWindow *w = activeWindow()) {
        w->hidePickers();
        w->scene()->ligne()->setVisible(false);
        w->helpContext = 0;
    }
}

// ---------------------------------------------------------------- commands shown

void EditingController::setUndoEnabled(bool on)
{
    window_.item(QStringLiteral("Annulation"))->setEnabled(on);
    window_.item(QStringLiteral("Toolbar1:11"))->setEnabled(on);
}

void EditingController::setEraseEnabled(bool on)
{
    window_.item(QStringLiteral("Effac"))->setEnabled(on);
    window_.item(QStringLiteral("Toolbar2:18"))->setEnabled(on);
}

void EditingController::pressButton(int index, bool pressed)
{
    if (QAction *a = window_.item(QStringLiteral("Toolbar2:%1").arg(index)))
        a->setChecked(pressed);
}

void EditingController::releaseButtons()
{
    for (int i = 1; i <= 18; ++i)
        pressButton(i, false);
}

void EditingController::setStatus(const QString &text) { window_.setStatus(text); }

void EditingController::syncWindowTool()
{
    window_.currentTool = editState().currentTool;
    window_.eraseMode = editState().eraseMode;
}

void EditingController::showLimitReached(int kind)
{
    window_.dialogs().message(QString::fromStdString(limitReachedMessage(static_cast<Kind>(kind))), kErrorTitle,
                              MessageButtons::Ok, MessageIcon::Error);
}

void EditingController::helpFor(int context)
{
    if (showHelpTopic)
        showHelpTopic(context);
}

bool EditingController::refusedForTruthTable(CircuitWindow *window)
{
    if (!window_.hasTruthTable || !window_.hasTruthTable(window->windowCircuit()))
        return false;
    const QString text = QStringLiteral(" Avant toute modification de ") +
                         QString::fromStdString(window->circuit().circuitPath) + QStringLiteral(",") +
                         QStringLiteral("\n\n") + QStringLiteral(" veuillez fermer sa table de vérité !");
    window_.dialogs().message(text, kTitle, MessageButtons::Ok, MessageIcon::Warning);
    return true;
}

// ---------------------------------------------------------------- pointers

void EditingController::showPlacingPointerOnParts()
{
    if (CircuitWindow *w = activeWindow())
        for (PictureItem *item : w->scene()->partImages())
            item->setCursor(pointer(2));
}

void EditingController::showEraserPointerOnParts(CircuitWindow *window)
{
    for (PictureItem *item : window->scene()->partImages())
        item->setCursor(pointer(4));
}

// ---------------------------------------------------------------- tools

void EditingController::cancelTool(CircuitWindow *window)
{
    window->hidePickers();
    window->scene()->ligne()->setVisible(false);
    window_.restoreDefaultPointers();
    editState().currentTool = kToolNone;
    editState().eraseMode = false;
    releaseButtons();
    setStatus(QString::fromUtf8(kPromptNoTool));
    syncWindowTool();
}

void EditingController::leaveTool(CircuitWindow *window)
{
    if (window_.whatsThisMode)
        window_.whatsThisMode = false;
    cancelTool(window);
    window->helpContext = 0;
}

bool EditingController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *w = qobject_cast<CircuitWindow *>(watched);
        if (auto *sub = qobject_cast<QMdiSubWindow *>(watched))
            w = qobject_cast<CircuitWindow *>(sub->widget());
        if (w && w == activeWindow() && !window_.testRunning && !(w->editBoxShown && w->editBoxShown())) {
            leaveTool(w);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void EditingController::selectGateTool(int type)
{
    showPlacingPointerOnParts();
    setUndoEnabled(false);
    EditState &s = editState();
    s.currentGateType = type;
    s.currentTool = kToolGate;
    noteToolChosen(kToolGate);
    setStatus(QString::fromStdString(toolPrompt(kToolGate, type)));
    if (CircuitWindow *w = activeWindow())
        w->helpContext = 22;
    syncWindowTool();
}

void EditingController::choosePlacingTool(int toolCode)
{
    editState().currentTool = toolCode;
    noteToolChosen(toolCode);
    showPlacingPointerOnParts();
    setStatus(QString::fromStdString(toolPrompt(toolCode)));
    syncWindowTool();
}

void EditingController::enterEraseMode(CircuitWindow *window)
{
    gvl::enterEraseMode();
    showEraserPointerOnParts(window);
    setUndoEnabled(false);
    syncWindowTool();
}

void EditingController::onToolBoxButton(const QString &key)
{
    CircuitWindow *w = activeWindow();
    const BoxButton *b = boxButton(key);
    if (!w || !b)
        return;
    if (w->editBoxShown && w->editBoxShown()) {
        window_.dialogs().beep();
        return;
    }
    if (refusedForTruthTable(w))
        return;

    EditState &s = editState();
    if (s.eraseMode) {
        s.currentTool = kToolNone;
        s.eraseMode = false;
        window_.restoreDefaultPointers();
    }
    w->hidePickers();
    releaseButtons();
    Hourglass hourglass;

    if (window_.whatsThisMode) {
        window_.whatsThisMode = false;
        helpFor(b->helpTopic);
        window_.restoreDefaultPointers();
        syncWindowTool();
        return;
    }

    switch (b->action) {
    case BoxAction::Gate:
        pressButton(b->index);
        selectGateTool(b->code);
        break;
    case BoxAction::Chips:
        w->menuchips()->setVisible(true);
        w->menuchips()->raise();
        pressButton(b->index);
        window_.restoreDefaultPointers();
        s.currentTool = kToolNone;
        s.eraseMode = false;
        disableUndo();
        setUndoEnabled(false);
        setStatus(QString::fromUtf8(kPromptNoTool));
        w->helpContext = b->helpTopic;
        break;
    case BoxAction::Placing:
        if (b->code == kToolDisplay && w->circuit().kind(Kind::Display).count >= kMaxDisplays) {
            // The refusal leaves no tool: the one chosen before goes too.
            cancelTool(w);
            w->helpContext = 0;
            window_.dialogs().message(fourDisplaysMessage(), kErrorTitle, MessageButtons::Ok, MessageIcon::Error);
            break;
        }
        setUndoEnabled(false);
        pressButton(b->index);
        choosePlacingTool(b->code);
        w->helpContext = b->helpTopic;
        break;
    case BoxAction::Link:
        window_.restoreDefaultPointers();
        s.currentTool = kToolNone;
        s.eraseMode = false;
        w->menuliaison()->setVisible(true);
        w->menuliaison()->raise();
        pressButton(b->index);
        disableUndo();
        setUndoEnabled(false);
        // No tool is in hand until a picker button is chosen: the prompt of no tool.
        setStatus(QString::fromUtf8(kPromptNoTool));
        w->helpContext = b->helpTopic;
        break;
    case BoxAction::Erase:
        enterEraseMode(w);
        pressButton(b->index);
        setStatus(QString::fromUtf8(kPromptErase));
        w->helpContext = b->helpTopic;
        break;
    }
    syncWindowTool();
}

void EditingController::onPickerButton(int toolCode)
{
    CircuitWindow *w = activeWindow();
    if (!w)
        return;
    Hourglass hourglass;
    const bool link = toolCode == kToolVcc || toolCode == kToolGround;
    choosePlacingTool(toolCode);
    setUndoEnabled(false);
    // The picker closes once its part is chosen.
    (link ? w->menuliaison() : w->menuchips())->setVisible(false);
}

// ---------------------------------------------------------------- the board

void EditingController::onBoardMouseMove(QPointF twips)
{
    CircuitWindow *w = activeWindow();
    if (!w || window_.testRunning)
        return;
    EditState &s = editState();
    // Over a part image the board sees nothing, unless a wire is being dragged
    // or the pointer is on a pin hole that the tool may use.
    if (s.currentTool != kToolWireEnd && w->scene()->imageTakingMouse(twips))
        return;
    const Validity v = evaluateHover(w->circuit(), s, twips.x(), twips.y());
    QWidget *fond = w->board()->viewport();
    switch (v.pointer) {
    case HoverPointer::Unchanged: break;
    case HoverPointer::Arrow: fond->setCursor(Qt::ArrowCursor); break;
    case HoverPointer::Valid: fond->setCursor(pointer(1)); break;
    case HoverPointer::Invalid: fond->setCursor(pointer(2)); break;
    case HoverPointer::Eraser: fond->setCursor(pointer(5)); break;
    }
    if (v.previewMoved) {
        QGraphicsLineItem *ligne = w->scene()->ligne();
        ligne->setLine(QLineF(v.previewFrom.x, v.previewFrom.y, v.previewTo.x, v.previewTo.y));
        ligne->setVisible(true);
    }
}

void EditingController::placeAtCursor(CircuitWindow *window)
{
    EditState &s = editState();
    Kind kind{};
    if (!kindOfTool(s.currentTool, kind))
        return;
    const EditCommands c = placeByHand(window->circuit(), kind, s.cursorCol, s.cursorRow,
                                       window->scene()->namesShown());
    s.currentTool = kToolNone;
    window->board()->viewport()->unsetCursor();
    if (c.limitReached)
        showLimitReached(static_cast<int>(*c.limitReached));
    if (c.acted) {
        setUndoEnabled(c.undoEnabled);
        setEraseEnabled(true);
    }
    window_.restoreDefaultPointers();
    releaseButtons();
    setStatus(QString::fromUtf8(kPromptNoTool));
    syncWindowTool();
}

void EditingController::onBoardMouseDown(QPointF twips, Qt::MouseButton button)
{
    CircuitWindow *w = activeWindow();
    if (!w)
        return;
    if (w->editBoxShown && w->editBoxShown()) {
        window_.dialogs().beep();
        return;
    }
    // During a test the test mode answers the press (a switch has a help topic).
    if (window_.testRunning)
        return;
    if (button != Qt::LeftButton) {
        if (button == Qt::RightButton)
            leaveTool(w);
        return;
    }
    if (window_.whatsThisMode) {
        window_.whatsThisMode = false;
        window_.restoreDefaultPointers();
        return;
    }

    // The press acts on the hole under the pointer now, whatever the last move saw.
    onBoardMouseMove(twips);
    EditState &s = editState();
    if (s.pointerOffBoard) {
        cancelTool(w);
    } else {
        switch (s.currentTool) {
        case kToolNone:
            if (w->menuchips()->isVisible()) {
                w->menuchips()->setVisible(false);
                pressButton(kChipsButton, false);
            }
            if (w->menuliaison()->isVisible()) {
                w->menuliaison()->setVisible(false);
                pressButton(kLinkButton, false);
            }
            break;
        case kToolWireStart:
            if (beginWireDrag(s))
                setStatus(QString::fromStdString(toolPrompt(kToolWireEnd)));
            else
                window_.dialogs().beep();
            syncWindowTool();
            return;
        case kToolGate:
        case kToolLed:
        case kToolDisplay:
        case kToolDecoder:
        case kToolAdder2:
        case kToolAdder4:
        case kToolVcc:
        case kToolGround:
        case kToolChipEt3:
        case kToolChipOu3:
        case kToolChipEt4:
        case kToolChipOu4:
        case kToolAdder1:
            if (!s.cursorValid) {
                window_.dialogs().beep();
                return;
            }
            placeAtCursor(w);
            break;
        default:
            return;
        }
    }
    w->helpContext = 0;
}

void EditingController::onBoardMouseUp(QPointF twips)
{
    CircuitWindow *w = activeWindow();
    if (!w)
        return;
    EditState &s = editState();
    if (s.currentTool != kToolWireEnd)
        return;
    // The release acts on the hole under the pointer now.
    onBoardMouseMove(twips);
    const QString startPrompt = QString::fromStdString(toolPrompt(kToolWireStart));
    w->scene()->ligne()->setVisible(false);
    if (!s.cursorValid) {
        s.currentTool = kToolWireStart;
        window_.dialogs().beep();
        setStatus(startPrompt);
        syncWindowTool();
        return;
    }
    const EditCommands c = drawWireByHand(w->circuit(), s.wireStartCol, s.wireStartRow, s.wireEndCol, s.wireEndRow);
    w->board()->viewport()->unsetCursor();
    if (c.limitReached)
        showLimitReached(static_cast<int>(*c.limitReached));
    if (c.acted) {
        setUndoEnabled(c.undoEnabled);
        setEraseEnabled(true);
        showPlacingPointerOnParts();  // the new wire too: the wire tool goes on
    }
    setStatus(startPrompt);
    syncWindowTool();
}

// ---------------------------------------------------------------- erase and undo

void EditingController::onImageClicked(gvl::ImageKind kind, int index)
{
    CircuitWindow *w = activeWindow();
    if (!w)
        return;
    if (editState().eraseMode) {
        const EditCommands c = erasePartOfImage(w->circuit(), kind, index, w->scene()->namesShown());
        if (!c.acted)
            return;
        window_.restoreDefaultPointers();
        setUndoEnabled(c.undoEnabled);
        pressButton(kEraseButton, false);
        window_.afterPartRemoved();
        w->helpContext = 0;
        syncWindowTool();
    } else if (window_.whatsThisMode) {
        const int topic = helpTopicOfImage(w->circuit(), kind, index);
        if (topic == 0)
            return;
        window_.whatsThisMode = false;
        window_.restoreDefaultPointers();
        helpFor(topic);
    }
}

void EditingController::onEraseMenu()
{
    CircuitWindow *w = activeWindow();
    if (!w || refusedForTruthTable(w))
        return;
    Hourglass hourglass;
    enterEraseMode(w);
    setStatus(QString::fromUtf8(kPromptErase));
    w->helpContext = 27;
}

void EditingController::onUndo()
{
    CircuitWindow *w = activeWindow();
    if (!w)
        return;
    EditState &s = editState();
    const bool toolInHand = s.currentTool != kToolNone || s.eraseMode;
    const bool undoingErasure = undoRecord().undoAction == kUndoErased;
    const EditCommands c = undoLastAction(w->circuit(), w->scene()->namesShown());
    if (toolInHand && !c.acted)
        cancelTool(w);  // nothing to undo: only the tool is released
    setUndoEnabled(false);
    if (c.limitReached)
        showLimitReached(static_cast<int>(*c.limitReached));
    if (c.acted) {
        if (undoingErasure) {
            setEraseEnabled(true);
        } else {
            setEraseEnabled(c.eraseEnabled);
            window_.afterPartRemoved();
        }
    }
    if (c.endWireTool) {
        w->scene()->ligne()->setVisible(false);
        window_.restoreDefaultPointers();
        w->board()->viewport()->setCursor(Qt::ArrowCursor);
        pressButton(kWireButton, false);
    }
    syncWindowTool();
}

}  // namespace gvl::gui
