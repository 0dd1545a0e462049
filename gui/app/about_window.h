#pragma once
// The about window "A propos de Gravelune": the program's name, version, what
// it is for and its licence. It is modal over the whole program.

#include <QDialog>

namespace gvl::gui {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);

    // The texts shown, in their order.
    static QString programName();
    static QString versionText();
    static QString description();
    static QString licence();
};

}  // namespace gvl::gui
