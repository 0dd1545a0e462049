#pragma once
// The print box ImpTVEquaBD of a truth-table window: a panel at the window's
// top left, hidden until the window's "Imprimer", in which the user ticks the
// truth table (TVCheck), the logic equations (Equacheck), the whole lab
// sheet (FicheCheck) and the Karnaugh maps (KarnaughCheck) to print. While it is open the window's three menus are
// disabled.

#include <QFrame>
#include <QHash>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;

namespace gvl::gui {

class MainWindow;
class TruthTableWindow;

class PrintBox : public QFrame {
    Q_OBJECT
public:
    PrintBox(MainWindow &main, TruthTableWindow &window, QWidget *parent);

    bool printBoxOpen() const { return open_; }
    // Opening: the printer's name in Nomimprimante, the box shown, the menus off.
    void openBox();
    // Annuler or the close picture.
    void cancelBox();
    // Imprimok: a beep when nothing is ticked; else the box closes and the
    // table, then the equations, are printed as ticked.
    void confirmBox();
    // OK greyed while nothing is ticked, the Karnaugh maps while the table
    // has none, each saying why in its tooltip (the core's print box state).
    void offerChoices();
    QPushButton *okButton() const { return imprimok_; }

    QCheckBox *tableCheck() const { return tvCheck_; }
    QCheckBox *equationsCheck() const { return equaCheck_; }
    // "Fiche complète": the lab sheet, after the table and the equations.
    QCheckBox *sheetCheck() const { return ficheCheck_; }
    // "Tableaux de Karnaugh": the maps of the table's outputs, last.
    QCheckBox *karnaughCheck() const { return karnaughCheck_; }
    QLabel *printerName() const { return nomImprimante_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeBox();
    void setMenusEnabled(bool enabled);

    MainWindow &main_;
    TruthTableWindow &window_;
    bool open_ = false;
    QHash<QAction *, bool> menuStates_;  // the menus' items as they were before the box opened
    QLabel *nomImprimante_ = nullptr;
    QLabel *image4_ = nullptr;
    QCheckBox *tvCheck_ = nullptr;
    QCheckBox *equaCheck_ = nullptr;
    QCheckBox *ficheCheck_ = nullptr;
    QCheckBox *karnaughCheck_ = nullptr;
    QPushButton *imprimok_ = nullptr;
    QPushButton *annuler_ = nullptr;
};

}  // namespace gvl::gui
