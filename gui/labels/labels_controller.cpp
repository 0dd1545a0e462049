/*
 * Manages the input and output names and the title of each circuit window. One LabelsController
 * per main window wires menu items, toolbar keys and main-window signals, and on first need
 * attaches a WindowLabels (rename box, title box, title item) to a circuit window, found again
 * through the object name "labels". A filter on each board's viewport turns a left double-click on
 * a name label into the rename box, and one on the title into the font dialog and then the title
 * box. Accepting checks the text with unstorableText, updates the scene item, records the change
 * through the by-hand editing functions and emits historyChanged. While a box is shown the main
 * menus are disabled; boxes follow zoom, scroll and resize, and undo, redo or an opened file
 * redraw the labels from the circuit.
 */
#include "labels/labels_controller.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>

#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "editing/edit_state.h"
#include "editing/editor.h"
#include "editing/history.h"
#include "files/file_commands.h"
#include "labels/edit_box.h"
#include "labels/names.h"
#include "labels/names_display.h"
#include "labels/title.h"
#include "labels/title_item.h"

namespace gvl::gui {

namespace {

const QString kTitle = QStringLiteral("GRAVELUNE");

// The rename box is centred on this point of the circuit window, the title
// box has its top left corner at this point of the board's window (twips, at
// 100 % with the board not scrolled). At another zoom or scrolled, each box
// stays over the same spot of the board.
constexpr QPointF kRenameBoxCentre(5557, 3000);
constexpr QPointF kTitleBoxCorner(2800, 2500);

// A name label takes a double-click over at least this area around its
// middle, so that an empty name can still be renamed (twips).
constexpr qreal kMinHitWidth = 200;
constexpr qreal kMinHitHeight = 180;

// The top-level menus disabled while a box is open; a name the main window does not know is
// skipped.
const char *const kMenus[] = {"mnuFile", "mnuEdit", "mnuView", "Exécution", "mnuWindow", "mnuHelp"};

// Where a box of `size` goes, in pixels of its parent: over the board spot
// shown at `windowTwips` of the board's window at 100 % unscrolled (its
// middle there when `centred`, else its top left corner), moved as little as
// needed to lie inside the board's visible area.
QPoint boxPlace(const BoardWidget &board, QPointF windowTwips, QSize size, bool centred, const QWidget &parent)
{
    // The offset is measured from the scene rect's top left, and mapFromScene applies the board's
    // current zoom and scroll, giving viewport pixels.
    const QPointF spot = board.sceneRect().topLeft() + windowTwips;
    QPoint at = board.mapFromScene(spot);
    if (centred)
        at -= QPoint(size.width() / 2, size.height() / 2);
    const QRect area = board.viewport()->rect();
    // The upper bound never falls below the left edge, so a box wider than the viewport sticks to
    // it. Example: viewport right 299, box 170 wide gives x from 0 to 130, and 250 becomes 130; a
    // box 400 wide always gets 0.
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    // The rename box's parent is the circuit window; for the title box the parent is the viewport
    // itself, so the point comes back unchanged.
    return board.viewport()->mapTo(&parent, at);
}

bool hits(const QGraphicsItem *item, QPointF at)
{
    if (!item || !item->isVisible())
        return false;
    QRectF r = item->sceneBoundingRect();
    const QPointF middle = r.center();
    // A 120 by 150 twip label takes clicks over 200 by 180 twips around the same middle; larger
    // labels keep their own size.
    r.setWidth(std::max(r.width(), kMinHitWidth));
    r.setHeight(std::max(r.height(), kMinHitHeight));
    r.moveCenter(middle);
    return r.contains(at);
}

gvl::TitleFont titleFontOf(const FontChoice &choice)
{
    const QFont &f = choice.font;
    double points = f.pointSizeF();
    // pointSizeF is not positive for a font sized in pixels; 16 pixels gives 12 points.
    if (points <= 0)
        points = f.pixelSize() * 0.75;  // a font sized in pixels, at 96 pixels to the inch
    gvl::TitleFont font;
    font.name = f.family().toStdString();
    // Size and colour go through titleFontSize and windowsColour into the circuit's title-font
    // form.
    font.sizeTenThousandths = gvl::titleFontSize(points);
    font.bold = f.bold();
    font.italic = f.italic();
    font.underline = f.underline();
    font.strikethru = f.strikeOut();
    font.colour = gvl::windowsColour({choice.colour.red(), choice.colour.green(), choice.colour.blue()});
    return font;
}

}  // namespace

// Parented to the circuit window, so it goes away with it. The rename box is a child of the
// circuit window and the title box a child of the board's viewport, which is why their places are
// computed against different parents.
WindowLabels::WindowLabels(CircuitWindow &window) : QObject(&window)
{
    setObjectName(QStringLiteral("labels"));
    renameBox = new EditBox(renameBoxLayout(), &window);
    titleBox = new EditBox(titleBoxLayout(), window.board()->viewport());
    title = new TitleItem;
    title->setData(3, QStringLiteral("Titlecircuit"));
    // The title item belongs to the scene once added and starts out as the scene shows it;
    // drawTitle or acceptTitle give it text and visibility.
    window.scene()->addItem(title);
}

WindowLabels *labelsOf(const CircuitWindow &window)
{
    // Null until attach has run for this window.
    return window.findChild<WindowLabels *>(QStringLiteral("labels"), Qt::FindDirectChildrenOnly);
}

LabelsController::LabelsController(MainWindow &window) : QObject(&window), window_(window)
{
    QAction *es = window.item(QStringLiteral("ES"));
    QAction *button = window.item(QStringLiteral("Toolbar1:14"));
    connect(es, &QAction::triggered, this, &LabelsController::toggleNames);
    // The button took its new state from the click before the command ran;
    // whatever ran (or beeped), it ends showing the state of the names.
    connect(button, &QAction::triggered, this, [es, button] { button->setChecked(es->isChecked()); });
    // The title command acts only on the active circuit window.
    connect(window.item(QStringLiteral("AffichTitre")), &QAction::triggered, this, [this] {
        if (CircuitWindow *w = window_.activeCircuitWindow())
            editTitle(*w);
    });
    connect(&window, &MainWindow::toolbarCommand, this, [this](const QString &key) {
        if (key == QLatin1String("AffichES"))
            toggleNames();
        else if (key == QLatin1String("Titre"))
            if (CircuitWindow *w = window_.activeCircuitWindow())
                editTitle(*w);
    });
    connect(&window, &MainWindow::circuitActivated, this, &LabelsController::onActivated);
    // An undo or a redo gave names or the title another text: drawn again from the circuit.
    connect(&window, &MainWindow::labelsChangedByHistory, this, [this](int circuitIndex) {
        CircuitWindow *w = window_.circuitWindow(circuitIndex);
        if (!w)
            return;
        const gvl::Circuit &circuit = w->circuit();
        // Input labels are placed again because their left edge depends on the text's width;
        // output labels keep their place and only take the new text.
        for (int i = 1; i <= circuit.inputCount; ++i)
            if (QGraphicsSimpleTextItem *label = w->scene()->label(gvl::LabelKind::NomEnt, i)) {
                const QString text = QString::fromStdString(circuit.inputNames[i]);
                label->setText(text);
                const int width = QFontMetrics(label->font()).horizontalAdvance(text);
                label->setPos(gvl::inputNameLeft(width), gvl::inputNameTop(i));
            }
        // Runs to kMaxOutputs, not outputCount: every output label the scene holds is refreshed,
        // and missing ones are skipped.
        for (int n = 1; n <= gvl::kMaxOutputs; ++n)
            if (QGraphicsSimpleTextItem *label = w->scene()->label(gvl::LabelKind::NomSor, n))
                label->setText(QString::fromStdString(circuit.outputNames[n]));
        drawTitle(*w);
    });
    connect(&window, &MainWindow::namesShowRequested, this, [this](int circuitIndex) {
        if (CircuitWindow *w = window_.circuitWindow(circuitIndex))
            showNames(window_, *w);
    });
    // Showing or hiding the main toolbar moves a shown title with the board.
    connect(window.item(QStringLiteral("mnuViewToolbar")), &QAction::triggered, this, [this] {
        if (CircuitWindow *w = window_.activeCircuitWindow())
            if (WindowLabels *l = labelsOf(*w); l && l->title->isVisible())
                l->title->placeTop(toolbarShown());
    });
    // Looked up once, here: a FileCommands made after this controller is never connected, and
    // opened circuits then get no names or title from this code.
    if (auto *files = window.findChild<FileCommands *>())
        connect(files, &FileCommands::circuitOpened, this, [this](int circuitIndex) {
            if (CircuitWindow *w = window_.circuitWindow(circuitIndex)) {
                showNames(window_, *w);
                drawTitle(*w);
            }
        });
}

// isHidden reflects an explicit hide of the toolbar, not whether it is on screen.
bool LabelsController::toolbarShown() const { return !window_.mainToolbar()->isHidden(); }

WindowLabels *LabelsController::attach(CircuitWindow *window)
{
    if (!window)
        return nullptr;
    // Attaching twice returns the first WindowLabels, so every caller may call attach.
    if (WindowLabels *l = labelsOf(*window))
        return l;
    auto *l = new WindowLabels(*window);
    connect(l->renameBox, &EditBox::accepted, this, [this, window] { acceptRename(*window); });
    connect(l->renameBox, &EditBox::cancelled, this, [this, window] { closeRenameBox(*window); });
    connect(l->titleBox, &EditBox::accepted, this, [this, window] { acceptTitle(*window); });
    connect(l->titleBox, &EditBox::cancelled, this, [this, window] { closeTitleBox(*window); });
    // Lets the circuit window ask whether either box is shown.
    window->editBoxShown = [l] { return l->renameBox->shown() || l->titleBox->shown(); };
    // The viewport filter serves both double-clicks and resizes.
    window->board()->viewport()->installEventFilter(this);
    // A shown box follows its board spot when the board zooms or scrolls.
    BoardWidget *board = window->board();
    connect(board, &BoardWidget::zoomChanged, this, [this, window] { placeBoxes(*window); });
    for (QScrollBar *bar : {board->horizontalScrollBar(), board->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this, window] { placeBoxes(*window); });
    return l;
}

QPoint LabelsController::renameBoxPlace(const CircuitWindow &w) const
{
    const WindowLabels *l = labelsOf(w);
    // Expects the window to be attached already.
    return boxPlace(*w.board(), kRenameBoxCentre, l->renameBox->size(), true, w);
}

QPoint LabelsController::titleBoxPlace(const CircuitWindow &w) const
{
    const WindowLabels *l = labelsOf(w);
    return boxPlace(*w.board(), kTitleBoxCorner, l->titleBox->size(), false, *w.board()->viewport());
}

void LabelsController::placeBoxes(CircuitWindow &w)
{
    WindowLabels *l = labelsOf(w);
    if (!l)
        return;
    // Only shown boxes move; a hidden box is placed afresh by open().
    if (l->renameBox->shown())
        l->renameBox->move(renameBoxPlace(w));
    if (l->titleBox->shown())
        l->titleBox->move(titleBoxPlace(w));
}

void LabelsController::onActivated(int circuitIndex)
{
    CircuitWindow *w = window_.circuitWindow(circuitIndex);
    // The first activation of a window attaches its labels.
    WindowLabels *l = attach(w);
    if (!l)
        return;
    l->title->placeTop(true);  // the activation shows the main toolbar
    // The names command shows the state of the newly active window's scene.
    showNamesState(window_, w->scene()->namesShown());
}

bool LabelsController::eventFilter(QObject *watched, QEvent *event)
{
    // The watched object is a viewport; its parent is the board, whose parent is the circuit
    // window.
    if (event->type() == QEvent::Resize)
        if (auto *board = qobject_cast<BoardWidget *>(watched->parent()))
            if (auto *w = qobject_cast<CircuitWindow *>(board->parent()))
                placeBoxes(*w);
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto *board = qobject_cast<BoardWidget *>(watched->parent());
        auto *w = board ? qobject_cast<CircuitWindow *>(board->parent()) : nullptr;
        // Only the active window reacts to a double-click.
        if (w && w == window_.activeCircuitWindow()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                const QPointF at = board->mapToScene(mouse->position().toPoint());
                WindowLabels *l = labelsOf(*w);
                const bool onTitle = l && hits(l->title, at);
                bool onName = false;
                for (int k = 1; !onName && k <= w->circuit().inputCount; ++k)
                    onName = hits(w->scene()->label(gvl::LabelKind::NomEnt, k), at);
                for (int n = 1; !onName && n <= w->circuit().outputCount; ++n)
                    onName = hits(w->scene()->label(gvl::LabelKind::NomSor, n), at);
                // The double-click is consumed only over the title or a name; anywhere else the
                // board gets it.
                if (onTitle || onName) {
                    onDoubleClick(*w, at);
                    return true;
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void LabelsController::onDoubleClick(CircuitWindow &w, QPointF at)
{
    // While a box is shown the board only beeps, as it does for a press.
    if (w.editBoxShown && w.editBoxShown()) {
        window_.dialogs().beep();
        return;
    }
    // The title is tested first, then inputs, then outputs, so where they overlap the first hit
    // wins.
    if (WindowLabels *l = labelsOf(w); l && hits(l->title, at)) {
        editTitle(w);
        return;
    }
    for (int k = 1; k <= w.circuit().inputCount; ++k)
        if (hits(w.scene()->label(gvl::LabelKind::NomEnt, k), at)) {
            openRenameBox(w, false, k);
            return;
        }
    for (int n = 1; n <= w.circuit().outputCount; ++n)
        if (hits(w.scene()->label(gvl::LabelKind::NomSor, n), at)) {
            openRenameBox(w, true, n);
            return;
        }
}

void LabelsController::setMenusEnabled(bool enabled)
{
    for (const char *name : kMenus)
        if (QAction *menu = window_.item(QString::fromUtf8(name)))
            menu->setEnabled(enabled);
}

void LabelsController::refuse(const std::string &why)
{
    // Shows the refusal text from unstorableText with a warning icon.
    window_.dialogs().message(QString::fromStdString(why), kTitle, MessageButtons::Ok, MessageIcon::Warning);
}

// ---------------------------------------------------------------- names

void LabelsController::toggleNames()
{
    CircuitWindow *w = window_.activeCircuitWindow();
    if (!w)
        return;
    // The state is read from the window's scene, so each window toggles on its own.
    if (w->scene()->namesShown())
        hideNames(window_, *w);
    else
        showNames(window_, *w);
}

void LabelsController::openRenameBox(CircuitWindow &w, bool output, int number)
{
    WindowLabels *l = attach(&w);
    // No rename while the circuit's truth table is open; the box does not open.
    if (window_.hasTruthTable(w.windowCircuit())) {
        const QString text = QStringLiteral(" Avant toute modification de ") +
                             QString::fromStdString(w.circuit().circuitPath) + QStringLiteral(",") +
                             QStringLiteral("\n\n") + QStringLiteral(" veuillez fermer sa table de vérité !");
        window_.dialogs().message(text, kTitle, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    const gvl::EditState &s = window_.editor().state;
    // A current tool or the erase mode is cancelled before the box opens.
    if (s.currentTool > 0 || s.eraseMode)
        window_.cancelCurrentTool();

    // renameIndex and the two flags tell acceptRename which label to change; a missing label opens
    // the box empty.
    renameIndex = number;
    w.renamingOutput = output;
    w.renamingInput = !output;
    const QGraphicsSimpleTextItem *label =
        w.scene()->label(output ? gvl::LabelKind::NomSor : gvl::LabelKind::NomEnt, number);
    l->renameBox->open(label ? label->text() : QString(), renameBoxPlace(w));
    setMenusEnabled(false);
}

void LabelsController::acceptRename(CircuitWindow &w)
{
    WindowLabels *l = labelsOf(w);
    // Without a rename in progress nothing happens.
    if (!l || !(w.renamingInput || w.renamingOutput))
        return;
    const QString text = l->renameBox->edit()->text();
    const std::string name = text.toStdString();
    const std::string why = gvl::unstorableText(
        name, w.renamingOutput ? gvl::outputNameSubject(renameIndex) : gvl::inputNameSubject(renameIndex));
    // On a refusal the box stays open with the focus back in the text box, ready for a correction.
    if (!why.empty()) {
        refuse(why);
        l->renameBox->edit()->setFocus();
        return;
    }

    l->renameBox->hide();
    gvl::Circuit &circuit = w.circuit();
    if (w.renamingOutput) {
        // The label changes only when the rename function returns true; the box, the flags and the
        // menus are reset either way.
        if (gvl::renameOutputByHand(circuit, window_.editor(), renameIndex, name))
            if (QGraphicsSimpleTextItem *label = w.scene()->label(gvl::LabelKind::NomSor, renameIndex))
                label->setText(text);
        w.renamingOutput = false;
    } else {
        if (gvl::renameInputByHand(circuit, window_.editor(), renameIndex, name))
            if (QGraphicsSimpleTextItem *label = w.scene()->label(gvl::LabelKind::NomEnt, renameIndex)) {
                label->setText(text);
                const int width = QFontMetrics(label->font()).horizontalAdvance(text);
                label->setPos(gvl::inputNameLeft(width), gvl::inputNameTop(renameIndex));
            }
        w.renamingInput = false;
    }
    setMenusEnabled(true);
    // Emitted once the text was accepted, whether or not a name changed.
    emit window_.historyChanged();
}

void LabelsController::closeRenameBox(CircuitWindow &w)
{
    if (WindowLabels *l = labelsOf(w))
        l->renameBox->hide();
    // Both flags are cleared, so a later accept does nothing until a rename box opens again.
    w.renamingInput = false;
    w.renamingOutput = false;
    setMenusEnabled(true);
}

// ---------------------------------------------------------------- title

void LabelsController::editTitle(CircuitWindow &w)
{
    WindowLabels *l = attach(&w);
    // The font comes first; cancelling the font dialog leaves the title box closed and the menus
    // as they were.
    const std::optional<FontChoice> choice = window_.dialogs().fontDialog();
    if (!choice)
        return;  // cancelled: the box does not open
    // The chosen font is kept with the window's labels until the title is accepted.
    l->chosenFont = *choice;
    l->titleBox->open(l->title->text(), titleBoxPlace(w));
    setMenusEnabled(false);
}

void LabelsController::acceptTitle(CircuitWindow &w)
{
    WindowLabels *l = labelsOf(w);
    if (!l)
        return;
    const QString text = l->titleBox->edit()->text();
    const gvl::TitleFont font = titleFontOf(l->chosenFont);
    std::string why = gvl::unstorableText(text.toStdString(), gvl::kTitleSubject);
    // The font name is checked only for a title with text.
    if (why.empty() && !text.isEmpty())
        why = gvl::unstorableText(font.name, gvl::kTitleFontSubject);
    if (!why.empty()) {
        refuse(why);
        l->titleBox->edit()->setFocus();
        return;
    }

    l->titleBox->hide();
    // The title item is drawn before setTitleByHand records the title in the circuit.
    l->title->setTitle(text, font);
    l->title->placeTop(toolbarShown());
    l->title->placeLeft();
    l->title->setVisible(true);
    gvl::setTitleByHand(w.circuit(), window_.editor(), text.toStdString(), font);
    setMenusEnabled(true);
    emit window_.historyChanged();
}

void LabelsController::closeTitleBox(CircuitWindow &w)
{
    if (WindowLabels *l = labelsOf(w))
        l->titleBox->hide();
    setMenusEnabled(true);
}

void LabelsController::drawTitle(CircuitWindow &w)
{
    WindowLabels *l = attach(&w);
    const gvl::Circuit &circuit = w.circuit();
    // A circuit with no title text hides the title item.
    if (circuit.titleText.empty()) {
        l->title->setVisible(false);
        return;
    }
    l->title->setTitle(QString::fromStdString(circuit.titleText), circuit.title);
    l->title->placeLeft();
    l->title->placeTop(toolbarShown());
    l->title->setVisible(true);
}

}  // namespace gvl::gui
