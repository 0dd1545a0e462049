// The submenu "Zoom" of the main window's "&Affichage" menu.

#include <QMenu>

#include "app/main_window.h"
#include "board/circuit_window.h"

namespace gvl::gui {

void MainWindow::buildZoomMenu(QMenu *view)
{
    addSeparator(view, "mnuaffichbar4");
    QMenu *zoom = view->addMenu(QStringLiteral("Zoom"));
    zoom->setObjectName(QStringLiteral("mnuZoom"));
    zoom->menuAction()->setObjectName(QStringLiteral("mnuZoom"));
    // Registered so that item("mnuZoom") finds the submenu as it finds other menu items; the menu
    // and its action carry the same name.
    items_.insert(QStringLiteral("mnuZoom"), zoom->menuAction());

    // Wraps a board action in a slot that looks up the active circuit window each time it fires,
    // so the zoom always acts on the board in front, and does nothing when no circuit window is
    // active.
    auto onBoard = [this](void (*act)(BoardWidget &)) {
        return [this, act] {
            if (CircuitWindow *w = activeCircuitWindow())
                act(*w->board());
        };
    };
    QAction *in = addItem(zoom, "ZoomAvant", "Zoom avant");
    // Zoom in answers both Ctrl+Plus and Ctrl+=.
    in->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(in, &QAction::triggered, this, onBoard([](BoardWidget &b) { b.zoomIn(); }));
    QAction *out = addItem(zoom, "ZoomArriere", QStringLiteral("Zoom arrière"));
    out->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    connect(out, &QAction::triggered, this, onBoard([](BoardWidget &b) { b.zoomOut(); }));
    // The 100 % size sets the zoom factor straight to 1.0, whatever steps zoomIn or zoomOut took
    // before.
    connect(addItem(zoom, "ZoomNormal", QStringLiteral("Taille réelle (100 %)"), QKeySequence(Qt::CTRL | Qt::Key_0)),
            &QAction::triggered, this, onBoard([](BoardWidget &b) { b.setZoom(1.0); }));
    QAction *fit = addItem(zoom, "ZoomAjuste", QStringLiteral("Ajuster à la fenêtre"));
    fit->setCheckable(true);
    connect(fit, &QAction::triggered, this, onBoard([](BoardWidget &b) { b.setFitToWindow(true); }));
    // The check mark is that of the window active when the menu opens.
    connect(zoom, &QMenu::aboutToShow, this, [this, fit] {
        CircuitWindow *w = activeCircuitWindow();
        // Left unchecked when no circuit window is active.
        fit->setChecked(w && w->board()->fitsWindow());
    });
}

}  // namespace gvl::gui
