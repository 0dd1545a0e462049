#include "engine/test_mode.h"

#include <QAction>
#include <QGraphicsItem>
#include <QShortcut>

#include "app/dialogs.h"
#include "app/images.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit_window.h"
#include "board/picture_item.h"
#include "editing/display_parts.h"
#include "editing/display_pictures.h"
#include "editing/edit_state.h"
#include "engine/board_hit.h"
#include "engine/engine.h"
#include "engine/circuit_checks.h"
#include "engine/step_mode.h"
#include "labels/names_display.h"

namespace gvl::gui {

const char *const kSwitchHint = "Cliquez pour ouvrir ou fermer l'interrupteur";

namespace {

const QString kErrorTitle = QStringLiteral("GRAVELUNE - Erreur");
const QString kWarningTitle = QStringLiteral("GRAVELUNE");
const QString kOnlineHelp = QString::fromUtf8(gvl::kPromptNoTool);
constexpr int kSwitchHelpTopic = 21;  // the help topic of an input switch

}  // namespace

TestMode::TestMode(MainWindow &window, gvl::Engine &engine)
    : QObject(&window), window_(window), engine_(engine), probe_(window, engine)
{
    connect(window_.item(QStringLiteral("Exec")), &QAction::triggered, this, &TestMode::start);
    connect(window_.item(QStringLiteral("Fin")), &QAction::triggered, this, &TestMode::end);
    connect(window_.item(QStringLiteral("Oscillowiew")), &QAction::triggered, this, [this] { probe_.toggle(); });
    connect(&window_, &MainWindow::toolbarCommand, this, [this](const QString &key) {
        if (key == QLatin1String("Lancer"))
            start();
        else if (key == QLatin1String("Fin"))
            end();
        else if (key == QLatin1String("Sonde"))
            probe_.toggle();
    });
    connect(&window_, &MainWindow::endTestRequested, this, &TestMode::end);
    // Keys 0 to 8 flip the switches E0 to E8 of the circuit under test, as a
    // click on their buttons does (a name being typed keeps its digits).
    for (int key = 0; key <= 8; ++key) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::Key_0 + key), &window_);
        shortcut->setObjectName(QStringLiteral("TestSwitchKey%1").arg(key));
        connect(shortcut, &QShortcut::activated, this, [this, key] { switchClicked(key + 1); });
    }
    // Another circuit window becoming active ends a test of the one left.
    // The window under test becoming active again (the platform gives the
    // activation back after a message box) keeps the test going.
    connect(&window_, &MainWindow::circuitActivated, this, [this](int index) {
        if (!running())
            return;
        if (!testWindow_ || testWindow_->windowCircuit() != index)
            end();
        else
            keepTestLayout();
    });
}

bool TestMode::running() const { return session_.running(); }

void TestMode::setStepMode(StepMode *stepMode) { stepMode_ = stepMode; }

void TestMode::attach(CircuitWindow *w)
{
    BoardWidget *board = w->board();
    if (board->property("gvlTestMode").toBool())
        return;
    board->setProperty("gvlTestMode", true);
    connect(board, &BoardWidget::boardMoved, this, [this, w](QPointF p) { onBoardMoved(*w, p); });
    connect(board, &BoardWidget::boardPressed, this,
            [this, w](QPointF p, Qt::MouseButton b) { onBoardPressed(*w, p, b); });
    connect(board, &BoardWidget::boardReleased, this,
            [this, w](QPointF p, Qt::MouseButton b) { onBoardReleased(*w, p, b); });
}

void TestMode::start()
{
    CircuitWindow *w = window_.activeCircuitWindow();
    if (!w || running())
        return;
    gvl::Circuit &circuit = w->circuit();

    if (circuit.modified && !window_.askToSave())
        return;
    // The checks, then the test starts in the core: switches at 0, leads
    // black, the levels propagated (core/engine/test_session.h).
    const gvl::CheckResult checks = session_.start(circuit, engine_);
    for (const std::string &text : checks.messages)
        window_.dialogs().message(QString::fromStdString(text), kErrorTitle, MessageButtons::Ok, MessageIcon::Error);
    if (!session_.running())
        return;
    testWindow_ = w;

    // No tool, no erase mode, the arrow, the buttons of the tool box up. The
    // tool is dropped the way a menu title or a toolbar click drops it, so
    // that F5 also clears the tool's prompt, its wire preview and its pickers.
    window_.cancelCurrentTool();
    w->board()->viewport()->setCursor(Qt::ArrowCursor);

    // The test look. The test already runs, so that the tool box hidden by
    // the test layout is not taken for the user closing it.
    w->board()->setVisible(false);
    w->scene()->setBoardPicture(kTestingBoardPicture);
    window_.showTestCommands();
    pressedButton_ = 0;

    for (int i = 1; i <= circuit.inputCount; ++i) {
        if (PictureItem *sw = w->switchImage(i)) {
            sw->setPicture(Images::path(ImageList::ImaList, kSwitchOpenPicture));
            sw->setEnabled(true);
        }
    }
    showWorkListMessage(session_.startWarning());

    attach(w);
    w->board()->placeAt(kTestBoardLeft, w->board()->topTwips());
    w->board()->setVisible(true);
    window_.setStatus(prompt());
    emit testStarted();
}

QString TestMode::prompt() const { return probe_.shown() ? QString::fromUtf8(kProbeHint) : kOnlineHelp; }

void TestMode::keepTestLayout()
{
    window_.showTestCommands();
    if (probe_.shown()) {
        window_.item(QStringLiteral("Toolbar1:17"))->setChecked(true);
        window_.editor().state.currentTool = gvl::kToolProbe;
    }
    testWindow_->board()->placeAt(kTestBoardLeft, testWindow_->board()->topTwips());
}

void TestMode::propagate()
{
    if (!testWindow_)
        return;
    showWorkListMessage(session_.settle(testWindow_->circuit(), engine_));
}

void TestMode::showWorkListMessage(const std::string &message)
{
    if (!message.empty())
        window_.dialogs().message(QString::fromStdString(message), kWarningTitle, MessageButtons::Ok,
                                  MessageIcon::Warning);
}

void TestMode::end()
{
    if (!running())
        return;
    pressedButton_ = 0;
    CircuitWindow *w = testWindow_;
    testWindow_ = nullptr;
    // The test ends first, so that nothing the layout does meanwhile (a
    // window activated) takes the test for still running: the leads in their
    // colours, LEDs and segments dark.
    if (w)
        session_.end(w->circuit(), engine_);
    else
        session_.abandon(engine_);

    if (w) {
        w->board()->setVisible(false);
        w->scene()->setBoardPicture(kEditingBoardPicture);
        hideSwitchButtons(*w);
        w->setSwitchesForEditing();
        showNames(*w);
    }
    window_.item(QStringLiteral("Toolbar1:10"))->setEnabled(true);
    if (w) {
        w->board()->placeAt(0, w->board()->topTwips());
        w->board()->setVisible(true);
    }
    window_.showEditCommands();
    window_.editor().state.currentTool = gvl::kToolNone;
    probe_.turnOff();
    emit testEnded();
}

void TestMode::showNames(CircuitWindow &w) { gvl::gui::showNames(window_, w); }

void TestMode::hideSwitchButtons(CircuitWindow &w)
{
    for (int i = 1; i <= w.circuit().inputCount; ++i)
        if (PictureItem *button = w.switchButton(i))
            button->setVisible(false);
}

void TestMode::showSwitchButton(CircuitWindow &w, int i)
{
    PictureItem *button = w.switchButton(i);
    if (!button)
        return;
    button->setPos(330, 600 * i + 450);
    const int level = engine_.inputLevels[i];
    if (level == 0 || level == 1)
        button->setPicture(Images::path(ImageList::ImaList, level == 0 ? kButtonOpenPicture : kButtonClosedPicture));
    button->setCursor(Images::pointer(kSwitchPointer));
    button->setVisible(true);
}

void TestMode::switchClicked(int i)
{
    CircuitWindow *w = testWindow_;
    if (!running() || !w || i < 1 || i > w->circuit().inputCount)
        return;
    if (PictureItem *button = w->switchButton(i))
        button->setVisible(false);
    const gvl::Layer33 before = engine_.levelGrid;
    session_.flipSwitch(w->circuit(), engine_, i);
    if (PictureItem *sw = w->switchImage(i))
        sw->setPicture(Images::path(ImageList::ImaList,
                                    session_.switchLevel(engine_, i) == 1 ? kSwitchClosedPicture : kSwitchOpenPicture));
    // "Pas à pas" may take the click and show it step by step; else it settles at once.
    if (stepMode_ && stepMode_->switchChanged(*w, before))
        return;
    propagate();
    if (stepMode_)
        stepMode_->clickSettled(*w, before);
}

void TestMode::onBoardMoved(CircuitWindow &w, QPointF twips)
{
    if (!running() || &w != testWindow_ || probe_.dragging())
        return;
    const BoardHit hit = boardHitAt(w, twips);
    switch (hit.kind) {
    case HitKind::SwitchButton:
        window_.setStatus(QString::fromUtf8(kSwitchHint));
        break;
    case HitKind::Switch:
        if (!window_.whatsThisMode())
            showSwitchButton(w, hit.index);
        break;
    case HitKind::Board:
        hideSwitchButtons(w);
        window_.setStatus(prompt());
        probe_.onBoardMove(w, twips);
        break;
    case HitKind::Image:
        if (hit.image == gvl::ImageKind::Co)
            probe_.onBoardMove(w, twips);
        break;
    default: break;
    }
}

void TestMode::onBoardPressed(CircuitWindow &w, QPointF twips, Qt::MouseButton button)
{
    if (!running() || &w != testWindow_ || button != Qt::LeftButton)
        return;
    if (window_.whatsThisMode()) {
        // The press asks for help: a switch has its topic, the bare board none.
        window_.leaveWhatsThisMode();
        window_.restoreDefaultPointers();
        if (boardHitAt(w, twips).kind == HitKind::Switch)
            window_.showHelpTopic(kSwitchHelpTopic);
        return;
    }
    if (probe_.startDrag(w, twips))
        return;
    const BoardHit hit = boardHitAt(w, twips);
    pressedButton_ = hit.kind == HitKind::SwitchButton ? hit.index : 0;
}

void TestMode::onBoardReleased(CircuitWindow &w, QPointF twips, Qt::MouseButton button)
{
    if (!running() || &w != testWindow_ || button != Qt::LeftButton)
        return;
    if (probe_.dragging()) {
        probe_.drop(w, twips);
        return;
    }
    const int pressed = pressedButton_;
    pressedButton_ = 0;
    const BoardHit hit = boardHitAt(w, twips);
    if (pressed > 0 && hit.kind == HitKind::SwitchButton && hit.index == pressed)
        switchClicked(pressed);
}

}  // namespace gvl::gui
