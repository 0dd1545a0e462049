// Help commands of the main window: the contents, a topic by context number,
// the what's-this mode and the F1 key.

#include "app/help.h"

#include <QAction>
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
    const QCursor mark = Images::pointer(kWhatsThisPointer);
    toolbar1_->setCursor(mark);
    if (childWindowCount == 0)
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
    if (QMdiSubWindow *sub = currentChild())
        if (auto *w = qobject_cast<CircuitWindow *>(sub->widget()))
            return w->helpContext;
    return helpContext_;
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
    if (!whatsThisMode)
        return false;
    whatsThisMode = false;
    showHelpTopic(topics.value(key));
    restoreDefaultPointers();
    return true;
}

void MainWindow::startWhatsThisFromToolbar()
{
    whatsThisMode = true;
    enterWhatsThisMode();
    if (childWindowCount > 0)
        if (CircuitWindow *w = activeCircuitWindow())
            w->helpContext = kWhatsThisTopic;
}

void installHelp(MainWindow &window)
{
    for (const char *name : {"Aide", "Questce", "Toolbar1:21"})
        window.commandReady(QString::fromUtf8(name));
    QObject::connect(window.item(QStringLiteral("Aide")), &QAction::triggered, &window,
                     [&window] { window.showHelpContents(); });
    QObject::connect(window.item(QStringLiteral("Questce")), &QAction::triggered, &window, [&window] {
        window.whatsThisMode = true;
        window.enterWhatsThisMode();
    });
    // F1 opens the topic of the focused window; 0 is the contents.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, &window,
                     [&window] { window.showHelpTopic(window.focusedHelpContext()); });
}

}  // namespace gvl::gui
