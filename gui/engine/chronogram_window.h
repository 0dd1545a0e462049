#pragma once
// The window "Chronogramme": the timing diagram of the last switch change of
// a test, step by step, as the core draws it (gvl::chronogramSvg). Its menu
// prints it (landscape, forty steps to a sheet) and exports it as SVG, CSV
// or VCD through the careful save.

#include <QWidget>
#include <optional>
#include <string>

#include "engine/chronogram.h"

class QAction;
class QScrollArea;

namespace gvl::gui {

class Dialogs;
class SvgView;

// Steps on one printed sheet.
inline constexpr int kChronogramStepsPerSheet = 40;

class ChronogramWindow : public QWidget {
    Q_OBJECT
public:
    ChronogramWindow(QWidget *parent, Dialogs &dialogs);

    // What the window draws: the run's chronogram, the circuit's name for
    // its title line and the step the board shows.
    void setChronogram(const gvl::Chronogram &g, const QString &title, int markedStep);
    const std::optional<gvl::Chronogram> &chronogram() const { return chronogram_; }
    // The picture drawn (empty before the first click).
    const std::string &svg() const { return svg_; }
    // The name a file is offered under: the circuit's file name with the
    // export's suffix, "chronogramme.<suffix>" for a circuit never saved.
    void setBaseName(const QString &name) { baseName_ = name; }

    bool print();
    bool exportSvg();
    bool exportCsv();
    bool exportVcd();

private:
    bool exportText(const QString &title, const QString &filter, const QString &suffix, const std::string &text);
    void updateItems();

    Dialogs &dialogs_;
    SvgView *view_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QAction *print_ = nullptr, *svgItem_ = nullptr, *csvItem_ = nullptr, *vcdItem_ = nullptr;
    std::optional<gvl::Chronogram> chronogram_;
    std::string svg_;
    QString title_;
    QString baseName_;
};

}  // namespace gvl::gui
