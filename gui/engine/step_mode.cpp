/*
 * Plays a test's switch click on the board one gate delay at a time, and feeds the chronogram
 * window. TestMode calls switchChanged before settling a click. When that returns false, TestMode
 * settles the click itself and then calls clickSettled. A StepRun built on the cached
 * UnitDelayModel holds the levels at every step. showStep copies the current step into
 * engine_.levelGrid, repaints LEDs and segments, draws highlight items, and refreshes the counter
 * and the chronogram. runOnBoard_ tells a run shown on the board apart from one kept only for the
 * chronogram. testStarted and testEnded drop the per-test state.
 */
#include "engine/step_mode.h"

#include <QAction>
#include <QFileInfo>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QPen>
#include <QStatusBar>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit_window.h"
#include "board/picture_item.h"
#include "editing/command_states.h"
#include "engine/chronogram.h"
#include "engine/chronogram_window.h"
#include "engine/engine.h"
#include "engine/packaged_parts.h"
#include "engine/test_mode.h"

namespace gvl::gui {

namespace {

// The picture of an LED whose anode is exactly 1. Any other level gets kDarkLedPicture.
constexpr int kLitLedPicture = 10;
const QColor kHighlight(255, 120, 0);
// Above every part, lead and label of the board.
constexpr double kHighlightZ = 5000;
// The data key that marks the highlight items of a step.
constexpr int kHighlightKey = 0;
// keep in showStep stores this tag under kHighlightKey on every highlight item.
const char *const kHighlightTag = "EtapeSurlignage";

// The width is in scene units. The wire lines pass alpha 110, and the LED, segment and hole
// outlines stay opaque.
QPen highlightPen(double width, int alpha = 255)
{
    QColor colour = kHighlight;
    colour.setAlpha(alpha);
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

}  // namespace

StepMode::StepMode(MainWindow &window, TestMode &testMode, gvl::Engine &engine)
    : QObject(&window), window_(window), testMode_(testMode), engine_(engine)
{
    // Registering itself lets TestMode::switchClicked hand clicks over to the step mode.
    testMode_.setStepMode(this);
    pasAPas_ = window_.item(QStringLiteral("PasAPas"));
    next_ = window_.item(QStringLiteral("EtapeSuivante"));
    toEnd_ = window_.item(QStringLiteral("JusquaLaFin"));
    chronogramItem_ = window_.item(QStringLiteral("Chronogramme"));
    connect(pasAPas_, &QAction::toggled, this, &StepMode::toggled);
    connect(next_, &QAction::triggered, this, &StepMode::nextStep);
    connect(toEnd_, &QAction::triggered, this, &StepMode::runToEnd);
    connect(chronogramItem_, &QAction::triggered, this, &StepMode::showChronogram);
    connect(&testMode_, &TestMode::testStarted, this, &StepMode::testStarted);
    connect(&testMode_, &TestMode::testEnded, this, &StepMode::testEnded);

    // The counter stays hidden until refresh finds a test running with "PasAPas" checked.
    counter_ = new QLabel(&window_);
    counter_->setObjectName(QStringLiteral("CompteurEtapes"));
    counter_->setMinimumWidth(220);
    window_.statusBar()->addPermanentWidget(counter_);
    counter_->setVisible(false);
    refresh();
}

StepMode::~StepMode() = default;

ChronogramWindow *StepMode::chronogramWindow() const { return chronogram_; }

bool StepMode::on() const { return pasAPas_->isChecked(); }

const gvl::UnitDelayModel &StepMode::model(CircuitWindow &window)
{
    // The circuit cannot change during a test, and the sources are those the
    // checks marked at its start: one model serves every click of a test.
    if (!model_ || runWindow_ != &window)
        model_ = std::make_unique<gvl::UnitDelayModel>(window.circuit(), engine_);
    runWindow_ = &window;
    return *model_;
}

bool StepMode::switchChanged(CircuitWindow &window, const gvl::Layer33 &before)
{
    // Returning false tells TestMode to settle the click at once.
    if (!on())
        return false;
    const gvl::UnitDelayModel &m = model(window);
    // This replaces any earlier run. The oscillation warning can then be shown once for each
    // click.
    run_ = std::make_unique<gvl::StepRun>(m, before, engine_.inputLevels);
    oscillationReported_ = false;
    // The board as it was before the click, then step 0 on it.
    engine_.levelGrid = before;
    runOnBoard_ = true;
    showStep();
    return true;
}

void StepMode::clickSettled(CircuitWindow &window, const gvl::Layer33 &before)
{
    // With the chronogram window closed or hidden, a click made without step mode builds no run.
    if (!chronogram_ || !chronogram_->isVisible())
        return;
    run_ = std::make_unique<gvl::StepRun>(model(window), before, engine_.inputLevels);
    run_->runToEnd();
    // The board keeps the settled levels. nextStep and runToEnd then refuse, and the chronogram
    // marks no step (-1).
    runOnBoard_ = false;
    updateChronogram();
}

void StepMode::nextStep()
{
    // If next() returns false, nothing is redrawn.
    if (!run_ || !runOnBoard_ || !run_->next())
        return;
    showStep();
}

void StepMode::runToEnd()
{
    if (!run_ || !runOnBoard_ || run_->finished())
        return;
    run_->runToEnd();
    showStep();
}

void StepMode::showStep()
{
    CircuitWindow *w = runWindow_;
    // runWindow_ is a QPointer, so a closed test window stops the redraw.
    if (!w || !run_)
        return;
    gvl::Circuit &circuit = w->circuit();
    // LEDs and segments that differ from what the board shows, however many
    // steps were taken at once: an LED shows its anode, a segment its pin.
    const gvl::Layer33 &levels = run_->levels();
    // The comparison is against what the board shows, not against the previous step. After
    // runToEnd, every LED and segment that changed over many steps is repainted.
    const gvl::StepChanges shown = gvl::stepChanges(circuit, engine_.levelGrid, levels);
    engine_.levelGrid = levels;
    // Entry s-1 is the grid of segment s, for s from 1 to 7. A nonzero value is the display's
    // number.
    const gvl::Layer33 *segmentPins[] = {&circuit.displaySegA, &circuit.displaySegB, &circuit.displaySegC,
                                         &circuit.displaySegD, &circuit.displaySegE, &circuit.displaySegF,
                                         &circuit.displaySegG};
    for (const gvl::Hole &h : shown.holes) {
        const bool high = levels(h.col, h.row) == 1;
        if (const int led = circuit.ledGrid(h.col, h.row); led > 0)
            circuit.view().imagePicture(gvl::ImageKind::Diode, led, high ? kLitLedPicture : kDarkLedPicture);
        for (int s = 1; s <= 7; ++s)
            if (const int display = (*segmentPins[s - 1])(h.col, h.row); display > 0)
                gvl::showSegment(circuit, display, s, high);
    }

    const int step = run_->currentStep();
    // Unlike the repaint above, the highlights show only the changes of the current step.
    changes_ = gvl::stepChanges(circuit, run_->levelsBefore(step), run_->levelsAt(step));
    clearHighlights();
    BoardScene *scene = w->scene();
    // The items take no mouse button, so presses reach the items beneath them. They are listed in
    // highlights_ so that clearHighlights can delete them.
    const auto keep = [&](QGraphicsItem *item) {
        item->setZValue(kHighlightZ);
        item->setData(kHighlightKey, QString::fromLatin1(kHighlightTag));
        item->setAcceptedMouseButtons(Qt::NoButton);
        highlights_.append(item);
    };
    for (int wire : changes_.wires) {
        const gvl::WireRecord *record = circuit.findWire(wire);
        if (!record)
            continue;
        const gvl::Point a = gvl::holeCentre(record->first.col, record->first.row);
        const gvl::Point b = gvl::holeCentre(record->last.col, record->last.row);
        keep(scene->addLine(a.x, a.y, b.x, b.y, highlightPen(70, 110)));
    }
    for (int led : changes_.leds)
        if (PictureItem *image = scene->image(gvl::ImageKind::Diode, led))
            keep(scene->addRect(image->sceneBoundingRect().adjusted(-20, -20, 20, 20), highlightPen(25)));
    for (const auto &[display, segment] : changes_.segments)
        if (PictureItem *image = scene->image(gvl::ImageKind::Segment, display * 8 + segment))
            keep(scene->addRect(image->sceneBoundingRect(), highlightPen(20)));
    for (const gvl::Hole &h : changes_.holes) {
        const gvl::Point p = gvl::holeCentre(h.col, h.row);
        // A circle 140 across, centred on the hole.
        keep(scene->addEllipse(p.x - 70, p.y - 70, 140, 140, highlightPen(30)));
    }

    // The warning is shown once per click. refresh runs before the dialog, so the counter already
    // reads "le circuit oscille" while the dialog is open.
    if (run_->oscillating() && !oscillationReported_) {
        oscillationReported_ = true;
        refresh();
        window_.dialogs().message(QString::fromUtf8(gvl::kOscillationMessage), QStringLiteral("GRAVELUNE"),
                                  MessageButtons::Ok, MessageIcon::Warning);
    }
    refresh();
    updateChronogram();
}

void StepMode::clearHighlights()
{
    // Items are deleted after leaving the scene, and the list is emptied, so no item is deleted
    // twice.
    for (QGraphicsItem *item : highlights_) {
        if (item->scene())
            item->scene()->removeItem(item);
        delete item;
    }
    highlights_.clear();
}

QString StepMode::counterText() const
{
    if (!run_ || !runOnBoard_)
        return QStringLiteral("Pas à pas : cliquez sur un interrupteur");
    // settled is tested before oscillating, so a settled run never shows the oscillation text.
    QString text = QStringLiteral("Étape %1").arg(run_->currentStep());
    if (run_->settled())
        text += QStringLiteral(" : niveaux stables");
    else if (run_->oscillating())
        text += QStringLiteral(" : le circuit oscille");
    return text;
}

void StepMode::refresh()
{
    // The window's context gets the three step flags, and commandState decides what each action's
    // enabled state is.
    gvl::CommandContext context = window_.commandContext();
    context.stepModeOn = on();
    context.stepRunShown = run_ && runOnBoard_;
    context.stepRunFinished = run_ && run_->finished();
    next_->setEnabled(gvl::commandState(gvl::Command::NextStep, context).enabled);
    toEnd_->setEnabled(gvl::commandState(gvl::Command::RunToEnd, context).enabled);
    chronogramItem_->setEnabled(gvl::commandState(gvl::Command::Chronogram, context).enabled);
    counter_->setVisible(context.phase == gvl::CommandPhase::Testing && on());
    counter_->setText(counterText());
}

void StepMode::updateChronogram()
{
    if (!chronogram_ || !run_ || !runWindow_)
        return;
    const gvl::Circuit &circuit = runWindow_->circuit();
    const gvl::Chronogram g = gvl::chronogramOf(circuit, *run_, testMode_.probe().lastHole());
    QString title = QString::fromStdString(circuit.titleText);
    const QString file = QString::fromStdString(circuit.circuitFileName);
    // The title falls back to the saved file name, and then to "Chronogramme". completeBaseName
    // drops only the last suffix, so "a.b.gvl" gives "a.b". An unsaved circuit passes an empty
    // name.
    if (title.isEmpty())
        title = circuit.hasFileName && !file.isEmpty() ? file : QStringLiteral("Chronogramme");
    chronogram_->setBaseName(circuit.hasFileName && !file.isEmpty() ? QFileInfo(file).completeBaseName() : QString());
    // The marked step is the current step only while the board shows the run. Otherwise it is -1.
    chronogram_->setChronogram(g, title, runOnBoard_ ? run_->currentStep() : -1);
}

void StepMode::showChronogram()
{
    // The window is created on first use. chronogram_ is a QPointer, so a deleted window is
    // created again here.
    if (!chronogram_)
        chronogram_ = new ChronogramWindow(&window_, window_.dialogs());
    chronogram_->show();
    chronogram_->raise();
    chronogram_->activateWindow();
    updateChronogram();
}

void StepMode::toggled(bool nowOn)
{
    // Turning the mode off during a run shown on the board clears the highlights and has TestMode
    // settle the board. In any other case only refresh runs.
    if (!nowOn && engine_.testRunning && runOnBoard_ && runWindow_) {
        // Back to the test mode's own levels, settled at once.
        clearHighlights();
        changes_ = {};
        runOnBoard_ = false;
        testMode_.settleBoard();
    }
    refresh();
}

void StepMode::testStarted()
{
    // The model and the run of the previous test are forgotten, and the run follows the window now
    // under test.
    model_.reset();
    run_.reset();
    runOnBoard_ = false;
    runWindow_ = testMode_.testWindow();
    changes_ = {};
    refresh();
}

void StepMode::testEnded()
{
    // run_ is not reset here, so run() keeps returning the last run until the next test starts.
    clearHighlights();
    changes_ = {};
    runOnBoard_ = false;
    model_.reset();
    refresh();
}

}  // namespace gvl::gui
