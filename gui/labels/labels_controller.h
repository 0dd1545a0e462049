#pragma once
// The names and the title of the circuits: the rename box opened by a
// double-click on an input or output name, the view command "Entrées /
// Sorties" (F8, toolbar "AffichES") that shows or hides every name, and the
// command "Titre du circuit" (toolbar "Titre", or a double-click on the
// title) with its font dialog and title box.

#include <QObject>
#include <QPointer>

#include "app/dialogs.h"

namespace gvl::gui {

class CircuitWindow;
class EditBox;
class MainWindow;
class TitleItem;

// The labels' pieces of one circuit window.
class WindowLabels : public QObject {
    Q_OBJECT
public:
    explicit WindowLabels(CircuitWindow &window);

    EditBox *renameBox = nullptr;  // "BoiteNewname", on the circuit window
    EditBox *titleBox = nullptr;   // "Entrertitre", on the board
    TitleItem *title = nullptr;    // "Titlecircuit", on the board
    FontChoice chosenFont;         // the font chosen for the title being entered
};

// The labels' pieces of a circuit window (made when it is first activated), or null.
WindowLabels *labelsOf(const CircuitWindow &window);

class LabelsController : public QObject {
    Q_OBJECT
public:
    explicit LabelsController(MainWindow &window);

    // "ES" and "AffichES": hides the names when they are shown, else shows them.
    void toggleNames();

    // A double-click on the name of input (or output) `number`.
    void openRenameBox(CircuitWindow &window, bool output, int number);
    void acceptRename(CircuitWindow &window);
    void closeRenameBox(CircuitWindow &window);

    // "Titre du circuit": the font dialog, then the title box.
    void editTitle(CircuitWindow &window);
    void acceptTitle(CircuitWindow &window);
    void closeTitleBox(CircuitWindow &window);

    // The title of a circuit read from a file, drawn on its board.
    void drawTitle(CircuitWindow &window);

    // The number of the input or output being renamed.
    int renameIndex = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowLabels *attach(CircuitWindow *window);
    // Where the rename box and the title box of a window go, and the shown
    // ones put there again after the board zoomed, scrolled or was resized.
    QPoint renameBoxPlace(const CircuitWindow &window) const;
    QPoint titleBoxPlace(const CircuitWindow &window) const;
    void placeBoxes(CircuitWindow &window);
    void onActivated(int circuitIndex);
    void onDoubleClick(CircuitWindow &window, QPointF twips);
    // The six menus of the main window, disabled while a box is shown.
    void setMenusEnabled(bool enabled);
    bool toolbarShown() const;
    void refuse(const std::string &why);

    MainWindow &window_;
};

}  // namespace gvl::gui
