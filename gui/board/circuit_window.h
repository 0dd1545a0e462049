#pragma once
// The circuit window "Plaque": a child of the main window whose whole client
// area is the board "Fond", a view of the circuit's board scene.

#include <QGraphicsView>
#include <QVector>
#include <QWidget>

#include <functional>

namespace gvl {
class Circuit;
}

class QGraphicsLineItem;
class QGraphicsRectItem;

namespace gvl::gui {

class BoardScene;
class PickerPanel;
class PictureItem;

// The board picture box "Fond": fills its window and shows the scene at a
// zoom factor (1: 15 twips per pixel), with scroll bars when the zoomed board
// is larger than the window. Every mouse position it reports is in twips.
class BoardWidget : public QGraphicsView {
    Q_OBJECT
public:
    explicit BoardWidget(BoardScene *scene, QWidget *parent = nullptr);
    // Places the board inside its window, in twips at a zoom of 1: a
    // negative top hides the board's top edge, a positive left leaves room
    // on its left.
    void placeAt(int leftTwips, int topTwips);
    int leftTwips() const { return leftTwips_; }
    int topTwips() const { return topTwips_; }

    double zoom() const { return zoom_; }
    // In fit-to-window mode the zoom follows the window's size so that the
    // board shows whole.
    bool fitsWindow() const { return fit_; }
    // A zoom factor of its own (kept within 50 % .. 400 %) ends fit-to-window mode.
    void setZoom(double zoom);
    void setFitToWindow(bool fit);
    void zoomIn();
    void zoomOut();

signals:
    void boardPressed(QPointF twips, Qt::MouseButton button);
    void boardMoved(QPointF twips);
    void boardReleased(QPointF twips, Qt::MouseButton button);
    void zoomChanged(double zoom);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Shows the scene at a factor, keeping the board point under a viewport point in place.
    void applyZoom(double zoom, QPoint anchor);
    void fit();

    int leftTwips_ = 0;
    int topTwips_ = 0;
    double zoom_ = 1.0;
    bool fit_ = false;
    int wheelAngle_ = 0;  // Ctrl + wheel turns not yet a whole step
};

class CircuitWindow : public QWidget {
    Q_OBJECT
public:
    // Size of the window when it is created, in twips.
    static constexpr int kWidthTwips = 11500;
    static constexpr int kHeightTwips = 8100;

    CircuitWindow(gvl::Circuit &circuit, QWidget *parent = nullptr);
    ~CircuitWindow() override;

    int windowCircuit() const { return windowCircuit_; }
    gvl::Circuit &circuit() const { return circuit_; }
    BoardScene *scene() const { return scene_; }
    BoardWidget *board() const { return board_; }

    // Window set-up steps of a new or opened circuit.
    void drawInputSwitches();
    void setSwitchesForEditing();

    // Input switch i (1-based) and its parts.
    PictureItem *switchImage(int i) const;
    QGraphicsLineItem *switchLine(int i) const;
    PictureItem *switchButton(int i) const;

    // Asked before the window closes, whatever closes it; false keeps it open.
    std::function<bool()> closeGuard;

    // The two flags of the rename box: a new name is entered for an input, for an output.
    bool renamingInput = false;
    bool renamingOutput = false;

    // The two pickers over the board: integrated circuits, Vcc and ground.
    PickerPanel *menuchips() const { return menuchips_; }
    PickerPanel *menuliaison() const { return menuliaison_; }
    void hidePickers();

    // True while the rename box or the title box is shown: the tool box and
    // the board then answer with a beep.
    std::function<bool()> editBoxShown;
    // The window's help context, given to F1.
    int helpContext = 0;

    // The keyboard's cursor hole (core holes, from 0) and its frame on the
    // board, shown while the board has the focus (editing/board_keys.cpp).
    int cursorCol = 0;
    int cursorRow = 1;
    QGraphicsRectItem *cursorFrame = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int windowCircuit_;
    gvl::Circuit &circuit_;
    BoardScene *scene_;
    BoardWidget *board_;
    QVector<PictureItem *> switches_;
    QVector<QGraphicsLineItem *> switchLines_;
    QVector<PictureItem *> switchButtons_;
    PickerPanel *menuchips_ = nullptr;
    PickerPanel *menuliaison_ = nullptr;
};

}  // namespace gvl::gui
