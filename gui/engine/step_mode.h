#pragma once
// "Pas à pas" in test mode: with it on, a switch click does not settle at
// once. The board shows step 0 (the switch and what its wires reach);
// "Étape suivante" (F10) advances a gate delay, "Jusqu'à la fin" runs to the
// settled state, a counter in the status bar shows the step, and the holes,
// wires, LEDs and segments whose level changed at the step shown are
// highlighted. "Chronogramme" opens the window that draws the run since the
// last click (gui/engine/chronogram_window.h); while it is open, a click made
// without "Pas à pas" is followed to the end for it, the board settling at
// once as usual. The model and the run are the core's (core/engine/unit_delay.h).

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "board/circuit.h"
#include "engine/unit_delay.h"

class QAction;
class QGraphicsItem;
class QLabel;

namespace gvl::gui {

class ChronogramWindow;
class CircuitWindow;
class MainWindow;
class TestMode;

class StepMode : public QObject {
    Q_OBJECT
public:
    StepMode(MainWindow &window, TestMode &testMode, gvl::Engine &engine);
    ~StepMode() override;

    // The check mark of "Pas à pas".
    bool on() const;
    // A switch of the test's window changed: the board's levels before the
    // click are `before`, the engine holds the new switch levels. True when
    // the step mode took the click (the board is then at step 0); false
    // when the test mode settles it as usual.
    bool switchChanged(CircuitWindow &window, const gvl::Layer33 &before);
    // After the test mode settled a click, the chronogram window follows it.
    void clickSettled(CircuitWindow &window, const gvl::Layer33 &before);

    // "Étape suivante" and "Jusqu'à la fin".
    void nextStep();
    void runToEnd();
    // "Chronogramme".
    void showChronogram();

    // The run since the last click, or null.
    const gvl::StepRun *run() const { return run_.get(); }
    // What the board highlights: the changes of the step shown.
    const gvl::StepChanges &highlighted() const { return changes_; }
    QLabel *counter() const { return counter_; }
    ChronogramWindow *chronogramWindow() const;
    // The counter's text: "Étape 2", "Étape 3 : niveaux stables", "Étape 256 : le circuit oscille".
    QString counterText() const;

private:
    void testStarted();
    void testEnded();
    void toggled(bool on);
    const gvl::UnitDelayModel &model(CircuitWindow &window);
    // The board at the run's current step: levels, LEDs, segments, highlights.
    void showStep();
    void clearHighlights();
    void refresh();
    void updateChronogram();

    MainWindow &window_;
    TestMode &testMode_;
    gvl::Engine &engine_;
    QAction *pasAPas_ = nullptr;
    QAction *next_ = nullptr;
    QAction *toEnd_ = nullptr;
    QAction *chronogramItem_ = nullptr;
    QLabel *counter_ = nullptr;
    QPointer<CircuitWindow> runWindow_;
    std::unique_ptr<gvl::UnitDelayModel> model_;
    std::unique_ptr<gvl::StepRun> run_;
    bool runOnBoard_ = false;  // the board shows the run (not the test mode's settled levels)
    gvl::StepChanges changes_;
    QList<QGraphicsItem *> highlights_;
    QPointer<ChronogramWindow> chronogram_;
    bool oscillationReported_ = false;
};

}  // namespace gvl::gui
