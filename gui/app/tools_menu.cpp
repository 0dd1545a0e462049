// The menu "Outils" (every tool of the tool box, with its shortcut) and the
// accessible names of the toolbars' buttons, so that the program is used with
// the keyboard alone and read by a screen reader.

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

#include "app/focus_ring.h"
#include "app/main_window.h"
#include "editing/tool_shortcuts.h"

namespace gvl::gui {

namespace {

// What each tool-box button does, said to a screen reader.
struct ButtonDescription {
    int index;
    const char *description;
};
const ButtonDescription kToolDescriptions[] = {
    {1, "Prend une porte ET à placer sur la plaque"},
    {2, "Prend une porte ET-NON à placer sur la plaque"},
    {3, "Prend une porte OU à placer sur la plaque"},
    {4, "Prend une porte OU-NON à placer sur la plaque"},
    {5, "Prend une porte OU EXCLUSIF à placer sur la plaque"},
    {6, "Prend une porte OU-NON EXCLUSIF à placer sur la plaque"},
    {7, "Prend une porte OUI à placer sur la plaque"},
    {8, "Prend une porte NON à placer sur la plaque"},
    {10, "Ouvre le choix des circuits intégrés : flèches pour choisir, Entrée pour prendre"},
    {12, "Prend une DEL à placer sur la plaque"},
    {13, "Prend un afficheur 7 segments à placer sur la plaque"},
    {15, "Prend l'outil de connexion : premier trou, puis dernier trou"},
    {16, "Ouvre le choix entre Vcc et masse : flèches pour choisir, Entrée pour prendre"},
    {18, "Mode effacement : l'élément désigné ensuite est effacé"},
};

const char *shortcutOf(int index)
{
    for (const ToolShortcut &t : kToolShortcuts)
        if (t.index == index)
            return t.shortcut;
    return nullptr;
}

QString shortcutText(const char *portable)
{
    return QKeySequence(QString::fromLatin1(portable)).toString(QKeySequence::NativeText);
}

}  // namespace

void MainWindow::buildToolsMenu(QMenu *tools)
{
    for (const ToolShortcut &t : kToolShortcuts) {
        // Each tool under the name its button's tooltip gives it.
        QAction *button = item(QStringLiteral("Toolbar2:%1").arg(t.index));
        const QString name = QStringLiteral("Outil%1").arg(t.index);
        QAction *a = addItem(tools, name, button ? button->text() : QString::fromUtf8(t.key));
        a->setText(a->text() + QLatin1Char('\t') + shortcutText(t.shortcut));
        a->setData(QString::fromUtf8(t.key));
        // The key is held apart from the item, so that it still says why when
        // an exercise greys the item. "Effacer" has its key on
        // "Edition ▸ Effacer" already: shown here, held there.
        auto take = [this, key = QString::fromUtf8(t.key)] {
            // The tool box's own click handler takes it from here.
            if (!testRunning())
                emit toolbarCommand(QStringLiteral("Outil:") + key);
        };
        connect(a, &QAction::triggered, this, take);
        if (t.index != 18) {
            auto *keys = new QAction(this);
            keys->setObjectName(name + QStringLiteral("Touche"));
            keys->setShortcut(QKeySequence(QString::fromLatin1(t.shortcut)));
            addAction(keys);
            items_.insert(keys->objectName(), keys);
            connect(keys, &QAction::triggered, this, take);
        }
        if (t.index == 8 || t.index == 10 || t.index == 16)
            addSeparator(tools, QStringLiteral("mnuToolsBar%1").arg(t.index));
    }
}

void MainWindow::nameToolbarButtons()
{
    for (QToolBar *bar : {toolbar1_, toolbar2_}) {
        for (QAction *a : bar->actions()) {
            if (a->isSeparator())
                continue;
            const QString name = a->text();
            const int index = a->objectName().section(QLatin1Char(':'), 1).toInt();
            const bool toolBox = bar == toolbar2_;
            if (toolBox)
                if (const char *shortcut = shortcutOf(index))
                    a->setToolTip(QStringLiteral("%1 (%2)").arg(name, shortcutText(shortcut)));
            QWidget *button = bar->widgetForAction(a);
            if (!button)
                continue;
            button->setAccessibleName(name);
            if (toolBox)
                for (const ButtonDescription &d : kToolDescriptions)
                    if (d.index == index)
                        button->setAccessibleDescription(QString::fromUtf8(d.description));
            // Tab and the arrow keys reach every button of the tool box.
            button->setFocusPolicy(toolBox ? Qt::StrongFocus : Qt::TabFocus);
        }
    }
    // The keyboard's focus framed on the tool box, the pickers and every box.
    showFocusRings();
    toolbar2_->setAccessibleName(QStringLiteral("Boîte à outils"));
    toolbar1_->setAccessibleName(QStringLiteral("Barre d'outils"));
}

}  // namespace gvl::gui
