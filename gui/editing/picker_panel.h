#pragma once
// The two pickers that open over the board of a circuit window: "Menuchips"
// (integrated circuits, adders, decoder) and "menuliaison" (Vcc and ground).
// Each is a small panel of picture buttons, hidden until chosen in the tool box.

#include <QFrame>

class QToolButton;

namespace gvl::gui {

class KeyNavigation;

struct PickerButton {
    const char *name;     // the button's name ("CommandEt3" ...)
    const char *tooltip;
    int toolCode;         // the tool it chooses
    int picture;          // the part's picture in ImaList, drawn small on the button
};

struct PickerLayout {
    const char *name;     // "Menuchips", "menuliaison"
    int left, top;        // twips in the circuit window
    int width, height;    // twips
    const PickerButton *buttons;
    int buttonCount;
};

// The integrated-circuit picker and the Vcc/ground picker.
const PickerLayout &menuchipsLayout();
const PickerLayout &menuliaisonLayout();

class PickerPanel : public QFrame {
    Q_OBJECT
public:
    PickerPanel(const PickerLayout &layout, QWidget *parent);

    // The button of a name ("CommandEt3" ...), or null.
    QToolButton *button(const QString &name) const;
    QList<QToolButton *> buttons() const { return buttons_; }
    // The first button takes the focus: the arrows and Enter choose from there.
    void focusFirstButton();

signals:
    // A picker button was clicked: the tool code it chooses.
    void toolChosen(int toolCode);

private:
    QList<QToolButton *> buttons_;
    KeyNavigation *keys_ = nullptr;
};

}  // namespace gvl::gui
