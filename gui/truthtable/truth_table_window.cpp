#include "truthtable/truth_table_window.h"

#include <QAction>
#include <QCloseEvent>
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
#include "truthtable/minimal_sum.h"
#include "truthtable/minimal_sums_runner.h"
#include "truthtable/print_box.h"
#include "truthtable/screen_text.h"
#include "truthtable/scrolling.h"
#include "truthtable/table_equations.h"
#include "truthtable/table_export.h"
#include "truthtable/table_menu.h"
#include "truthtable/table_picture.h"

namespace gvl::gui {

namespace {

const QString kOnlineHelp = QStringLiteral("Aide en ligne : F1");

// Places of the panes in the window, twips.
constexpr int kEquationsPaneLeft = 8025;
constexpr int kPictureHeight = 8000;  // Table and fenéqua before any scrolling
constexpr int kBarThickness = 240;
constexpr int kEquationsVBarWidth = 255;  // DeféquaV reaches the right end of DeféquaH
constexpr int kTableHBarTop = kTablePaneHeight - kBarThickness;
constexpr int kEquationsHBarTop = 7830 - kBarThickness;
constexpr int kEquationsStartX = 135;
constexpr int kEquationsViewWidth = 3510;  // what DeféquaH leaves in view beside DeféquaV

QScrollBar *makeBar(Qt::Orientation o, const char *name, QWidget *parent)
{
    auto *bar = new QScrollBar(o, parent);
    bar->setObjectName(QString::fromUtf8(name));
    bar->setRange(0, 100);
    bar->setSingleStep(10);
    bar->setPageStep(25);
    bar->hide();
    return bar;
}

QWidget *makeCorner(const char *name, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromUtf8(name));
    w->setAutoFillBackground(true);
    w->setBackgroundRole(QPalette::Button);
    w->hide();
    return w;
}

void setBarAtZero(QScrollBar *bar)
{
    const QSignalBlocker block(bar);
    bar->setValue(0);
}

}  // namespace

TruthTableWindow::TruthTableWindow(MainWindow &main, gvl::Circuit &circuit, std::unique_ptr<gvl::Engine> engine,
                                   QWidget *parent)
    : QWidget(parent), main_(main), circuit_(circuit), engine_(std::move(engine)), tableCircuit_(circuit.index())
{
    setObjectName(QStringLiteral("TV"));
    setFocusPolicy(Qt::StrongFocus);
    buildMenus();
    buildPanes();

    // Loading: the outputs' table when the circuit has outputs, else display 1's.
    tableDisplayCount_ = std::clamp<int>(circuit.kind(gvl::Kind::Display).count, 0, gvl::kMaxDisplays);
    choice_ = gvl::openingTableChoice(circuit);
    statusText_ = QString::fromStdString(gvl::openingStatusText(circuit.outputCount, tableDisplayCount_));
    showTableMenuItems(true);
    checkTableItem(choice_.displayTableMode ? QStringLiteral("TVAffich1") : QStringLiteral("TVsort"));
    minimalRunner_ = new MinimalSumsRunner(this);
    connect(minimalRunner_, &MinimalSumsRunner::finished, this, &TruthTableWindow::minimalSumsFound);
    buildTruthTable();
    layoutEquations();
}

TruthTableWindow::~TruthTableWindow() = default;

// ---------------------------------------------------------------- building

QAction *TruthTableWindow::addItem(QMenu *menu, const QString &name, const QString &caption,
                                   const QKeySequence &shortcut)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        // The keys work while this window has the focus, not over the circuit windows.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    items_.insert(name, a);
    return a;
}

void TruthTableWindow::buildMenus()
{
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("TVMenus"));
    menuBar_->setNativeMenuBar(false);
    auto addMenu = [this](const char *name, const char *caption, int context) {
        QMenu *m = menuBar_->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromUtf8(name));
        m->menuAction()->setObjectName(QString::fromUtf8(name));
        items_.insert(QString::fromUtf8(name), m->menuAction());
        connect(m, &QMenu::aboutToShow, this, [this, context] {
            helpContext = context;
            main_.setStatus(kOnlineHelp);
        });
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
    connect(addItem(file, "Imprimer", "Imprimer", QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, this,
            [this] { printBox_->openBox(); });
    connect(addItem(file, "ExportCSV", QStringLiteral("Exporter la table (CSV)...")), &QAction::triggered, this,
            [this] { exportTableCsv(*this, main_.dialogs()); });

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
    connect(simple, &QAction::triggered, this, [this] {
        // Unticked, the search has nobody to show its sums to.
        if (!minimalEquationsShown())
            minimalRunner_->cancel();
        layoutEquations();
    });
    separator(view, "sep2");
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
    if (QAction *mainHelp = main_.item(QStringLiteral("Aide"))) {
        contents->setEnabled(mainHelp->isEnabled());
        connect(contents, &QAction::triggered, mainHelp, &QAction::trigger);
    }
    connect(addItem(help, "About", "A propos de Gravelune"), &QAction::triggered, this, [this] {
        AboutWindow about(&main_);
        about.exec();
    });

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
    static_cast<QVBoxLayout *>(QWidget::layout())->addWidget(client_);
    client_->setMinimumSize(twipsToPixels(kEquationsPaneLeft + 3795 + 120), twipsToPixels(kTablePaneTop + kTablePaneHeight + 120));

    fondTable_ = new QWidget(client_);
    fondTable_->setObjectName(QStringLiteral("FondTable"));
    fondTable_->setAutoFillBackground(true);
    QPalette white = fondTable_->palette();
    white.setColor(QPalette::Window, Qt::white);
    fondTable_->setPalette(white);
    fondTable_->setGeometry(twipsRect(kTablePaneLeft, kTablePaneTop, kTablePaneNarrowWidth, kTablePaneHeight));
    table_ = new TablePicture(fondTable_);
    table_->installEventFilter(this);
    table_->setGeometry(twipsRect(0, 0, kTablePaneNarrowWidth, kPictureHeight));
    defH_ = makeBar(Qt::Horizontal, "DefH", fondTable_);
    defV_ = makeBar(Qt::Vertical, "DefV", fondTable_);
    cache_ = makeCorner("cache", fondTable_);
    connect(defH_, &QScrollBar::valueChanged, this, [this](int v) {
        const gvl::ScrolledSpan s = gvl::tableHScroll(tableGeometry_.tableHScrollRange, v);
        table_->setGeometry(twipsToPixels(s.start), table_->y(), twipsToPixels(s.length), table_->height());
    });
    connect(defV_, &QScrollBar::valueChanged, this, [this](int v) {
        const gvl::ScrolledSpan s = gvl::tableVScroll(tableGeometry_.tableVScrollRange, v);
        table_->setGeometry(table_->x(), twipsToPixels(s.start), table_->width(), twipsToPixels(s.length));
    });

    fondFenequa_ = new QWidget(client_);
    fondFenequa_->setObjectName(QString::fromUtf8("FondFenéqua"));
    fondFenequa_->setAutoFillBackground(true);
    QPalette tip = fondFenequa_->palette();
    tip.setColor(QPalette::Window, equationsPaneColour());
    fondFenequa_->setPalette(tip);
    fenequa_ = new EquationsPicture(fondFenequa_);
    fenequa_->installEventFilter(this);
    fondFenequa_->installEventFilter(this);
    fondTable_->installEventFilter(this);
    defequaH_ = makeBar(Qt::Horizontal, "DeféquaH", fondFenequa_);
    defequaV_ = makeBar(Qt::Vertical, "DeféquaV", fondFenequa_);
    cache2_ = makeCorner("Cache2", fondFenequa_);
    connect(defequaV_, &QScrollBar::valueChanged, this, [this](int v) {
        const gvl::ScrolledSpan s = gvl::equationsVScroll(equationsGeometry_.equationsVScrollRange, v);
        fenequa_->setGeometry(fenequa_->x(), twipsToPixels(s.start), fenequa_->width(), twipsToPixels(s.length));
    });
    connect(defequaH_, &QScrollBar::valueChanged, this, [this](int v) {
        const gvl::ScrolledSpan s = gvl::equationsHScroll(equationsHRange_, v);
        fenequa_->setGeometry(twipsToPixels(s.start), fenequa_->y(), twipsToPixels(s.length), fenequa_->height());
    });
    applyEquationsPane();
    printBox_ = new PrintBox(main_, *this, client_);
}

// ---------------------------------------------------------------- the table

const gvl::TruthTable &TruthTableWindow::table() const { return table_->table(); }
const gvl::TableLayout &TruthTableWindow::tableLayout() const { return table_->layout(); }
const gvl::EquationLayout &TruthTableWindow::equations() const { return fenequa_->equations(); }

void TruthTableWindow::buildTruthTable()
{
    std::optional<WaitCursor> hourglass(std::in_place);
    // Every computation starts from the sources as the checks mark them.
    gvl::runChecks(circuit_, *engine_);
    const gvl::TruthTable t = gvl::computeTruthTable(circuit_, *engine_, choice_);
    const gvl::TableLayout l = gvl::tableLayout(t.tableInputCount, t.tableOutputColumns);
    forgetMinimalSums();
    table_->showTable(l, t);
    applyTablePane();
    hourglass.reset();
    if (t.workListFull)
        main_.dialogs().message(QString::fromUtf8(gvl::kWorkListFullMessage), QStringLiteral("GRAVELUNE"),
                                MessageButtons::Ok, MessageIcon::Warning);
}

void TruthTableWindow::clearTruthTable()
{
    forgetMinimalSums();
    table_->clearTable();
    fenequa_->clearEquations();
}

// The pane as the table and the equations pane want it; every bar shown or
// moved starts again at 0.
void TruthTableWindow::applyTablePane()
{
    const gvl::TableLayout &l = table_->layout();
    tableGeometry_ = gvl::tablePaneGeometry(l, equationsPaneShown_);
    const gvl::TablePaneGeometry &g = tableGeometry_;
    fondTable_->setGeometry(twipsRect(kTablePaneLeft, kTablePaneTop, g.paneWidth, kTablePaneHeight));
    table_->setGeometry(twipsRect(g.pictureLeft, g.pictureTop, g.paneWidth, kPictureHeight));

    setBarAtZero(defH_);
    defH_->setGeometry(twipsRect(0, kTableHBarTop, g.hBarWidth, kBarThickness));
    defH_->setVisible(g.hBarShown);
    setBarAtZero(defV_);
    defV_->setGeometry(twipsRect(g.vBarLeft, 0, kBarThickness, g.vBarHeight));
    defV_->setVisible(g.vBarShown);
    cache_->setGeometry(twipsRect(g.vBarLeft, kTableHBarTop, kBarThickness, kBarThickness));
    cache_->setVisible(g.cacheShown && tablePaneShown_);
    defH_->raise();
    defV_->raise();
    cache_->raise();
}

// ---------------------------------------------------------------- the equations

std::vector<gvl::EquationLine> TruthTableWindow::currentEquationLines()
{
    gvl::runChecks(circuit_, *engine_);
    std::vector<gvl::EquationLine> lines = gvl::equationLines(circuit_, *engine_, choice_);
    if (minimalEquationsShown()) {
        if (!minimalLines_) {
            // Asked for before the window's own search ended (a print): searched
            // here, within the table's budget, in place of the window's search.
            const WaitCursor hourglass;
            minimalRunner_->cancel();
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
    return a && a->isChecked();
}

bool TruthTableWindow::minimalSumsRunning() const { return minimalRunner_ && minimalRunner_->running(); }

void TruthTableWindow::forgetMinimalSums()
{
    if (minimalRunner_)
        minimalRunner_->cancel();
    minimalLines_.reset();
    if (fenequa_)
        fenequa_->unsetCursor();
}

void TruthTableWindow::minimalSumsFound(const std::vector<gvl::EquationLine> &lines)
{
    minimalLines_ = lines;
    fenequa_->unsetCursor();
    // The structural lines were laid out (and any cut said) already.
    if (minimalEquationsShown())
        layoutEquationLines(gvl::someEquationCut(lines));
}

void TruthTableWindow::layoutEquations() { layoutEquationLines(true); }

void TruthTableWindow::layoutEquationLines(bool sayIfCut)
{
    std::vector<gvl::EquationLine> lines;
    if (minimalEquationsShown() && !minimalLines_) {
        // The sums are searched off this thread; until they come, each light
        // line says that they are on their way.
        gvl::runChecks(circuit_, *engine_);
        const std::vector<gvl::EquationLine> structural = gvl::equationLines(circuit_, *engine_, choice_);
        std::vector<gvl::EquationLine> working = structural;
        for (gvl::EquationLine &line : working)
            line.expression = kMinimalSumsWorking;
        lines = gvl::withMinimalLines(structural, working);
        if (!minimalRunner_->running())
            minimalRunner_->start(table());
        fenequa_->setCursor(Qt::BusyCursor);
    } else {
        lines = currentEquationLines();
    }
    fenequa_->showEquations(gvl::layoutEquations(lines, screenWidthMeasure(gvl::equationFont())));
    applyEquationsPane();
    if (sayIfCut && gvl::someEquationCut(lines))
        main_.dialogs().message(QString::fromUtf8(gvl::kEquationTooLongMessage), QStringLiteral("GRAVELUNE"),
                                MessageButtons::Ok, MessageIcon::Warning);
}

void TruthTableWindow::applyEquationsPane()
{
    const gvl::EquationLayout &e = fenequa_->equations();
    equationsGeometry_ = gvl::equationsPaneGeometry(e.equationLineTop, e.equationsWidth, tablePaneShown_);
    const gvl::EquationsPaneGeometry &g = equationsGeometry_;
    // The horizontal bar brings the end of the longest line into view, with
    // the margin the lines start with.
    equationsHRange_ = std::max(0, e.equationsWidth + kEquationsStartX - kEquationsViewWidth);

    fondFenequa_->setGeometry(twipsRect(g.paneLeft, kEquationsPaneTop, g.paneWidth, kEquationsPaneHeight));
    fenequa_->setGeometry(twipsRect(g.pictureLeft, 0, g.pictureWidth, kPictureHeight));
    fenequa_->title()->move(twipsToPixels(g.titleLeft), twipsToPixels(kEquationsTitleTop));

    setBarAtZero(defequaV_);
    defequaV_->setGeometry(twipsRect(g.vBarLeft, 0, kEquationsVBarWidth, g.vBarHeight));
    defequaV_->setVisible(g.vBarShown);
    setBarAtZero(defequaH_);
    defequaH_->setGeometry(twipsRect(0, kEquationsHBarTop, g.hBarWidth, kBarThickness));
    defequaH_->setVisible(g.hBarShown);
    cache2_->setGeometry(twipsRect(g.vBarLeft, kEquationsHBarTop, kEquationsVBarWidth, kBarThickness));
    cache2_->setVisible(g.cacheShown);
    defequaV_->raise();
    defequaH_->raise();
    cache2_->raise();
}

// ---------------------------------------------------------------- view commands

void TruthTableWindow::toggleEquationsPane()
{
    equationsPaneShown_ = !equationsPaneShown_;
    fondFenequa_->setVisible(equationsPaneShown_);
    applyTablePane();
}

void TruthTableWindow::toggleTablePane()
{
    tablePaneShown_ = !tablePaneShown_;
    fondTable_->setVisible(tablePaneShown_);
    if (tablePaneShown_) {
        main_.setStatus(statusText_);
        cache_->setVisible(tableGeometry_.cacheShown);
    } else {
        cache_->hide();
        main_.setStatus(kOnlineHelp);
    }
    if (tableDisplayCount_ > 0)
        showTableMenuItems(tablePaneShown_);
    applyEquationsPane();
}

void TruthTableWindow::showTableMenuItems(bool shown)
{
    const gvl::TableMenuItems menu = gvl::tableMenuItems(circuit_.outputCount, tableDisplayCount_);
    for (int n = 1; n <= gvl::kMaxDisplays; ++n)
        item(QStringLiteral("TVAffich%1").arg(n))->setVisible(shown && menu.tvAffichVisible[n - 1]);
    item(QStringLiteral("TVsort"))->setVisible(shown && menu.tvSortVisible);
    item(QStringLiteral("sep2"))->setVisible(shown && menu.sep2Visible);
}

void TruthTableWindow::checkTableItem(const QString &name)
{
    for (int n = 1; n <= gvl::kMaxDisplays; ++n) {
        const QString other = QStringLiteral("TVAffich%1").arg(n);
        item(other)->setChecked(other == name);
    }
    item(QStringLiteral("TVsort"))->setChecked(name == QLatin1String("TVsort"));
}

void TruthTableWindow::switchTable(const gvl::TableChoice &choice, bool hidePane)
{
    std::optional<WaitCursor> hourglass(std::in_place);
    if (hidePane)
        fondTable_->hide();
    clearTruthTable();
    choice_ = choice;
    buildTruthTable();
    layoutEquations();
    fondTable_->setVisible(tablePaneShown_);
    hourglass.reset();
    statusText_ = QString::fromStdString(gvl::switchStatusText(choice_));
    main_.setStatus(statusText_);
}

void TruthTableWindow::showDisplayTable(int displayNumber)
{
    checkTableItem(QStringLiteral("TVAffich%1").arg(displayNumber));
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
    if (tablePaneShown_)
        main_.setStatus(statusText_);
    setFocus();
}

void TruthTableWindow::returnToCircuit()
{
    main_.noteCloseRequested();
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
    event->accept();
    minimalRunner_->cancel();
    if (closed_)
        return;
    closed_ = true;
    emit closed(tableCircuit_);
}

bool TruthTableWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel over a pane turns its vertical scroll bar, or its horizontal
    // one when only that one shows or Shift is held; the bar takes the turn
    // as it would over itself.
    if (event->type() == QEvent::Wheel) {
        const bool overTable = watched == table_ || watched == fondTable_;
        const bool overEquations = watched == fenequa_ || watched == fondFenequa_;
        if (overTable || overEquations) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            QScrollBar *vertical = overTable ? defV_ : defequaV_;
            QScrollBar *horizontal = overTable ? defH_ : defequaH_;
            const bool across = (wheel->modifiers() & Qt::ShiftModifier) ||
                                qAbs(wheel->angleDelta().x()) > qAbs(wheel->angleDelta().y());
            QScrollBar *bar = across || !vertical->isVisible() ? horizontal : vertical;
            if (bar->isVisible()) {
                QWheelEvent turn(wheel->position(), wheel->globalPosition(), wheel->pixelDelta(),
                                 across ? QPoint(wheel->angleDelta().y() + wheel->angleDelta().x(), 0)
                                        : wheel->angleDelta(),
                                 wheel->buttons(), wheel->modifiers() & ~Qt::ShiftModifier, wheel->phase(),
                                 wheel->inverted());
                QCoreApplication::sendEvent(bar, &turn);
                return true;
            }
        }
    }
    // A click on the window's background only beeps.
    if (watched == client_ && event->type() == QEvent::MouseButtonPress) {
        main_.dialogs().beep();
        return true;
    }
    // While the print box is open a click on the table beside its rows only beeps.
    if (watched == table_ && event->type() == QEvent::MouseButtonPress && printBox_ && printBox_->printBoxOpen()) {
        const QPointF pos = static_cast<QMouseEvent *>(event)->position();
        if (table_->rowAt(static_cast<int>(pos.x() * kTwipsPerPixel), static_cast<int>(pos.y() * kTwipsPerPixel)) == 0) {
            main_.dialogs().beep();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace gvl::gui
