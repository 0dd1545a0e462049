/*
 * The truth-table window has its own menu bar, a table pane and an equations pane. Each pane is a
 * background widget with a clipping view, a picture moved inside it, two scroll bars and a corner
 * patch. loadContent gets the table, its layout and the structural equations from the core.
 * applyTablePane and applyEquationsPane turn the core's pane geometry, in twips, into widget
 * geometry and bar ranges; the move methods place each picture at its bars' values. Minimal sums
 * are searched by a MinimalSumsRunner and kept in minimalLines_ until the table changes; resizing,
 * the wheel and the keys reach the bars through eventFilter and keyPressEvent.
 */
#include "truthtable/truth_table_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "app/about_window.h"
#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/wait_cursor.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "truthtable/equations_picture.h"
#include "truthtable/karnaugh_window.h"
#include "truthtable/minimal_sum.h"
#include "truthtable/minimal_sums_runner.h"
#include "truthtable/print_box.h"
#include "truthtable/screen_text.h"
#include "truthtable/scrolling.h"
#include "truthtable/table_equations.h"
#include "truthtable/table_export.h"
#include "truthtable/table_menu.h"
#include "truthtable/table_picture.h"
#include "truthtable/table_window_model.h"

namespace gvl::gui {

namespace {

// Status text shown whenever the table's own status is not: a menu opens, the table pane is
// hidden, or the window returns or closes.
const QString kOnlineHelp = QStringLiteral("Aide en ligne : F1");

QScrollBar *makeBar(Qt::Orientation o, const char *name, QWidget *parent)
{
    auto *bar = new QScrollBar(o, parent);
    bar->setObjectName(QString::fromUtf8(name));
    // Range 0..0 and hidden until applyTablePane or applyEquationsPane gives the bar its pane's
    // travel.
    bar->setRange(0, 0);
    bar->setSingleStep(1);  // one row, one column, a few characters
    bar->hide();
    return bar;
}

QWidget *makeCorner(const char *name, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromUtf8(name));
    w->setAutoFillBackground(true);
    // Painted with the button colour, it fills the square where a pane's horizontal and vertical
    // bars meet.
    w->setBackgroundRole(QPalette::Button);
    w->hide();
    return w;
}

// A bar as its pane's view says, at 0 or where it was (within its new travel).
void setUpBar(QScrollBar *bar, const gvl::PaneBar &b, bool keepPlace)
{
    // Signals are blocked so that setting the range does not move the picture halfway through; the
    // callers move it themselves afterwards.
    const QSignalBlocker block(bar);
    const int value = keepPlace ? bar->value() : 0;
    bar->setRange(0, b.maximum);
    bar->setPageStep(b.pageStep);
    // For example, a bar at 12 whose new maximum is 8 lands at 8; with keepPlace false it always
    // starts at 0.
    bar->setValue(std::clamp(value, 0, b.maximum));
}

QWidget *makeClip(const char *name, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

}  // namespace

// The window owns the engine from here on; tableCircuit_ keeps the circuit's index, which the
// closed signal reports.
TruthTableWindow::TruthTableWindow(MainWindow &main, gvl::Circuit &circuit, std::unique_ptr<gvl::Engine> engine,
                                   QWidget *parent)
    : QWidget(parent), main_(main), circuit_(circuit), engine_(std::move(engine)), tableCircuit_(circuit.index())
{
    setObjectName(QStringLiteral("TV"));
    setFocusPolicy(Qt::StrongFocus);
    // Menus come before panes: buildMenus creates the QVBoxLayout that buildPanes adds client_ to,
    // and the items that later code finds by name.
    buildMenus();
    buildPanes();

    // Loading: the outputs' table when the circuit has outputs, else display 1's.
    tableDisplayCount_ = std::clamp<int>(circuit.kind(gvl::Kind::Display).count, 0, gvl::kMaxDisplays);
    // openingTableChoice picks the first table; checkTableItem below ticks the item that matches
    // it.
    choice_ = gvl::openingTableChoice(circuit);
    statusText_ = QString::fromStdString(gvl::openingStatusText(circuit.outputCount, tableDisplayCount_));
    // The tables offered are those of the circuit as the window opened.
    choiceItems_ = gvl::tableChoiceItems(circuit);
    showTableMenuItems(true);
    checkTableItem(choice_.displayTableMode ? QStringLiteral("TVAffich1") : QStringLiteral("TVsort"));
    // The runner exists before loadContent, which cancels it through forgetMinimalSums.
    minimalRunner_ = new MinimalSumsRunner(this);
    connect(minimalRunner_, &MinimalSumsRunner::finished, this, &TruthTableWindow::minimalSumsFound);
    loadContent();
}

TruthTableWindow::~TruthTableWindow() = default;

// ---------------------------------------------------------------- building

QAction *TruthTableWindow::addItem(QMenu *menu, const QString &name, const QString &caption,
                                   const QKeySequence &shortcut)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    // Items without a shortcut live only in their menu; those with one are also added to the
    // window so that the key reaches it.
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        // The keys work while this window has the focus, not over the circuit windows.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    // Every item and separator is registered by name in items_, which item() looks up.
    items_.insert(name, a);
    return a;
}

void TruthTableWindow::buildMenus()
{
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("TVMenus"));
    menuBar_->setNativeMenuBar(false);
    // While a menu is open, helpContext holds the menu's number, or the "helpContext" property of
    // the hovered item; it returns to kWindowTopic when the menu closes.
    auto addMenu = [this](const char *name, const char *caption, int context) {
        QMenu *m = menuBar_->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromUtf8(name));
        m->menuAction()->setObjectName(QString::fromUtf8(name));
        items_.insert(QString::fromUtf8(name), m->menuAction());
        connect(m, &QMenu::aboutToShow, this, [this, context] {
            helpContext = context;
            main_.setStatus(kOnlineHelp);
        });
        // An item with a page of its own gives it while the pointer is on it.
        connect(m, &QMenu::hovered, this, [this, context](QAction *a) {
            const QVariant topic = a->property("helpContext");
            helpContext = topic.isValid() ? topic.toInt() : context;
        });
        connect(m, &QMenu::aboutToHide, this, [this] { helpContext = kWindowTopic; });
        // F1 on the open menu shows its topic.
        main_.watchMenuForHelp(m, [this] { return helpContext; });
        return m;
    };
    auto separator = [this](QMenu *menu, const char *name) {
        QAction *a = menu->addSeparator();
        a->setObjectName(QString::fromUtf8(name));
        items_.insert(QString::fromUtf8(name), a);
    };

    QMenu *file = addMenu("Fichier", "&Fichier", 15);
    connect(addItem(file, "Retourner", "Retourner au circuit", QKeySequence(Qt::CTRL | Qt::Key_R)),
            &QAction::triggered, this, &TruthTableWindow::returnToCircuit);
    connect(addItem(file, "Fermer", "Fermer", QKeySequence(Qt::CTRL | Qt::Key_F)), &QAction::triggered, this,
            &TruthTableWindow::closeFromMenu);
    separator(file, "sep");
    QAction *print = addItem(file, "Imprimer", "Imprimer", QKeySequence(Qt::CTRL | Qt::Key_P));
    print->setProperty("helpContext", kLabSheetTopic);
    // printBox_ is created later, in buildPanes; the lambda reads it only when triggered.
    connect(print, &QAction::triggered, this, [this] { printBox_->openBox(); });
    QAction *csv = addItem(file, "ExportCSV", QStringLiteral("Exporter la table (CSV)..."));
    csv->setProperty("helpContext", kCsvTopic);
    connect(csv, &QAction::triggered, this, [this] { exportTableCsv(*this, main_.dialogs()); });

    QMenu *view = addMenu("affichage", "&Affichage", 17);
    QAction *equa = addItem(view, "Equa", "Equations logiques", QKeySequence(Qt::Key_F2));
    equa->setCheckable(true);
    equa->setChecked(true);
    connect(equa, &QAction::triggered, this, [this] {
        // The click already flipped the check mark.
        toggleEquationsPane();
        main_.setStatus(statusText_);
    });
    QAction *tdv = addItem(view, "TdV", QStringLiteral("Table de Vérité"), QKeySequence(Qt::Key_F3));
    tdv->setCheckable(true);
    tdv->setChecked(true);
    connect(tdv, &QAction::triggered, this, &TruthTableWindow::toggleTablePane);
    // The minimal sums, each on a lighter line under its equation; off at start.
    QAction *simple = addItem(view, "EquaSimp", QStringLiteral("Equations simplifiées"));
    simple->setCheckable(true);
    simple->setProperty("helpContext", kSimplifiedTopic);
    connect(simple, &QAction::triggered, this, [this] {
        // Unticked, the search has nobody to show its sums to.
        if (!minimalEquationsShown())
            minimalRunner_->cancel();
        // Laying the lines out again starts the search when the item is ticked and no sums are
        // kept.
        layoutEquations();
    });
    // The Karnaugh map of one output, in a window of its own.
    connect(addItem(view, "Karnaugh", QStringLiteral("Tableau de Karnaugh")), &QAction::triggered, this,
            &TruthTableWindow::showKarnaughMap);
    separator(view, "sep2");
    // One item per possible display, 1 to kMaxDisplays; showTableMenuItems later shows only those
    // the circuit offers.
    for (int n = 1; n <= gvl::kMaxDisplays; ++n) {
        QAction *a = addItem(view, QStringLiteral("TVAffich%1").arg(n), QStringLiteral("Table de vérité Afficheur %1").arg(n));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, n] { showDisplayTable(n); });
    }
    QAction *sort = addItem(view, "TVsort", QStringLiteral("Table de vérité (Autres sorties)"));
    sort->setCheckable(true);
    connect(sort, &QAction::triggered, this, &TruthTableWindow::showOutputsTable);

    QMenu *help = addMenu("Aide", "&?", 20);
    // The help contents are the main window's command.
    QAction *contents = addItem(help, "Somaide", "Sommaire de l'aide de GRAVELUNE");
    // Without a main "Aide" item, the contents item stays enabled but is connected to nothing.
    if (QAction *mainHelp = main_.item(QStringLiteral("Aide"))) {
        contents->setEnabled(mainHelp->isEnabled());
        connect(contents, &QAction::triggered, mainHelp, &QAction::trigger);
    }
    connect(addItem(help, "About", "A propos de Gravelune"), &QAction::triggered, this, [this] {
        AboutWindow about(&main_);
        about.exec();
    });

    // setMenuBar puts the window's own bar above client_, which buildPanes adds to this layout.
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->setMenuBar(menuBar_);
}

void TruthTableWindow::buildPanes()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("TVClient"));
    client_->installEventFilter(this);
    // The cast relies on the QVBoxLayout made at the end of buildMenus.
    static_cast<QVBoxLayout *>(QWidget::layout())->addWidget(client_);
    // The panes were drawn for this size; a larger window gives them more room.
    client_->setMinimumSize(twipsToPixels(gvl::kTableWindowClientWidth), twipsToPixels(gvl::kTableWindowClientHeight));

    fondTable_ = new QWidget(client_);
    fondTable_->setObjectName(QStringLiteral("FondTable"));
    fondTable_->setAutoFillBackground(true);
    QPalette white = fondTable_->palette();
    white.setColor(QPalette::Window, Qt::white);
    fondTable_->setPalette(white);
    // Only a starting geometry; applyTablePane sets the real one from the pane's view.
    fondTable_->setGeometry(twipsRect(gvl::kTablePaneLeft, gvl::kTablePaneTop, gvl::kTablePaneNarrowWidth,
                                      gvl::kTablePaneHeight));
    tableClip_ = makeClip("VueTable", fondTable_);
    tableClip_->installEventFilter(this);
    // Inside tableClip_ the picture comes first and the header strip goes over it;
    // moveTablePicture raises the strip whenever it shows.
    table_ = new TablePicture(tableClip_);
    table_->installEventFilter(this);
    headerStrip_ = new TableHeaderStrip(*table_, tableClip_);
    headerStrip_->installEventFilter(this);
    headerStrip_->hide();
    connect(table_, &TablePicture::currentCellMoved, this, &TruthTableWindow::showCurrentCell);
    // Takes the main window's current "Couleurs adaptées" state, then follows its changes through
    // the signal below.
    if (QAction *adapted = main_.item(QStringLiteral("CouleursAdaptees")))
        table_->setAdaptedColours(adapted->isChecked());
    connect(&main_, &MainWindow::adaptedColoursChanged, table_, &TablePicture::setAdaptedColours);
    defH_ = makeBar(Qt::Horizontal, "DefH", fondTable_);
    defV_ = makeBar(Qt::Vertical, "DefV", fondTable_);
    cache_ = makeCorner("cache", fondTable_);
    // Both bars drive one picture; moveTablePicture reads both values each time.
    connect(defH_, &QScrollBar::valueChanged, this, &TruthTableWindow::moveTablePicture);
    connect(defV_, &QScrollBar::valueChanged, this, &TruthTableWindow::moveTablePicture);

    fondFenequa_ = new QWidget(client_);
    fondFenequa_->setObjectName(QString::fromUtf8("FondFenéqua"));
    fondFenequa_->setAutoFillBackground(true);
    QPalette tip = fondFenequa_->palette();
    tip.setColor(QPalette::Window, equationsPaneColour());
    fondFenequa_->setPalette(tip);
    equationsClip_ = makeClip("VueFenéqua", fondFenequa_);
    equationsClip_->installEventFilter(this);
    fenequa_ = new EquationsPicture(equationsClip_);
    fenequa_->installEventFilter(this);
    // Filtering the backgrounds, the clips and the pictures lets eventFilter redirect a wheel turn
    // over any part of a pane.
    fondFenequa_->installEventFilter(this);
    fondTable_->installEventFilter(this);
    defequaH_ = makeBar(Qt::Horizontal, "DeféquaH", fondFenequa_);
    defequaV_ = makeBar(Qt::Vertical, "DeféquaV", fondFenequa_);
    cache2_ = makeCorner("Cache2", fondFenequa_);
    connect(defequaV_, &QScrollBar::valueChanged, this, &TruthTableWindow::moveEquationsPicture);
    connect(defequaH_, &QScrollBar::valueChanged, this, &TruthTableWindow::moveEquationsPicture);
    // Applied once with no equations yet, so that the pane and its bars have a geometry;
    // loadContent lays it out again.
    applyEquationsPane();
    printBox_ = new PrintBox(main_, *this, client_);
}

gvl::ExtraSpace TruthTableWindow::extraSpace() const
{
    // The client's pixel size multiplied by kTwipsPerPixel, truncated to int, is the space left
    // for the panes beyond their designed size.
    return gvl::extraSpace(static_cast<int>(client_->width() * kTwipsPerPixel),
                           static_cast<int>(client_->height() * kTwipsPerPixel));
}

// Table at the bars' values: moved up by whole rows, left by whole columns,
// its headers kept in place above the rows. The bars count as the pane's view
// has them, shown or not, even while the window itself is hidden.
void TruthTableWindow::moveTablePicture()
{
    const gvl::PaneView &v = tableView_;
    // The picture is shifted by whole units. For example, pictureLeft 120, bar value 3 and unit
    // 250 give left = 120 − 750 = −630 twips. A hidden bar counts as 0.
    const int left = v.pictureLeft - (v.horizontal.shown ? defH_->value() * v.horizontal.unit : 0);
    const int top = v.pictureTop - (v.vertical.shown ? defV_->value() * v.vertical.unit : 0);
    // The picture is at least as wide and tall as the view, less the margin it starts at, so a
    // small table still covers the pane.
    const int width = std::max(v.contentWidth, v.width) - v.pictureLeft;
    table_->setGeometry(twipsRect(left, top, width, std::max(v.contentHeight, v.height) - v.pictureTop));
    // The strip is needed only while the rows can scroll up under it and a table is shown.
    headerStrip_->setVisible(v.vertical.shown && table_->hasTable());
    if (headerStrip_->isVisibleTo(tableClip_)) {
        // Down to the line under the headers, which is two pixels thick.
        const QRect strip = twipsRect(left, v.pictureTop, width, v.fixedTop - v.pictureTop);
        headerStrip_->setGeometry(strip.adjusted(0, 0, 0, 2));
        // Raised so that it covers the rows scrolled under it.
        headerStrip_->raise();
    }
}

void TruthTableWindow::moveEquationsPicture()
{
    const gvl::PaneView &v = equationsView_;
    const int left = v.pictureLeft - (v.horizontal.shown ? defequaH_->value() * v.horizontal.unit : 0);
    const int top = v.pictureTop - (v.vertical.shown ? defequaV_->value() * v.vertical.unit : 0);
    // Unlike the table, the equations keep no fixed top and subtract no margin from their size.
    fenequa_->setGeometry(twipsRect(left, top, std::max(v.contentWidth, v.width), std::max(v.contentHeight, v.height)));
}

// ---------------------------------------------------------------- the table

const gvl::TruthTable &TruthTableWindow::table() const { return table_->table(); }
const gvl::TableLayout &TruthTableWindow::tableLayout() const { return table_->layout(); }
const gvl::EquationLayout &TruthTableWindow::equations() const { return fenequa_->equations(); }

void TruthTableWindow::loadContent()
{
    std::optional<WaitCursor> hourglass(std::in_place);
    // The table of the choice and its structural equations, as the core computes them.
    gvl::TableWindowContent content = gvl::tableWindowContent(circuit_, *engine_, choice_, false);
    const gvl::TableLayout l = gvl::tableLayout(content.table.tableInputCount, content.table.tableOutputColumns);
    // Sums for the previous table are dropped before the new table shows, so they are never joined
    // to its equations.
    forgetMinimalSums();
    table_->showTable(l, content.table);
    // With keepPlace false, a new table starts with both bars at 0.
    applyTablePane();
    // The wait cursor ends before a possible message box, so the box does not appear under it.
    hourglass.reset();
    if (content.workListFull)
        main_.dialogs().message(QString::fromUtf8(gvl::kWorkListFullMessage), QStringLiteral("GRAVELUNE"),
                                MessageButtons::Ok, MessageIcon::Warning);
    // The equations are laid out after the table pane; applyEquationsPane, at the end of
    // showEquationLines, sizes their pane.
    showEquationLines(std::move(content.equations));
}

void TruthTableWindow::clearTruthTable()
{
    // The search is cancelled first, so that its result cannot arrive for a table that is gone.
    forgetMinimalSums();
    table_->clearTable();
    fenequa_->clearEquations();
}

// The pane as the table, the equations pane and the window's size want it.
void TruthTableWindow::applyTablePane(bool keepPlace)
{
    const gvl::TableLayout &l = table_->layout();
    // Kept for toggleTablePane, which reads cacheShown from it.
    tableGeometry_ = gvl::tablePaneGeometry(l, equationsPaneShown_);
    tableView_ = gvl::tablePaneView(l, equationsPaneShown_, extraSpace());
    const gvl::PaneView &v = tableView_;
    fondTable_->setGeometry(twipsRect(v.left, v.top, v.width, v.height));
    tableClip_->setGeometry(twipsRect(0, 0, v.viewWidth, v.viewHeight));

    setUpBar(defH_, v.horizontal, keepPlace);
    defH_->setGeometry(twipsRect(v.horizontal.left, v.horizontal.top, v.horizontal.length, gvl::kPaneBarThickness));
    defH_->setVisible(v.horizontal.shown);
    setUpBar(defV_, v.vertical, keepPlace);
    // Page keys on the picture move by the visible rows, or by the whole table when it fits and
    // the bar is hidden.
    table_->setPageRows(v.vertical.shown ? v.vertical.pageStep : l.rowCount);
    defV_->setGeometry(twipsRect(v.vertical.left, v.vertical.top, gvl::kPaneBarThickness, v.vertical.length));
    defV_->setVisible(v.vertical.shown);
    cache_->setGeometry(twipsRect(v.vertical.left, v.horizontal.top, gvl::kPaneBarThickness, gvl::kPaneBarThickness));
    // The corner shows only while the table pane does, even when the view asks for it.
    cache_->setVisible(v.cornerShown && tablePaneShown_);
    moveTablePicture();
    // Raised last, so that neither the picture nor the header strip, raised in moveTablePicture,
    // covers the bars.
    defH_->raise();
    defV_->raise();
    cache_->raise();
}

// ---------------------------------------------------------------- the equations

std::vector<gvl::EquationLine> TruthTableWindow::structuralEquationLines()
{
    // The checks run again on the window's engine before the equations are read; their result is
    // not looked at here.
    gvl::runChecks(circuit_, *engine_);
    return gvl::equationLines(circuit_, *engine_, choice_);
}

std::vector<gvl::EquationLine> TruthTableWindow::currentEquationLines()
{
    std::vector<gvl::EquationLine> lines = structuralEquationLines();
    // With the simplified equations ticked, the lines come back complete with their sums, searched
    // on the spot if none are kept.
    if (minimalEquationsShown()) {
        if (!minimalLines_) {
            // Asked for before the window's own search ended (a print): searched
            // here, within the table's budget, in place of the window's search.
            const WaitCursor hourglass;
            minimalRunner_->cancel();
            // This search replaces the cancelled one, and its result is kept, so later calls and
            // showEquationLines reuse it.
            minimalLines_ = gvl::minimalEquationLinesWithin(table(), gvl::tableBudget());
            fenequa_->unsetCursor();
        }
        lines = gvl::withMinimalLines(lines, *minimalLines_);
    }
    return lines;
}

bool TruthTableWindow::minimalEquationsShown() const
{
    const QAction *a = item(QStringLiteral("EquaSimp"));
    // A missing item reads as unticked.
    return a && a->isChecked();
}

bool TruthTableWindow::minimalSumsRunning() const { return minimalRunner_ && minimalRunner_->running(); }

void TruthTableWindow::forgetMinimalSums()
{
    // Guarded because the runner and the picture may not exist yet; unsetCursor drops the busy
    // cursor that showEquationLines set.
    if (minimalRunner_)
        minimalRunner_->cancel();
    minimalLines_.reset();
    if (fenequa_)
        fenequa_->unsetCursor();
}

void TruthTableWindow::minimalSumsFound(const std::vector<gvl::EquationLine> &lines)
{
    // Kept even when the item is unticked, so that ticking it again shows the sums without a new
    // search.
    minimalLines_ = lines;
    fenequa_->unsetCursor();
    // Laid out again only if still wanted; showEquationLines then takes the branch that uses the
    // kept sums.
    if (minimalEquationsShown())
        showEquationLines(structuralEquationLines());
}

void TruthTableWindow::layoutEquations() { showEquationLines(structuralEquationLines()); }

void TruthTableWindow::showEquationLines(std::vector<gvl::EquationLine> structural)
{
    std::vector<gvl::EquationLine> lines;
    // Three cases: sums wanted but not found (placeholder lines and a search), sums wanted and
    // found (merged in), or no sums (structural lines alone).
    if (minimalEquationsShown() && !minimalLines_) {
        // The sums are searched off this thread; until they come, each light
        // line says that they are on their way.
        std::vector<gvl::EquationLine> working = structural;
        for (gvl::EquationLine &line : working)
            line.expression = kMinimalSumsWorking;
        lines = gvl::withMinimalLines(structural, working);
        // A search already running is not started again, for example when the lines are laid out
        // again during it.
        if (!minimalRunner_->running())
            minimalRunner_->start(table());
        fenequa_->setCursor(Qt::BusyCursor);
    } else if (minimalEquationsShown()) {
        lines = gvl::withMinimalLines(structural, *minimalLines_);
    } else {
        lines = std::move(structural);
    }
    const gvl::MeasureWidth measure = screenWidthMeasure(gvl::equationFont());
    gvl::EquationLayout layout = gvl::layoutEquations(lines, measure);
    // A line cut at the longest text kept says so under the lines, as wide as the narrow pane shows.
    if (gvl::someEquationCut(lines))
        gvl::appendEquationNotice(layout, gvl::kEquationTooLongMessage,
                                  gvl::EquationsPaneGeometry{}.paneWidth - gvl::kEquationsVBarThickness -
                                      2 * gvl::EquationStyle{}.startX,
                                  measure);
    // applyEquationsPane then fits the pane and its bars to the new layout.
    fenequa_->showEquations(layout);
    applyEquationsPane();
}

void TruthTableWindow::applyEquationsPane(bool keepPlace)
{
    const gvl::EquationLayout &e = fenequa_->equations();
    // The equations pane's geometry depends on whether the table pane shows.
    equationsGeometry_ = gvl::equationsPaneGeometry(e.equationLineTop, e.equationsWidth, tablePaneShown_);
    equationsView_ = gvl::equationsPaneView(e, gvl::EquationStyle{}.lineStep, tablePaneShown_, extraSpace());
    const gvl::PaneView &v = equationsView_;
    fondFenequa_->setGeometry(twipsRect(v.left, v.top, v.width, v.height));
    // Nothing of the lines is drawn over the bars.
    equationsClip_->setGeometry(twipsRect(0, 0, v.viewWidth, v.viewHeight));
    fenequa_->title()->move(twipsToPixels(v.titleLeft), twipsToPixels(gvl::kEquationsTitleTop));

    setUpBar(defequaV_, v.vertical, keepPlace);
    defequaV_->setGeometry(
        twipsRect(v.vertical.left, v.vertical.top, gvl::kEquationsVBarThickness, v.vertical.length));
    defequaV_->setVisible(v.vertical.shown);
    setUpBar(defequaH_, v.horizontal, keepPlace);
    defequaH_->setGeometry(
        twipsRect(v.horizontal.left, v.horizontal.top, v.horizontal.length, gvl::kPaneBarThickness));
    defequaH_->setVisible(v.horizontal.shown);
    cache2_->setGeometry(
        twipsRect(v.vertical.left, v.horizontal.top, gvl::kEquationsVBarThickness, gvl::kPaneBarThickness));
    cache2_->setVisible(v.cornerShown);
    moveEquationsPicture();
    defequaV_->raise();
    defequaH_->raise();
    cache2_->raise();
}

// ---------------------------------------------------------------- view commands

void TruthTableWindow::toggleEquationsPane()
{
    // The table pane's size depends on the equations pane, so the table is applied again.
    equationsPaneShown_ = !equationsPaneShown_;
    fondFenequa_->setVisible(equationsPaneShown_);
    applyTablePane();
}

void TruthTableWindow::toggleTablePane()
{
    tablePaneShown_ = !tablePaneShown_;
    fondTable_->setVisible(tablePaneShown_);
    // A hidden table gives the focus to the window, so the keys reach keyPressEvent and scroll the
    // equations.
    if (!tablePaneShown_ && table_->hasFocus())
        setFocus();
    if (tablePaneShown_) {
        main_.setStatus(statusText_);
        // The corner returns as tableGeometry_ last recorded it.
        cache_->setVisible(tableGeometry_.cacheShown);
    } else {
        cache_->hide();
        main_.setStatus(kOnlineHelp);
    }
    // With no display in the circuit, the table items keep the visibility set in the constructor.
    if (tableDisplayCount_ > 0)
        showTableMenuItems(tablePaneShown_);
    // The equations pane changes size with the table pane's visibility.
    applyEquationsPane();
}

void TruthTableWindow::showTableMenuItems(bool shown)
{
    // Everything is hidden first; only the offered tables are shown, with their text, so an item
    // for a display not offered stays hidden.
    for (int n = 1; n <= gvl::kMaxDisplays; ++n)
        item(QStringLiteral("TVAffich%1").arg(n))->setVisible(false);
    item(QStringLiteral("TVsort"))->setVisible(false);
    for (const gvl::TableChoiceItem &choice : choiceItems_) {
        QAction *a = item(choice.choice.displayTableMode ? QStringLiteral("TVAffich%1").arg(choice.choice.tableDisplayNumber)
                                                         : QStringLiteral("TVsort"));
        a->setText(QString::fromStdString(choice.text));
        a->setVisible(shown);
    }
    // The separator shows only when table items follow it.
    item(QStringLiteral("sep2"))->setVisible(shown && !choiceItems_.empty());
}

void TruthTableWindow::checkTableItem(const QString &name)
{
    for (int n = 1; n <= gvl::kMaxDisplays; ++n) {
        const QString other = QStringLiteral("TVAffich%1").arg(n);
        // At most one item ends up checked; a name that matches none unchecks them all.
        item(other)->setChecked(other == name);
    }
    item(QStringLiteral("TVsort"))->setChecked(name == QLatin1String("TVsort"));
}

void TruthTableWindow::switchTable(const gvl::TableChoice &choice, bool hidePane)
{
    std::optional<WaitCursor> hourglass(std::in_place);
    // For a display table the pane is hidden while it reloads, then shown again as tablePaneShown_
    // says.
    if (hidePane)
        fondTable_->hide();
    clearTruthTable();
    choice_ = choice;
    loadContent();
    fondTable_->setVisible(tablePaneShown_);
    hourglass.reset();
    statusText_ = QString::fromStdString(gvl::switchStatusText(choice_));
    main_.setStatus(statusText_);
    // An open Karnaugh window is refreshed to the new table.
    if (karnaugh_)
        karnaugh_->refresh();
}

void TruthTableWindow::showKarnaughMap()
{
    if (!karnaugh_) {
        // Created once and kept; later calls show and raise the same window, at least 760 by 520
        // pixels.
        karnaugh_ = new KarnaughWindow(*this, main_.dialogs(), this);
        karnaugh_->resize(karnaugh_->sizeHint().expandedTo(QSize(760, 520)));
    }
    karnaugh_->show();
    karnaugh_->raise();
    karnaugh_->activateWindow();
}

// False while no Karnaugh window exists.
bool TruthTableWindow::karnaughProductOfSums() const { return karnaugh_ && karnaugh_->productOfSums(); }

void TruthTableWindow::showDisplayTable(int displayNumber)
{
    checkTableItem(QStringLiteral("TVAffich%1").arg(displayNumber));
    // {true, n} is display n's table; showOutputsTable passes {false, 0} for the outputs.
    switchTable({true, displayNumber}, true);
}

void TruthTableWindow::showOutputsTable()
{
    checkTableItem(QStringLiteral("TVsort"));
    switchTable({false, 0}, false);
}

// ---------------------------------------------------------------- the window

void TruthTableWindow::activated()
{
    // The status line changes only while the table pane shows; otherwise the menus' help text
    // stays.
    if (tablePaneShown_)
        main_.setStatus(statusText_);
    // The keys go to the table's current cell, or scroll the equations when the table is hidden.
    if (tablePaneShown_ && table_->hasTable())
        table_->setFocus();
    else
        setFocus();
}

// The view follows the current cell: the bars move as little as they must to
// show it whole, its row under the headers.
void TruthTableWindow::showCurrentCell(gvl::TableCell cell)
{
    const gvl::PaneView &v = tableView_;
    // tableValueShowingRow gives the bar value that shows the row under the headers, changing the
    // current value as little as it must.
    if (v.vertical.shown)
        defV_->setValue(gvl::tableValueShowingRow(v, table_->layout(), defV_->value(), cell.row));
    // Without a horizontal bar, or with a zero unit, there is nothing to move; this also keeps the
    // divisions below from dividing by zero.
    if (!v.horizontal.shown || v.horizontal.unit <= 0)
        return;
    // The first column comes with the margin on its left.
    const QRect c = table_->cellTwips(cell.column, cell.row);
    const int start = cell.column == 0 ? 0 : v.pictureLeft + c.left();
    const int length = v.pictureLeft + c.left() + c.width() - start;
    const int unit = v.horizontal.unit;
    const int shownStart = start - defH_->value() * unit;
    // For the left edge the division rounds down. For the right edge it rounds up: unit 250,
    // viewWidth 3000, start 4100, length 600 and value 2 give shownStart 3600, and the value
    // becomes (1700 + 249) / 250 = 7, showing the cell from 2350 to 2950.
    if (shownStart < 0)
        defH_->setValue(start / unit);
    else if (shownStart + length > v.viewWidth)
        defH_->setValue((start + length - v.viewWidth + unit - 1) / unit);
}

void TruthTableWindow::returnToCircuit()
{
    main_.noteCloseRequested();
    // The circuit window is activated only if it still exists inside an MDI frame.
    if (CircuitWindow *w = main_.circuitWindow(tableCircuit_))
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            main_.mdiArea()->setActiveSubWindow(sub);
    main_.showToolBox();
    main_.setStatus(kOnlineHelp);
}

void TruthTableWindow::closeFromMenu()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
    main_.noteCloseRequested();
    main_.setStatus(kOnlineHelp);
}

void TruthTableWindow::closeEvent(QCloseEvent *event)
{
    // Every close is accepted, and the sum search is cancelled each time.
    event->accept();
    minimalRunner_->cancel();
    // closed is emitted once, even if close events repeat, so that the commands' onTableClosed
    // runs once per window.
    if (closed_)
        return;
    closed_ = true;
    if (karnaugh_)
        karnaugh_->close();
    emit closed(tableCircuit_);
}

void TruthTableWindow::keyPressEvent(QKeyEvent *event)
{
    // The keys scroll the table (the equations when the table is hidden):
    // the arrows by a row or a column, the page keys by a page, Home and End
    // to either end.
    const bool table = tablePaneShown_;
    // The keys act on the table pane's bars while it shows, and on the equations pane's bars
    // otherwise.
    QScrollBar *vertical = table ? defV_ : defequaV_;
    QScrollBar *horizontal = table ? defH_ : defequaH_;
    QScrollBar *bar = nullptr;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Down: bar = vertical; action = QAbstractSlider::SliderSingleStepAdd; break;
    case Qt::Key_Up: bar = vertical; action = QAbstractSlider::SliderSingleStepSub; break;
    case Qt::Key_PageDown: bar = vertical; action = QAbstractSlider::SliderPageStepAdd; break;
    case Qt::Key_PageUp: bar = vertical; action = QAbstractSlider::SliderPageStepSub; break;
    case Qt::Key_Home: bar = vertical; action = QAbstractSlider::SliderToMinimum; break;
    case Qt::Key_End: bar = vertical; action = QAbstractSlider::SliderToMaximum; break;
    case Qt::Key_Right: bar = horizontal; action = QAbstractSlider::SliderSingleStepAdd; break;
    case Qt::Key_Left: bar = horizontal; action = QAbstractSlider::SliderSingleStepSub; break;
    default: break;
    }
    // A key with no visible bar goes on to QWidget, so that a parent may handle it.
    if (bar && bar->isVisible()) {
        bar->triggerAction(action);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TruthTableWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The panes follow the window's size; the bars keep their place.
    if (watched == client_ && event->type() == QEvent::Resize) {
        // The row at the top stays there; the current row, if it was in
        // view, stays in view.
        const bool currentShown =
            gvl::tableRowsShown(tableView_, table_->layout(), defV_->value()).contains(table_->currentCell().row);
        // The rows shown were measured before this, with the old view and bar value; the pane is
        // applied afterwards, keeping its place.
        applyTablePane(true);
        if (currentShown)
            defV_->setValue(
                gvl::tableValueShowingRow(tableView_, table_->layout(), defV_->value(), table_->currentCell().row));
        applyEquationsPane(true);
        // Returning false lets client_ still receive its resize.
        return false;
    }
    // The wheel over a pane turns its vertical scroll bar, or its horizontal
    // one when only that one shows or Shift is held; the bar takes the turn
    // as it would over itself.
    if (event->type() == QEvent::Wheel) {
        const bool overTable =
            watched == table_ || watched == headerStrip_ || watched == fondTable_ || watched == tableClip_;
        const bool overEquations = watched == fenequa_ || watched == fondFenequa_ || watched == equationsClip_;
        if (overTable || overEquations) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            QScrollBar *vertical = overTable ? defV_ : defequaV_;
            QScrollBar *horizontal = overTable ? defH_ : defequaH_;
            // A turn is across when Shift is held or its horizontal part is the larger.
            const bool across = (wheel->modifiers() & Qt::ShiftModifier) ||
                                qAbs(wheel->angleDelta().x()) > qAbs(wheel->angleDelta().y());
            // With the vertical bar hidden, every turn goes to the horizontal bar.
            QScrollBar *bar = across || !vertical->isVisible() ? horizontal : vertical;
            if (bar->isVisible()) {
                // For an across turn, x and y are summed into x so that the horizontal bar takes
                // an ordinary wheel; Shift is removed, so the bar handles it like an unmodified
                // turn.
                QWheelEvent turn(wheel->position(), wheel->globalPosition(), wheel->pixelDelta(),
                                 across ? QPoint(wheel->angleDelta().y() + wheel->angleDelta().x(), 0)
                                        : wheel->angleDelta(),
                                 wheel->buttons(), wheel->modifiers() & ~Qt::ShiftModifier, wheel->phase(),
                                 wheel->inverted());
                QCoreApplication::sendEvent(bar, &turn);
                // The turn is consumed, so the picture under the pointer does not handle it as
                // well.
                return true;
            }
        }
    }
    // A click on the window's background only beeps.
    if (watched == client_ && event->type() == QEvent::MouseButtonPress) {
        // Only clicks on client_ itself are caught; the panes' children receive their own presses.
        main_.dialogs().beep();
        return true;
    }
    // While the print box is open a click on the table beside its rows only beeps.
    if (watched == table_ && event->type() == QEvent::MouseButtonPress && printBox_ && printBox_->printBoxOpen()) {
        const QPointF pos = static_cast<QMouseEvent *>(event)->position();
        // The pixel position is converted to twips for rowAt, which returns 0 outside the rows.
        if (table_->rowAt(static_cast<int>(pos.x() * kTwipsPerPixel), static_cast<int>(pos.y() * kTwipsPerPixel)) == 0) {
            main_.dialogs().beep();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace gvl::gui
