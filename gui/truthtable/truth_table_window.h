#pragma once
// The truth-table window "TV" of one circuit: its own menu bar, the table
// pane FondTable (picture Table, scroll bars DefH and DefV, corner square
// cache) and the equations pane FondFenéqua (picture fenéqua with its
// heading Titrequa, scroll bars DeféquaH and DeféquaV, corner square
// Cache2). The table is computed when the window opens and again at each
// switch of table; it does not follow later changes of the circuit.

#include <QHash>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "truthtable/equation_layout.h"
#include "truthtable/table_layout.h"
#include "truthtable/table_reading.h"
#include "truthtable/table_window_model.h"
#include "truthtable/truth_table.h"
#include "truthtable/window_panes.h"

class QAction;
class QMenu;
class QMenuBar;
class QScrollBar;

namespace gvl {
class Circuit;
class Engine;
}

namespace gvl::gui {

class EquationsPicture;
class KarnaughWindow;
class MainWindow;
class MinimalSumsRunner;
class PrintBox;
class TablePicture;
class TableHeaderStrip;

class TruthTableWindow : public QWidget {
    Q_OBJECT
public:
    // Loads the window for a circuit that passed the checks run on `engine`:
    // lays out and computes its first table and its equations. The window
    // keeps the engine for its own computations, so a test running in a
    // circuit window never sees them.
    TruthTableWindow(MainWindow &main, gvl::Circuit &circuit, std::unique_ptr<gvl::Engine> engine,
                     QWidget *parent = nullptr);
    ~TruthTableWindow() override;

    int tableCircuit() const { return tableCircuit_; }
    // Menus and menu items by name: Fichier, Retourner, Fermer, sep, Imprimer,
    // ExportCSV, affichage, Equa, TdV, EquaSimp, Karnaugh, sep2, TVAffich1 .. TVAffich4,
    // TVsort, Aide, Somaide, About.
    QAction *item(const QString &name) const { return items_.value(name); }
    QMenuBar *menus() const { return menuBar_; }

    const gvl::TruthTable &table() const;
    const gvl::TableLayout &tableLayout() const;
    const gvl::EquationLayout &equations() const;
    gvl::TableChoice choice() const { return choice_; }
    int tableDisplayCount() const { return tableDisplayCount_; }
    QString statusText() const { return statusText_; }
    bool tablePaneShown() const { return tablePaneShown_; }
    bool equationsPaneShown() const { return equationsPaneShown_; }
    // The panes as built at the window's smallest size, and as they lie at its size now.
    const gvl::TablePaneGeometry &tablePaneGeometry() const { return tableGeometry_; }
    const gvl::EquationsPaneGeometry &equationsPaneGeometry() const { return equationsGeometry_; }
    const gvl::PaneView &tablePaneView() const { return tableView_; }
    const gvl::PaneView &equationsPaneView() const { return equationsView_; }

    TablePicture *tablePicture() const { return table_; }
    TableHeaderStrip *tableHeaderStrip() const { return headerStrip_; }
    EquationsPicture *equationsPicture() const { return fenequa_; }
    // The print box ImpTVEquaBD, opened by Imprimer.
    PrintBox *printBox() const { return printBox_; }
    const gvl::Circuit &circuit() const { return circuit_; }
    // The equation lines of the table shown, from a fresh propagation of its expressions.
    // With "Equations simplifiées" checked, each is followed by its minimal sum
    // (those the window found, or else searched here within their budget).
    std::vector<gvl::EquationLine> currentEquationLines();
    bool minimalEquationsShown() const;
    // "Tableau de Karnaugh": opens (or brings forward) the map window, made
    // at its first opening; null until then.
    void showKarnaughMap();
    KarnaughWindow *karnaughWindow() const { return karnaugh_; }
    // Whether the maps are printed with the groups of their products of
    // sums: as the map window's switch stands (sums of products without it).
    bool karnaughProductOfSums() const;
    // The minimal sums are being searched on their own thread; meanwhile each
    // light line reads kMinimalSumsWorking.
    bool minimalSumsRunning() const;
    MinimalSumsRunner *minimalSumsRunner() const { return minimalRunner_; }

    // ---- the window's routines
    void clearTruthTable();
    void layoutEquations();
    void toggleEquationsPane();
    void toggleTablePane();
    // TVAffich1 .. TVAffich4 (display 1..4) and TVsort.
    void showDisplayTable(int displayNumber);
    void showOutputsTable();
    // The window became the active child: its status text when the table shows.
    void activated();

    // Help pages of the window and of its items.
    static constexpr int kWindowTopic = 50;          // the truth-table window
    static constexpr int kCsvTopic = 51;             // "Exporter la table (CSV)..."
    static constexpr int kSimplifiedTopic = 52;      // "Equations simplifiées"
    static constexpr int kLabSheetTopic = 53;        // the lab sheet, printed from "Imprimer"

    // The window's help context, given to F1: the window's page, or while
    // one of its menus is open that menu's (15, 17, 20) or the page of the
    // item under the pointer.
    int helpContext = kWindowTopic;

signals:
    // The window closed; its circuit may open another one.
    void closed(int circuitIndex);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildMenus();
    void buildPanes();
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {});
    void showTableMenuItems(bool shown);
    void checkTableItem(const QString &name);
    // Lays a pane out at the window's size; its bars start again at 0 unless
    // they are to keep their place (a resize).
    void applyTablePane(bool keepPlace = false);
    void applyEquationsPane(bool keepPlace = false);
    gvl::ExtraSpace extraSpace() const;
    void moveTablePicture();
    void moveEquationsPicture();
    void switchTable(const gvl::TableChoice &choice, bool hidePane);
    void forgetMinimalSums();
    // Computes the table of the choice and its equations (the core's window
    // content) and shows them, with the warnings they call for.
    void loadContent();
    std::vector<gvl::EquationLine> structuralEquationLines();
    // Lays out the structural lines, each followed by its minimal sum when
    // those are shown (or by kMinimalSumsWorking while they are searched),
    // and under them the notice of a line cut at the longest text kept.
    void showEquationLines(std::vector<gvl::EquationLine> structural);
    void showCurrentCell(gvl::TableCell cell);
    void minimalSumsFound(const std::vector<gvl::EquationLine> &lines);
    void returnToCircuit();
    void closeFromMenu();

    MainWindow &main_;
    gvl::Circuit &circuit_;
    std::unique_ptr<gvl::Engine> engine_;
    int tableCircuit_;
    int tableDisplayCount_ = 0;
    gvl::TableChoice choice_;
    std::vector<gvl::TableChoiceItem> choiceItems_;
    QString statusText_;
    bool tablePaneShown_ = true;
    bool equationsPaneShown_ = true;
    bool closed_ = false;
    gvl::TablePaneGeometry tableGeometry_;
    gvl::EquationsPaneGeometry equationsGeometry_;
    gvl::PaneView tableView_;
    gvl::PaneView equationsView_;

    QMenuBar *menuBar_ = nullptr;
    QHash<QString, QAction *> items_;
    QWidget *client_ = nullptr;
    QWidget *fondTable_ = nullptr;
    QWidget *tableClip_ = nullptr;  // the part of FondTable its bars leave; Table moves inside it
    TablePicture *table_ = nullptr;
    TableHeaderStrip *headerStrip_ = nullptr;  // Table's headers, kept in place over its rows
    QScrollBar *defH_ = nullptr;
    QScrollBar *defV_ = nullptr;
    QWidget *cache_ = nullptr;
    QWidget *fondFenequa_ = nullptr;
    QWidget *equationsClip_ = nullptr;  // the same for fenéqua in FondFenéqua
    EquationsPicture *fenequa_ = nullptr;
    QScrollBar *defequaH_ = nullptr;
    QScrollBar *defequaV_ = nullptr;
    QWidget *cache2_ = nullptr;
    PrintBox *printBox_ = nullptr;
    KarnaughWindow *karnaugh_ = nullptr;
    MinimalSumsRunner *minimalRunner_ = nullptr;
    // The minimal lines of the table shown, once found.
    std::optional<std::vector<gvl::EquationLine>> minimalLines_;
};

// What a light line reads while its minimal sum is searched.
inline const char kMinimalSumsWorking[] = "calcul en cours…";

}  // namespace gvl::gui
