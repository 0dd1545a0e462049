// Help commands of the main window: the contents, a topic by context number,
// the what's-this mode and the F1 key.

#include "app/help.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QGraphicsView>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QToolBar>

#include "app/help_viewer.h"
#include "app/images.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "board/picture_item.h"
#include "truthtable/truth_table_window.h"

namespace gvl::gui {

namespace {
// The pointer over every element that answers a what's-this click, and the
// pointer over the active window itself.
constexpr int kWhatsThisPointer = 8;
constexpr int kWhatsThisWindowPointer = 9;
constexpr int kWhatsThisTopic = 49;
}  // namespace

HelpViewer *MainWindow::helpViewer()
{
    if (!help_)
        help_ = new HelpViewer(this);
    return help_;
}

void MainWindow::showHelpContents() { helpViewer()->showContents(); }

void MainWindow::showHelpTopic(int context) { helpViewer()->showTopic(context); }

void MainWindow::enterWhatsThisMode()
{
    whatsThisMode_ = true;
    const QCursor mark = Images::pointer(kWhatsThisPointer);
    toolbar1_->setCursor(mark);
    if (childWindowCount_ == 0)
        return;
    toolbar2_->setCursor(mark);
    CircuitWindow *w = activeCircuitWindow();
    if (!w)
        return;
    const QCursor windowMark = Images::pointer(kWhatsThisWindowPointer);
    w->setCursor(windowMark);
    w->board()->viewport()->setCursor(windowMark);
    for (PictureItem *image : w->scene()->partImages())
        image->setCursor(mark);
    for (int i = 1; i <= w->circuit().inputCount; ++i)
        if (PictureItem *sw = w->switchImage(i))
            sw->setCursor(mark);
}

int MainWindow::focusedHelpContext() const
{
    if (QMdiSubWindow *sub = currentChild()) {
        if (auto *w = qobject_cast<CircuitWindow *>(sub->widget()))
            return w->helpContext;
        if (auto *tv = qobject_cast<TruthTableWindow *>(sub->widget()))
            return tv->helpContext;
    }
    return helpContext_;
}

namespace {

// Hears F1 on an open menu: the window's own key never fires while a menu holds the keyboard.
class MenuHelpKey : public QObject {
public:
    MenuHelpKey(QMenu *menu, MainWindow &window, std::function<int()> context)
        : QObject(menu), window_(window), context_(std::move(context))
    {
        menu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1)
            return false;
        const int context = context_();
        // The menu closes, as any command of it would close it.
        for (QWidget *popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
            popup->close();
        if (auto *menu = qobject_cast<QMenu *>(watched); menu && menu->isVisible())
            menu->close();
        window_.showHelpTopic(context);
        return true;
    }

private:
    MainWindow &window_;
    std::function<int()> context_;
};

}  // namespace

void MainWindow::watchMenuForHelp(QMenu *menu, std::function<int()> context)
{
    new MenuHelpKey(menu, *this, std::move(context));
}

bool MainWindow::toolbarAsksForHelp(const QString &key)
{
    static const QHash<QString, int> topics = {
        {QStringLiteral("Nouveau"), 37}, {QStringLiteral("Ouvrir"), 38},   {QStringLiteral("Enregistrer"), 39},
        {QStringLiteral("Imprimer"), 40}, {QStringLiteral("Lancer"), 41},  {QStringLiteral("Fin"), 41},
        {QStringLiteral("Outils"), 42},  {QStringLiteral("Annuler"), 43}, {QStringLiteral("TV"), 44},
        {QStringLiteral("AffichES"), 45}, {QStringLiteral("Titre"), 46},   {QStringLiteral("Sonde"), 47},
        {QStringLiteral("Quitter"), 48}, {QStringLiteral("Questceque"), kWhatsThisTopic},
    };
    if (!whatsThisMode_)
        return false;
    whatsThisMode_ = false;
    showHelpTopic(topics.value(key));
    restoreDefaultPointers();
    return true;
}

void MainWindow::startWhatsThisFromToolbar()
{
    enterWhatsThisMode();
    if (childWindowCount_ > 0)
        if (CircuitWindow *w = activeCircuitWindow())
            w->helpContext = kWhatsThisTopic;
}

void installHelp(MainWindow &window)
{
    QObject::connect(window.item(QStringLiteral("Aide")), &QAction::triggered, &window,
                     [&window] { window.showHelpContents(); });
    QObject::connect(window.item(QStringLiteral("Questce")), &QAction::triggered, &window, [&window] {
        window.enterWhatsThisMode();
    });
    // F1 on an open menu of the main window: the menu's topic, which its opening made the window's.
    for (const char *name : {"mnuFile", "mnuEdit", "mnuView", "Exécution", "mnuWindow", "mnuHelp"})
        if (QMenu *menu = window.item(QString::fromUtf8(name))->menu())
            window.watchMenuForHelp(menu, [&window] { return window.helpContext(); });
    // F1 opens the topic of the focused window; 0 is the contents.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, &window,
                     [&window] { window.showHelpTopic(window.focusedHelpContext()); });
}

}  // namespace gvl::gui
