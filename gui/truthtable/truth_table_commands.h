#pragma once
// The command "Table de vérite" (menu tableV, F7, toolbar "TV") and the life
// of the truth-table windows: one per circuit, counted among the child
// windows, closed with their circuit. While a circuit has one, its "TV"
// command is off and its parts and names cannot be changed (hasTruthTable).

#include <QHash>
#include <QObject>
#include <QPointer>

class QMdiSubWindow;

namespace gvl::gui {

class MainWindow;
class TruthTableWindow;

class TruthTableCommands : public QObject {
    Q_OBJECT
public:
    explicit TruthTableCommands(MainWindow &window);

    // openTruthTable: for the active circuit, after the save prompt and the checks.
    void openTruthTable();
    TruthTableWindow *truthTableWindow(int circuitIndex) const;

private:
    void onSubWindowActivated(QMdiSubWindow *sub);
    void onCircuitActivated();
    void onTableClosed(int circuitIndex);
    void onCircuitClosing(int circuitIndex);

    MainWindow &window_;
    QHash<int, QPointer<TruthTableWindow>> windows_;  // by circuit index
};

}  // namespace gvl::gui
