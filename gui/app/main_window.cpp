#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QStyle>
#include <QGraphicsItem>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <utility>

#include "app/commands.h"
#include "app/dialogs.h"
#include "app/images.h"
#include "app/platform/display_mode.h"
#include "app/platform/taskbar.h"
#include "app/splash.h"
#include "board/board_scene.h"
#include "board/circuit_window.h"
#include "engine/engine.h"

namespace gvl::gui {

namespace {

// Sizes of the tool box's pictures: the usual one, and the least it shrinks to.
constexpr int kToolBoxIcon = 24;
constexpr int kToolBoxSmallestIcon = 16;

const QString kOnlineHelp = QStringLiteral("Aide en ligne : F1");

// The main toolbar: index, key, tooltip, picture (an empty key is a separator).
struct ToolbarButton {
    int index;
    const char *key;
    const char *tooltip;
    int picture;
};
const ToolbarButton kToolbar1[] = {
    {1, "Nouveau", "Nouveau circuit", 1},
    {2, "Ouvrir", "Ouvrir un circuit", 2},
    {3, "Enregistrer", "Enregistrer le circuit", 3},
    {4, "", "", 0},
    {5, "Imprimer", "Imprimer", 4},
    {6, "", "", 0},
    {7, "Lancer", "Lancer", 5},
    {8, "Fin", "Fin", 6},
    {9, "", "", 0},
    {10, "Outils", "Boîte à outils", 7},
    {11, "Annuler", "Annuler", 8},
    {12, "", "", 0},
    {13, "TV", "Table de Vérité", 9},
    {14, "AffichES", "Noms Entrées/sorties", 12},
    {15, "Titre", "Titre du circuit", 13},
    {16, "", "", 0},
    {17, "Sonde", "Mesure", 14},
    {18, "", "", 0},
    {19, "Quitter", "Quitter", 10},
    {20, "", "", 0},
    {21, "Questceque", "Qu'est-ce que c'est?", 15},
};

// The tool box.
const ToolbarButton kToolbar2[] = {
    {1, "Porte ET", "Porte ET", 1},
    {2, "Porte Non ET", "Porte ET-NON", 2},
    {3, "Porte OU", "Porte OU", 3},
    {4, "Porte Non OU", "Porte OU-NON", 4},
    {5, "Porte OU Exclusif", "Porte OU EXCLUSIF", 5},
    {6, "Porte Non OU Exclusif", "Porte OU-NON EXCLUSIF", 6},
    {7, "Porte OUI", "Porte OUI", 7},
    {8, "Porte NON", "Porte NON", 8},
    {9, "", "", 0},
    {10, "CI", "Circuits intégrés", 12},
    {11, "", "", 0},
    {12, "Diode", "DEL", 9},
    {13, "Afficheur", "Afficheur 7 segments", 10},
    {14, "", "", 0},
    {15, "Connexion", "Connexion", 11},
    {16, "Vcc", "Vcc / Masse", 15},
    {17, "", "", 0},
    {18, "Effacer", "Effacer", 14},
};

QString toolbarName(int index) { return QStringLiteral("Toolbar1:%1").arg(index); }
QString toolBoxName(int index) { return QStringLiteral("Toolbar2:%1").arg(index); }

}  // namespace

MainWindow::MainWindow(Dialogs &dialogs, DisplayMode &displayMode, Taskbar &taskbar, QWidget *parent)
    : QMainWindow(parent), dialogs_(dialogs), displayMode_(displayMode), taskbar_(taskbar),
      testEngine_(std::make_unique<gvl::Engine>())
{
    Images::registerResources();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("GRAVELUNE"));
    setWindowIcon(QIcon(Images::path(QStringLiteral("app_icon"))));

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    mdi_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdi_);
    // The children lie one on another: a closed child leaves the activation
    // to the one that had it before.
    mdi_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        if (!sub || closingAll_)
            return;
        // The active child's caption shows in the main window's, as with a maximised child.
        setWindowTitle(QStringLiteral("GRAVELUNE - [%1]").arg(sub->windowTitle()));
        if (auto *w = qobject_cast<CircuitWindow *>(sub->widget()))
            onCircuitActivated(w);
    });
    // The window area writes captions of its own into the main window's as
    // maximised children gain and lose the focus (an older caption, or one
    // child's caption after another's): the caption of the active child is
    // put back at once.
    connect(this, &QWidget::windowTitleChanged, this, [this](const QString &caption) {
        if (puttingCaptionBack_ || closingAll_)
            return;
        QString wanted = QStringLiteral("GRAVELUNE");
        if (childWindowCount_ > 0) {
            QMdiSubWindow *sub = currentChild();
            if (!sub)
                return;
            wanted = QStringLiteral("GRAVELUNE - [%1]").arg(sub->windowTitle());
        }
        if (caption != wanted) {
            puttingCaptionBack_ = true;
            setWindowTitle(wanted);
            puttingCaptionBack_ = false;
        }
    });

    buildMenus();
    buildMainToolbar();
    buildToolBox();
    buildToolsMenu(item(QStringLiteral("mnuTools"))->menu());
    buildStatusBar();
    buildTimers();
    installCommands(*this);
}

bool MainWindow::testRunning() const { return testEngine_->testRunning; }

MainWindow::~MainWindow()
{
    // One order of destruction: every circuit window goes before the circuit
    // it shows, and the circuits go with the workspace_ after this body. A
    // window closed a moment ago is no longer in the area's list but still
    // waits for its deferred delete among the area's children: it goes too.
    closingAll_ = true;
    const QList<QMdiSubWindow *> frames = mdi_->findChildren<QMdiSubWindow *>();
    const QList<QPointer<QMdiSubWindow>> alive(frames.begin(), frames.end());
    for (const QPointer<QMdiSubWindow> &frame : alive)
        delete frame.data();  // null when it went with a frame deleted before it
}

// ---------------------------------------------------------------- building

QAction *MainWindow::addItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    items_.insert(name, a);
    return a;
}

QAction *MainWindow::addSeparator(QMenu *menu, const QString &name)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(name);
    items_.insert(name, a);
    return a;
}

void MainWindow::buildMenus()
{
    struct MenuDef {
        const char *name;
        const char *caption;
    };
    auto addMenu = [this](const char *name, const char *caption) {
        QMenu *m = menuBar()->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromUtf8(name));
        m->menuAction()->setObjectName(QString::fromUtf8(name));
        items_.insert(QString::fromUtf8(name), m->menuAction());
        const QString menuName = QString::fromUtf8(name);
        connect(m, &QMenu::aboutToShow, this, [this, menuName] { onMenuTitle(menuName); });
        return m;
    };

    QMenu *file = addMenu("mnuFile", "&Fichier");
    connect(addItem(file, "Nouveau", "Nouveau", QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered, this,
            &MainWindow::newCircuit);
    addItem(file, "Ouvrir", "Ouvrir", QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(addItem(file, "Fermer", "Fermer", QKeySequence(Qt::CTRL | Qt::Key_F)), &QAction::triggered, this,
            &MainWindow::closeActiveCircuit);
    addSeparator(file, "mnuFileBar1");
    addItem(file, "Enregistre", "Enregistrer", QKeySequence(Qt::CTRL | Qt::Key_S));
    addItem(file, "Enregistresous", "Enregistrer sous...");
    addSeparator(file, "mnuFileBar2");
    addItem(file, "Config", "Configuration de l'impression");
    addItem(file, "mnuFilePrint", "Imprimer...", QKeySequence(Qt::CTRL | Qt::Key_P));
    addSeparator(file, "mnuFileBar4");
    connect(addItem(file, "Quitte", "Quitter", QKeySequence(Qt::CTRL | Qt::Key_Q)), &QAction::triggered, this,
            &MainWindow::quitFromMenu);

    QMenu *edit = addMenu("mnuEdit", "&Edition");
    addItem(edit, "Annulation", "Annuler", QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Redo walks the edit history forward again (see EditingController::onRedo).
    QAction *redo = addItem(edit, "Retablir", QStringLiteral("Rétablir"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redo->setEnabled(false);
    addSeparator(edit, "mnuEditBar1");
    addItem(edit, "Effac", "Effacer", QKeySequence(Qt::CTRL | Qt::Key_E));

    QMenu *view = addMenu("mnuView", "&Affichage");
    addItem(view, "tableV", QStringLiteral("Table de vérite"), QKeySequence(Qt::Key_F7));
    QAction *es = addItem(view, "ES", QStringLiteral("Entrées / Sorties"), QKeySequence(Qt::Key_F8));
    es->setCheckable(true);
    addSeparator(view, "mnuaffichbar1");
    QAction *bar = addItem(view, "mnuViewToolbar", "Barre d'outils", QKeySequence(Qt::Key_F2));
    bar->setCheckable(true);
    bar->setChecked(true);
    connect(bar, &QAction::triggered, this, &MainWindow::toggleMainToolbar);
    QAction *bout = addItem(view, "Bout", QStringLiteral("Boîte à outils"), QKeySequence(Qt::Key_F3));
    bout->setCheckable(true);
    connect(bout, &QAction::triggered, this, [this, bout] {
        // The check mark was inverted by the click: checked now means "show".
        if (bout->isChecked())
            showToolBox();
        else
            hideToolBox();
    });
    addSeparator(view, "mnuaffichbar2");
    addItem(view, "AffichTitre", "Titre du circuit");
    addSeparator(view, "mnuaffichbar3");
    addItem(view, "Oscillowiew", "Oscillloscope", QKeySequence(Qt::Key_F9));
    buildZoomMenu(view);
    // Colours that readers with the common colour-vision deficiencies tell apart.
    QAction *adapted = addItem(view, "CouleursAdaptees", QStringLiteral("Couleurs adaptées"));
    adapted->setCheckable(true);
    connect(adapted, &QAction::toggled, this, &MainWindow::adaptedColoursChanged);

    // Filled once the tool box is built, with its buttons' names.
    addMenu("mnuTools", "&Outils");

    QMenu *test = addMenu("Exécution", "&Test");
    addItem(test, "Exec", "Lancer", QKeySequence(Qt::Key_F5));
    addItem(test, "Fin", "Fin", QKeySequence(Qt::Key_F6));
    // A switch change a gate delay at a time (engine/step_mode.h).
    addSeparator(test, "mnuTestBar1");
    addItem(test, "PasAPas", QStringLiteral("Pas à pas"))->setCheckable(true);
    addItem(test, "EtapeSuivante", QStringLiteral("Étape suivante"), QKeySequence(Qt::Key_F10));
    addItem(test, "JusquaLaFin", QStringLiteral("Jusqu'à la fin"));
    addItem(test, "Chronogramme", QStringLiteral("Chronogramme"));

    QMenu *window = addMenu("mnuWindow", "Fe&nêtre");
    connect(window, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);

    QMenu *help = addMenu("mnuHelp", "&?");
    addItem(help, "Aide", "Sommaire de l'aide de GRAVELUNE");
    addItem(help, "Questce", "Qu'est ce que c'est ?");
}

void MainWindow::buildMainToolbar()
{
    toolbar1_ = addToolBar(QStringLiteral("Barre d'outils"));
    toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar1_->setMovable(false);
    toolbar1_->setIconSize(QSize(16, 16));
    toolbar1_->toggleViewAction()->setEnabled(false);
    for (const ToolbarButton &b : kToolbar1) {
        QAction *a = nullptr;
        if (!*b.key) {
            a = toolbar1_->addSeparator();
        } else {
            a = toolbar1_->addAction(Images::icon(ImageList::imlIcons, b.picture), QString::fromUtf8(b.tooltip));
            a->setToolTip(QString::fromUtf8(b.tooltip));
            a->setData(QString::fromUtf8(b.key));
            const QString key = QString::fromUtf8(b.key);
            connect(a, &QAction::triggered, this, [this, key] { onToolbarButton(key); });
            if (key == QLatin1String("AffichES") || key == QLatin1String("Sonde"))
                a->setCheckable(true);  // the on/off (mixed) state
        }
        a->setObjectName(toolbarName(b.index));
        items_.insert(toolbarName(b.index), a);
    }
}

void MainWindow::buildToolBox()
{
    boutils_ = new QDockWidget(QStringLiteral("Outils"), this);
    boutils_->setObjectName(QStringLiteral("Boutils"));
    boutils_->setFeatures(QDockWidget::NoDockWidgetFeatures);
    toolbar2_ = new QToolBar(boutils_);
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    toolbar2_->setOrientation(Qt::Vertical);
    toolbar2_->setIconSize(QSize(kToolBoxIcon, kToolBoxIcon));
    for (const ToolbarButton &b : kToolbar2) {
        QAction *a = nullptr;
        if (!*b.key) {
            a = toolbar2_->addSeparator();
        } else {
            a = toolbar2_->addAction(Images::icon(ImageList::Icoutils, b.picture), QString::fromUtf8(b.tooltip));
            a->setToolTip(QString::fromUtf8(b.tooltip));
            a->setData(QString::fromUtf8(b.key));
            a->setCheckable(true);
        }
        a->setObjectName(toolBoxName(b.index));
        items_.insert(toolBoxName(b.index), a);
    }
    boutils_->setWidget(toolbar2_);
    // The small close picture at the top left of the tool box hides it like the menu item.
    auto *titleBar = new QWidget(boutils_);
    auto *titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(2, 2, 2, 2);
    auto *close = new QToolButton(titleBar);
    close->setObjectName(QStringLiteral("Fermeoutils"));
    close->setAutoRaise(true);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setIconSize(QSize(10, 10));
    close->setToolTip(QStringLiteral("Fermer la boîte à outils"));
    connect(close, &QToolButton::clicked, this, &MainWindow::hideToolBox);
    titleLayout->addWidget(close);
    titleLayout->addStretch(1);
    boutils_->setTitleBarWidget(titleBar);
    addDockWidget(Qt::RightDockWidgetArea, boutils_);
    nameToolbarButtons();
    toolbar2_->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == toolbar2_ && event->type() == QEvent::Resize)
        fitToolBox();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::fitToolBox()
{
    // The tool box keeps its 24-pixel pictures while its one column of
    // buttons fits the height it is given. In a shorter main window (a screen
    // shown at twice its scale) the pictures shrink, down to 16 pixels, so
    // that every button stays in view.
    const int room = toolbar2_->height();
    if (room == toolBoxRoom_)
        return;
    toolBoxRoom_ = room;
    int size = kToolBoxIcon;
    toolbar2_->setIconSize(QSize(size, size));
    while (size > kToolBoxSmallestIcon && toolbar2_->sizeHint().height() > room) {
        --size;
        toolbar2_->setIconSize(QSize(size, size));
    }
}

void MainWindow::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    statusPanel_ = new QLabel(this);
    statusPanel_->setObjectName(QStringLiteral("sbStatusBar:1"));
    statusBar()->addWidget(statusPanel_, 1);
}

void MainWindow::buildTimers()
{
    auto make = [this](const char *name, int ms) {
        auto *t = new QTimer(this);
        t->setObjectName(QString::fromUtf8(name));
        t->setInterval(ms);
        return t;
    };
    minuterie1_ = make("Minuterie1", 1000);
    minuterie2_ = make("Minuterie2", 1000);
    minuterie3_ = make("Minuterie3", 2000);

    // The end of the start: the splash closes and the toolbar wakes up. The
    // timer keeps ticking; later ticks only re-enable the toolbar.
    connect(minuterie3_, &QTimer::timeout, this, [this] {
        if (splash_)
            splash_->close();
        toolbar1_->setEnabled(true);
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        const QStringList files = std::exchange(filesAfterStart_, {});
        for (const QString &path : files)
            emit fileOpenRequested(path);
    });
    connect(minuterie1_, &QTimer::timeout, this, [this] {
        minuterie1_->stop();
        item(toolbarName(19))->setIcon(Images::icon(ImageList::imlIcons, 10));
        minuterie2_->start();
    });
    connect(minuterie2_, &QTimer::timeout, this, [this] {
        minuterie2_->stop();
        close();
        QApplication::quit();
    });
}

void MainWindow::start()
{
    displayModeChanged_ = false;
    screenSizePx_ = displayMode_.measure();
    QScreen *screen = QGuiApplication::primaryScreen();
    QRect screenArea = screen ? screen->geometry() : QRect(QPoint(0, 0), screenSizePx_);
    if (needsDisplaySwitch(screenSizePx_)) {
        // The new mode reaches the screen's geometry only through a later
        // event: the window and the splash are sized from the mode itself.
        if (displayMode_.switchTo(800, 600))
            screenArea.setSize(QSize(800, 600) / (screen ? screen->devicePixelRatio() : 1.0));
        displayModeChanged_ = true;
    }
    taskbar_.hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    showStartCommands();
    childWindowCount_ = 0;
    circuitCounter_ = 0;
    // The window takes the screen, its frame and title bar inside it, so that
    // the caption (and the circuit's file named in it) can be read.
    show();
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    setGeometry(screenArea - frame);

    toolbar1_->setEnabled(false);
    splash_ = new Splash(this, screenArea);
    splash_->show();
    minuterie3_->start();
}

void MainWindow::openAfterStart(const QStringList &paths) { filesAfterStart_ = paths; }

// ---------------------------------------------------------------- status, tools

void MainWindow::setStatus(const QString &text) { statusPanel_->setText(text); }
QString MainWindow::status() const { return statusPanel_->text(); }

void MainWindow::releaseToolBoxButtons()
{
    for (int i = 1; i <= 18; ++i)
        if (QAction *a = item(toolBoxName(i)))
            a->setChecked(false);
}

void MainWindow::cancelCurrentTool()
{
    if (childWindowCount_ > 0) {
        restoreDefaultPointers();
        helpContext_ = 0;
        setStatus(kOnlineHelp);
    }
    editor_.state.currentTool = gvl::kToolNone;
    editor_.state.eraseMode = false;
    releaseToolBoxButtons();
    emit toolCancelled();
}

void MainWindow::restoreDefaultPointers()
{
    toolbar1_->unsetCursor();
    if (childWindowCount_ == 0)
        return;
    unsetCursor();
    toolbar2_->unsetCursor();
    if (CircuitWindow *w = activeCircuitWindow()) {
        w->unsetCursor();
        w->board()->viewport()->unsetCursor();
        for (QGraphicsItem *it : w->scene()->items())
            it->unsetCursor();
    }
}

void MainWindow::afterPartRemoved()
{
    CircuitWindow *w = activeCircuitWindow();
    if (w && !w->circuit().boardHasParts()) {
        item(QStringLiteral("Effac"))->setEnabled(false);
        item(toolBoxName(18))->setEnabled(false);
    }
    setStatus(kOnlineHelp);
    helpContext_ = 0;
}

void MainWindow::onMenuTitle(const QString &menuName)
{
    static const QHash<QString, int> contexts = {
        {QStringLiteral("mnuFile"), 15},   {QStringLiteral("mnuEdit"), 16},   {QStringLiteral("mnuView"), 17},
        {QStringLiteral("Exécution"), 18}, {QStringLiteral("mnuWindow"), 19}, {QStringLiteral("mnuHelp"), 20},
    };
    cancelCurrentTool();
    helpContext_ = contexts.value(menuName);
    if (menuName != QLatin1String("mnuView") && whatsThisMode_) {
        whatsThisMode_ = false;
        restoreDefaultPointers();
    }
    if (menuName == QLatin1String("mnuWindow"))
        windowMenuUsed_ = true;
    const bool keepsStatus = menuName == QLatin1String("mnuFile") || menuName == QLatin1String("mnuHelp");
    if (childWindowCount_ > 0 || !keepsStatus)
        setStatus(kOnlineHelp);
}

void MainWindow::fillWindowMenu()
{
    auto *menu = qobject_cast<QMenu *>(sender());
    if (!menu)
        return;
    menu->clear();
    const QList<QMdiSubWindow *> subs = mdi_->subWindowList(QMdiArea::CreationOrder);
    int n = 1;
    for (QMdiSubWindow *sub : subs) {
        QAction *a = menu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == mdi_->currentSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] { mdi_->setActiveSubWindow(sub); });
    }
}

// ---------------------------------------------------------------- toolbar

void MainWindow::onToolbarButton(const QString &key)
{
    // While the rename box or the title box is shown, the toolbar only beeps.
    if (CircuitWindow *w = childWindowCount_ > 0 ? activeCircuitWindow() : nullptr;
        w && w->editBoxShown && w->editBoxShown()) {
        dialogs_.beep();
        return;
    }
    cancelCurrentTool();
    if (toolbarAsksForHelp(key))
        return;
    if (key == QLatin1String("Nouveau"))
        newCircuit();
    else if (key == QLatin1String("Questceque"))
        startWhatsThisFromToolbar();
    else if (key == QLatin1String("Outils"))
        showToolBox();
    else if (key == QLatin1String("Quitter"))
        quitFromToolbar();
    else
        emit toolbarCommand(key);
}

void MainWindow::showToolBox()
{
    CircuitWindow *w = activeCircuitWindow();
    item(toolBoxName(18))->setEnabled(w && w->circuit().boardHasParts());
    boutils_->setVisible(true);
    item(toolbarName(10))->setEnabled(false);
    item(QStringLiteral("Bout"))->setChecked(true);
    if (w)
        w->board()->placeAt(0, w->board()->topTwips());
}

void MainWindow::hideToolBox()
{
    boutils_->setVisible(false);
    item(toolbarName(10))->setEnabled(true);
    item(QStringLiteral("Bout"))->setChecked(false);
    if (CircuitWindow *w = activeCircuitWindow())
        w->board()->placeAt(225, w->board()->topTwips());
}

void MainWindow::toggleMainToolbar()
{
    const bool visible = !toolbar1_->isVisible();
    toolbar1_->setVisible(visible);
    item(QStringLiteral("mnuViewToolbar"))->setChecked(visible);
    if (CircuitWindow *w = activeCircuitWindow())
        w->board()->placeAt(w->board()->leftTwips(), visible ? -300 : 0);
}

// ---------------------------------------------------------------- quitting

QMdiSubWindow *MainWindow::currentChild() const
{
    // The active window, even while another program has the focus; a window
    // already closed and waiting to be deleted is passed over.
    QMdiSubWindow *sub = mdi_->currentSubWindow();
    if (sub && sub->isVisible())
        return sub;
    for (QMdiSubWindow *s : mdi_->subWindowList())
        if (s->isVisible())
            return s;
    return nullptr;
}

bool MainWindow::closeAllForQuit()
{
    quitRequested_ = true;
    emit endTestRequested();
    saveCancelled_ = false;
    while (childWindowCount_ > 0) {
        const int before = childWindowCount_;
        if (QMdiSubWindow *sub = currentChild())
            sub->close();
        if (saveCancelled_ || childWindowCount_ == before)
            return false;
    }
    return true;
}

void MainWindow::quitFromMenu()
{
    if (!closeAllForQuit())
        return;
    close();
    QApplication::quit();
}

void MainWindow::quitFromToolbar()
{
    if (!closeAllForQuit())
        return;
    // The quit button changes for one second, comes back, and the program ends a second later.
    item(toolbarName(19))->setIcon(Images::icon(ImageList::imlIcons, 11));
    minuterie1_->start();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The remaining circuit windows close first, each asking whether to save.
    const QList<QMdiSubWindow *> subs = mdi_->subWindowList();
    for (QMdiSubWindow *sub : subs) {
        if (!sub->close()) {
            event->ignore();
            return;
        }
    }
    if (displayModeChanged_) {
        displayMode_.switchTo(screenSizePx_.width(), screenSizePx_.height());
        displayModeChanged_ = false;
    }
    taskbar_.show();
    event->accept();
}

}  // namespace gvl::gui
