#pragma once
// The window "Chronogramme": the timing diagram of the last switch change of
// a test, step by step, as the core draws it (gvl::chronogramSvg) for the
// room the window gives it. Its menu prints it (landscape, forty steps to a
// sheet, each laid out for the sheet's width) and exports it as SVG, CSV or
// VCD through the careful save.

#include <QRectF>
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

// One printed sheet: steps first..last laid out for a printable area of
// `area` device pixels at `dotsPerInch`, and where the picture goes, from
// the area's top left. Its texts are printed at their screen size, smaller
// only when the sheet cannot hold the rows.
struct ChronogramSheet {
    std::string svg;
    QRectF target;
};
ChronogramSheet chronogramSheet(const gvl::Chronogram &g, const std::string &title, int first, int last,
                                const QSizeF &area, double dotsPerInch);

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
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool exportText(const QString &title, const QString &filter, const QString &suffix, const std::string &text);
    // Lays the picture out again for the room the scroll area gives it.
    void redraw();
    void updateItems();

    Dialogs &dialogs_;
    SvgView *view_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QAction *print_ = nullptr, *svgItem_ = nullptr, *csvItem_ = nullptr, *vcdItem_ = nullptr;
    std::optional<gvl::Chronogram> chronogram_;
    std::string svg_;
    QString title_;
    int markedStep_ = -1;
    QString baseName_;
};

}  // namespace gvl::gui
