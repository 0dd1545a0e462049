#pragma once
// The Karnaugh map window of a truth-table window ("Affichage ▸ Tableau de
// Karnaugh"): the map of one output (or segment) chosen in a list, drawn as
// the core draws it (karnaugh_drawing.h), with a switch between the groups
// of the minimal sum of products and those of the minimal product of sums,
// and a button that saves the figure as an SVG file. It follows the table
// the truth-table window shows. Above 6 inputs, or below 2, it shows
// instead of a map the sentence that says a map is drawn for 2 to 6 inputs.
//
// The maps are computed on the interface thread: the exact groups of a
// column of 6 inputs take well under a millisecond (bench/minimal_bench.cpp).

#include <QString>
#include <QSvgRenderer>
#include <QWidget>

#include <string>

#include "truthtable/karnaugh_map.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace gvl::gui {

class Dialogs;
class TruthTableWindow;

// The figure, as large as the widget allows, its proportions kept.
class KarnaughView : public QWidget {
    Q_OBJECT
public:
    explicit KarnaughView(QWidget *parent = nullptr);
    void setFigure(const std::string &svg);
    void clearFigure();
    bool hasFigure() const { return renderer_.isValid(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer renderer_;
};

class KarnaughWindow : public QWidget {
    Q_OBJECT
public:
    KarnaughWindow(TruthTableWindow &window, Dialogs &dialogs, QWidget *parent);

    // Takes the table the truth-table window shows now (its list of outputs
    // or segments), keeping the chosen one when it is still there.
    void refresh();
    // Shows the map of the chosen column as the switch says.
    void showMap();
    // "Enregistrer en SVG...": false when the user cancelled or the save failed.
    bool saveSvg();

    bool productOfSums() const;
    const gvl::KarnaughMap &map() const { return map_; }
    std::string svg() const { return svg_; }
    QComboBox *outputList() const { return outputs_; }
    QRadioButton *sumButton() const { return sum_; }
    QRadioButton *productButton() const { return product_; }
    QLabel *message() const { return message_; }
    KarnaughView *view() const { return view_; }
    QPushButton *saveButton() const { return save_; }

private:
    TruthTableWindow &window_;
    Dialogs &dialogs_;
    gvl::KarnaughMap map_;
    std::string svg_;
    QComboBox *outputs_ = nullptr;
    QRadioButton *sum_ = nullptr;
    QRadioButton *product_ = nullptr;
    QPushButton *save_ = nullptr;
    QLabel *message_ = nullptr;
    KarnaughView *view_ = nullptr;
};

}  // namespace gvl::gui
