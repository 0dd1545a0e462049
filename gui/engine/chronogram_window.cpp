/*
 * Shows a chronogram in its own window, with a File menu for printing and exporting. setChronogram
 * stores the chronogram, title and marked step, then redraws. redraw renders the SVG at the size
 * of the scroll area's viewport into an SvgView, and the event filter redraws again whenever that
 * viewport is resized. The menu items stay disabled until a chronogram is set, and printing splits
 * the run into pages that chronogramSheet lays out.
 */
#include "engine/chronogram_window.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/accessible_names.h"
#include "app/dialogs.h"
#include "app/wait_cursor.h"
#include "engine/chronogram_export.h"
#include "truthtable/printing.h"
#include "truthtable/table_export.h"

namespace gvl::gui {

namespace {

const QString kEmptyText =
    QStringLiteral("Cliquez sur un interrupteur : le chronogramme suit le changement, étape par étape.");

// Copies the bytes exactly, by the string's size, so no terminator is relied on.
QByteArray bytesOf(const std::string &text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Worked example: at 600 dpi, natural is 6.25, so a 6000 by 4000 paint rect asks for a 960 by 640
// picture. If the SVG's default size is 960 by 600, the scale is min(6.25, 6.25, 6.67) = 6.25 and
// the target is 6000 by 3750.
ChronogramSheet chronogramSheet(const gvl::Chronogram &g, const std::string &title, int first, int last,
                                const QSizeF &area, double dotsPerInch)
{
    // The sheet's room in screen pixels, where the picture's texts have their screen size.
    const double natural = dotsPerInch / 96.0;
    // The -1 fills the slot where redraw puts the marked step, so a printed sheet has no step
    // shaded.
    gvl::ChronogramPicture picture{title, first, last, -1};
    picture.width = area.width() / natural;
    picture.height = area.height() / natural;
    ChronogramSheet sheet;
    sheet.svg = gvl::chronogramSvg(g, picture);
    const QSizeF size = QSvgRenderer(bytesOf(sheet.svg)).defaultSize();
    // Capping the scale at natural keeps the printed texts at their screen size; the other two
    // factors shrink a picture that would overflow the page.
    const double scale = std::min({natural, area.width() / size.width(), area.height() / size.height()});
    sheet.target = QRectF(0, 0, size.width() * scale, size.height() * scale);
    return sheet;
}

// The picture of the chronogram at its own size, or the hint before the first click.
class SvgView : public QWidget {
public:
    explicit SvgView(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ChronogrammeDessin"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    void setSvg(const std::string &svg)
    {
        renderer_.load(bytesOf(svg));
        // An empty SVG gives a 560 by 80 area for the hint. Otherwise the widget takes the
        // picture's own size, so a picture larger than the viewport brings the scroll bars.
        const QSize size = svg.empty() ? QSize(560, 80) : renderer_.defaultSize();
        setFixedSize(size);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Loading an empty string leaves the renderer invalid, and the hint text is drawn instead.
        if (renderer_.isValid())
            renderer_.render(&painter, QRectF(QPointF(0, 0), renderer_.defaultSize()));
        else
            painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignLeft | Qt::TextWordWrap, kEmptyText);
    }

private:
    QSvgRenderer renderer_;
};

ChronogramWindow::ChronogramWindow(QWidget *parent, Dialogs &dialogs) : QWidget(parent, Qt::Window), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("Chronogramme"));
    setWindowTitle(QStringLiteral("Chronogramme"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QMenuBar(this);
    QMenu *file = bar->addMenu(QStringLiteral("&Fichier"));
    print_ = file->addAction(QStringLiteral("Imprimer..."), this, [this] { print(); });
    print_->setObjectName(QStringLiteral("ChronoImprimer"));
    print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    svgItem_ = file->addAction(QStringLiteral("Exporter en SVG..."), this, [this] { exportSvg(); });
    svgItem_->setObjectName(QStringLiteral("ChronoSvg"));
    csvItem_ = file->addAction(QStringLiteral("Exporter en CSV..."), this, [this] { exportCsv(); });
    csvItem_->setObjectName(QStringLiteral("ChronoCsv"));
    vcdItem_ = file->addAction(QStringLiteral("Exporter en VCD..."), this, [this] { exportVcd(); });
    vcdItem_->setObjectName(QStringLiteral("ChronoVcd"));
    file->addSeparator();
    QAction *close = file->addAction(QStringLiteral("Fermer"), this, [this] { this->close(); });
    close->setObjectName(QStringLiteral("ChronoFermer"));
    layout->setMenuBar(bar);
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Base);
    view_ = new SvgView(scroll_);
    // The window starts with the hint, before any chronogram is set.
    view_->setSvg({});
    scroll_->setWidget(view_);
    // Resizes of the viewport are watched so the picture can be redrawn to fit the new room.
    scroll_->viewport()->installEventFilter(this);
    scroll_->setAccessibleName(QStringLiteral("Chronogramme"));
    layout->addWidget(scroll_);
    resize(720, 320);
    describeForScreenReaders(this, windowTitle(),
                             QStringLiteral("Les niveaux des entrées et des sorties, pas à pas, pendant le test."));
    // With no chronogram yet, this disables all four items.
    updateItems();
}

void ChronogramWindow::setChronogram(const gvl::Chronogram &g, const QString &title, int markedStep)
{
    chronogram_ = g;
    title_ = title;
    markedStep_ = markedStep;
    // ensureVisible at x = the view's width scrolls to the right end, where the latest steps are
    // drawn.
    redraw();
    // The step on the board stays in sight.
    if (markedStep >= 0)
        scroll_->ensureVisible(view_->width(), 0, 20, 0);
    updateItems();
}

void ChronogramWindow::redraw()
{
    // Before any chronogram is set there is nothing to draw, and the hint stays.
    if (!chronogram_)
        return;
    const QSize room = scroll_->viewport()->size();
    // Steps 0 to -1 ask for the whole run, here with the marked step shaded, drawn to the
    // viewport's size.
    gvl::ChronogramPicture picture{title_.toStdString(), 0, -1, markedStep_};
    picture.width = room.width();
    picture.height = room.height();
    svg_ = gvl::chronogramSvg(*chronogram_, picture);
    view_->setSvg(svg_);
}

bool ChronogramWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A picture that needs no more room than the window gives fills it; one
    // that needs more gets the scroll bars.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && chronogram_)
        redraw();
    return QWidget::eventFilter(watched, event);
}

void ChronogramWindow::updateItems()
{
    // All four items follow the same rule, so they are enabled or disabled together.
    for (QAction *a : {print_, svgItem_, csvItem_, vcdItem_})
        a->setEnabled(chronogram_.has_value());
}

bool ChronogramWindow::exportText(const QString &title, const QString &filter, const QString &suffix,
                                  const std::string &text)
{
    // When baseName_ is empty the suggested name is "chronogramme", so a CSV export offers
    // chronogramme.csv.
    const QString base = baseName_.isEmpty() ? QStringLiteral("chronogramme") : baseName_;
    return exportTextFile(dialogs_, title, filter, suffix, base + QLatin1Char('.') + suffix, text);
}

bool ChronogramWindow::exportSvg()
{
    // Each export returns false when there is no chronogram, without opening a dialog.
    if (!chronogram_)
        return false;
    // The file holds the whole run, without the shading of the step shown.
    return exportText(QStringLiteral("Exporter le chronogramme (SVG)"), QStringLiteral("Images SVG (*.svg)|*.svg"),
                      QStringLiteral("svg"), gvl::chronogramSvg(*chronogram_, {title_.toStdString()}));
}

bool ChronogramWindow::exportCsv()
{
    if (!chronogram_)
        return false;
    return exportText(QStringLiteral("Exporter le chronogramme (CSV)"), QStringLiteral("Tables (*.csv)|*.csv"),
                      QStringLiteral("csv"), gvl::chronogramCsv(*chronogram_));
}

bool ChronogramWindow::exportVcd()
{
    if (!chronogram_)
        return false;
    return exportText(QStringLiteral("Exporter le chronogramme (VCD)"),
                      QStringLiteral("Chronogrammes VCD (*.vcd)|*.vcd"), QStringLiteral("vcd"),
                      gvl::chronogramVcd(*chronogram_, title_.toStdString()));
}

bool ChronogramWindow::print()
{
    if (!chronogram_)
        return false;
    const QString base = baseName_.isEmpty() ? QStringLiteral("chronogramme") : baseName_;
    PrintDocument document(dialogs_, base + QStringLiteral(".pdf"));
    // The sheets are printed in landscape, which suits a chronogram that runs left to right.
    document.printer().setPageOrientation(QPageLayout::Landscape);
    {
        const WaitCursor hourglass;
        // chronogramPages gives first and last step pairs of at most kChronogramStepsPerSheet
        // steps each, and each pair becomes one page.
        for (const auto &[first, last] : gvl::chronogramPages(*chronogram_, kChronogramStepsPerSheet)) {
            QPainter *painter = document.newPage();
            // A null painter ends the loop, and finish still runs and decides the result.
            if (!painter)
                break;
            // The room passed is the paint rect in device pixels at the printer's resolution, with
            // that resolution, so chronogramSheet can size the picture.
            const ChronogramSheet sheet =
                chronogramSheet(*chronogram_, title_.toStdString(), first, last,
                                document.printer().pageLayout().paintRectPixels(document.printer().resolution()).size(),
                                document.printer().resolution());
            QSvgRenderer(bytesOf(sheet.svg)).render(painter, sheet.target);
        }
    }
    return document.finish();
}

}  // namespace gvl::gui
