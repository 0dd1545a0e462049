/*
 * Wraps Qt printing for the program: one long-lived QPrinter holds the set-up's choices, and each
 * PrintDocument copies them onto a fresh printer of its own. A PrintDocument begins at its first
 * newPage, asking for a PDF file name only when its output is PDF with no file, and records a
 * failure so that every later page is null and finish reports it once. Page drawing works either
 * in twips converted through the printer's resolution or in 96-dpi screen pixels scaled up. A
 * circuit window's picture is drawn from its board's scene rather than from the screen.
 */
#include "truthtable/printing.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QWidget>
#include <algorithm>

#include "app/dialogs.h"
#include "board/board_scene.h"
#include "board/circuit_window.h"
#include "truthtable/equations_picture.h"
#include "truthtable/table_layout.h"

namespace gvl::gui {

namespace {

constexpr double kTwipsPerInch = 1440;
// 1440 twips to the inch over 96 screen pixels to the inch gives the 15 below.
constexpr double kScreenDpi = 96;       // 15 twips to a screen pixel
constexpr double kTwipsPerScreenPixel = 15;
constexpr double kLeastMargin = 3;      // millimetres kept clear on every side of a sheet
constexpr int kOperatorTwips = 255;     // Opérateur pictures are 255 by 255

// For example, a 600-dpi printer has 600 / 1440 = 0.4167 device pixels per twip.
double devicePerTwip(const QPrinter &printer) { return printer.resolution() / kTwipsPerInch; }

// The printable area in device pixels.
QSizeF printableSize(const QPrinter &printer) { return printer.pageRect(QPrinter::DevicePixel).size(); }

// A picture is printed at its own size, smaller only when the printable area
// cannot hold it.
double fitScale(const QSizeF &size, const QPrinter &printer)
{
    const QSizeF area = printableSize(printer);
    // A picture with no area prints at scale 1, which also keeps the divisions below away from
    // zero.
    if (size.width() <= 0 || size.height() <= 0)
        return 1;
    // The scale never exceeds 1: a picture 12000 device pixels wide on an area 9000 wide gets
    // 0.75, unless the height needs less.
    return std::min({1.0, area.width() / size.width(), area.height() / size.height()});
}

}  // namespace

QPrinter &programPrinter()
{
    // A function-local static, built at first use and kept until the program ends.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

namespace {

std::function<bool()> &installedCheck()
{
    // Empty until setPrinterInstalledCheck installs a function.
    static std::function<bool()> check;
    return check;
}

bool setUpForFile(const QPrinter &setup)
{
    // A PDF set-up with no file name does not count as printing to a file.
    return setup.outputFormat() == QPrinter::PdfFormat && !setup.outputFileName().isEmpty();
}

const QString kErrorTitle = QStringLiteral("GRAVELUNE - Erreur");

}  // namespace

bool printerInstalled()
{
    // An installed check overrides the system query.
    if (installedCheck())
        return installedCheck()();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void setPrinterInstalledCheck(std::function<bool()> check) { installedCheck() = std::move(check); }

QString printDestination()
{
    const QPrinter &setup = programPrinter();
    // The order matters: a file chosen in the set-up wins over any printer, and a printer over the
    // PDF named at print time.
    if (setUpForFile(setup))
        return setup.outputFileName();
    if (printerInstalled())
        return setup.printerName().isEmpty() ? QPrinterInfo::defaultPrinterName() : setup.printerName();
    return QString::fromUtf8(kPdfAskedAtPrint);
}

QString printFailedMessage(const QString &destination, bool toFile)
{
    if (toFile)
        return QStringLiteral("L'impression n'a pas pu se faire : le fichier « %1 » ne peut pas être écrit.")
                   .arg(destination) +
               QStringLiteral("\n\n") + QStringLiteral("Rien n'a été imprimé.");
    return QStringLiteral("L'impression n'a pas pu se faire sur l'imprimante « %1 ».").arg(destination) +
           QStringLiteral("\n\n") +
           QStringLiteral("Rien n'a été imprimé. Vérifiez l'imprimante choisie dans « Configuration de l'impression ».");
}

PrintDocument::PrintDocument(Dialogs &dialogs, const QString &suggestedName)
    : dialogs_(dialogs), suggestedName_(suggestedName), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // A new printer with the set-up's choices.
    const QPrinter &setup = programPrinter();
    QPrinter &job = *printer_;
    // The three cases follow the same order as printDestination, so the panel shows where this job
    // actually goes.
    if (setUpForFile(setup)) {
        job.setOutputFormat(QPrinter::PdfFormat);
        job.setOutputFileName(setup.outputFileName());
    } else if (printerInstalled()) {
        job.setOutputFormat(QPrinter::NativeFormat);
        if (!setup.printerName().isEmpty())
            job.setPrinterName(setup.printerName());
    } else {
        // The empty file name is what makes newPage ask for one.
        job.setOutputFormat(QPrinter::PdfFormat);  // its file is named at the first page
    }
    // Only the set-up's choices are copied; the set-up printer itself is never printed on.
    job.setPageLayout(setup.pageLayout());
    job.setFullPage(setup.fullPage());
    job.setCopyCount(setup.copyCount());
    job.setCollateCopies(setup.collateCopies());
    job.setColorMode(setup.colorMode());
    job.setDuplex(setup.duplex());
    job.setPageOrder(setup.pageOrder());
    job.setDocName(QStringLiteral("GRAVELUNE"));
}

PrintDocument::~PrintDocument()
{
    // A document dropped before finish still ends its painter, which it owns.
    if (painter_) {
        if (painter_->isActive())
            painter_->end();
        delete painter_;
    }
}

QPainter *PrintDocument::newPage()
{
    // Once failed or finished, every later call returns null without touching the printer.
    if (failed_ || finished_)
        return nullptr;
    if (!begun_) {
        begun_ = true;
        // The file question is asked at the first page only, so a print that never requests a page
        // asks nothing.
        if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty()) {
            // The dialog opens in the circuit's folder, or the last one used.
            const QString &suggested = suggestedName_;
            // The override is removed again right after the dialog, whatever the answer.
            QApplication::setOverrideCursor(Qt::ArrowCursor);  // no hourglass over the file dialog
            const QString file = dialogs_.saveFileName(QStringLiteral("Imprimer dans un fichier PDF"),
                                                       QStringLiteral("Documents PDF (*.pdf)|*.pdf"),
                                                       QStringLiteral("pdf"), suggested);
            QApplication::restoreOverrideCursor();
            if (file.isEmpty()) {
                // Because finished_ is set and failed_ is not, finish reports no error and returns
                // false with no pages.
                finished_ = true;  // no file: nothing is printed, and that is no failure
                return nullptr;
            }
            printer_->setOutputFileName(file);
        }
        painter_ = new QPainter;
        // The first page is the painter's begin; a printer or file that cannot start marks the
        // document failed.
        if (!painter_->begin(printer_.get())) {
            failed_ = true;
            return nullptr;
        }
    } else if (!printer_->newPage()) {
        failed_ = true;
        return nullptr;
    }
    ++pages_;
    // The transform is reset because callers scale the painter per page, and a scale must not
    // carry over to the next sheet.
    painter_->resetTransform();
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing);
    return painter_;
}

bool PrintDocument::finish()
{
    finished_ = true;
    // A failure to end the painter counts as a failed print too.
    if (painter_ && painter_->isActive() && !painter_->end())
        failed_ = true;
    if (failed_) {
        // Every PDF output counts as a file, including one named at print time, so the message
        // names that file.
        const bool toFile = printer_->outputFormat() == QPrinter::PdfFormat;
        dialogs_.message(printFailedMessage(toFile ? printer_->outputFileName() : printer_->printerName(), toFile),
                         kErrorTitle, MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    // A cancelled file question or a document with no pages gives false without a message.
    return pages_ > 0;
}

void prepareTablePrinter(QPrinter &printer)
{
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    // Each margin is the larger of 3 mm and the device's minimum: a minimum of 4.2 mm is kept, a
    // minimum of 0 becomes 3 mm.
    printer.setPageMargins(QMarginsF(std::max(least.left(), kLeastMargin), std::max(least.top(), kLeastMargin),
                                     std::max(least.right(), kLeastMargin), std::max(least.bottom(), kLeastMargin)),
                           QPageLayout::Millimeter);
}

QFont printerFont(const gvl::TextFont &font)
{
    const QString family = QString::fromStdString(font.family);
    QFont f(family);
    // A Courier family falls back on other fixed-pitch families so that table columns still line
    // up.
    if (family.contains(QLatin1String("Courier"))) {
        f.setStyleHint(QFont::TypeWriter);
        f.setFamilies(QStringList{family, QStringLiteral("Liberation Mono"), QStringLiteral("Nimbus Mono PS"),
                                  QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
    } else {
        f.setStyleHint(QFont::SansSerif);
        f.setFamilies(QStringList{family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("Sans Serif")});
    }
    f.setPointSizeF(font.points);
    f.setBold(font.bold);
    f.setUnderline(font.underline);
    return f;
}

gvl::MeasureText printerMeasure(QPrinter &printer)
{
    // The returned function keeps a reference to the printer, which must outlive it.
    return [&printer](const std::string &text, const gvl::TextFont &font) {
        const QFontMetricsF m(printerFont(font), &printer);
        const double perTwip = devicePerTwip(printer);
        // Device pixels become twips by dividing by pixels per twip: at 600 dpi an advance of 250
        // pixels is 250 / 0.4167 = 600 twips, rounded to the nearest twip.
        return gvl::TextExtent{static_cast<int>(std::lround(m.horizontalAdvance(QString::fromStdString(text)) / perTwip)),
                               static_cast<int>(std::lround(m.height() / perTwip))};
    };
}

QSize printableTwips(const QPrinter &printer)
{
    // The printable area converts to whole twips by truncation, never rounding up past the sheet.
    const QSizeF area = printableSize(printer) / devicePerTwip(printer);
    return QSize(static_cast<int>(area.width()), static_cast<int>(area.height()));
}

void drawEquationsPage(QPainter &p, QPrinter &printer, const gvl::EquationsPrintPage &page)
{
    // The lines are wrapped to the sheet: the page keeps its size, and its
    // text the size it is read at.
    const double twip = devicePerTwip(printer);
    p.save();
    // Anything laid out beyond the printable area is clipped instead of spilling past it.
    p.setClipRect(QRectF(QPointF(0, 0), printableSize(printer)));
    p.setPen(Qt::black);

    // Fonts are set in device pixels so that the page's scale applies to them too.
    auto scaledFont = [&](const gvl::TextFont &f) {
        QFont font = printerFont(f);
        // Points become device pixels as points × dpi / 72: 10 points at 600 dpi gives 83.3,
        // rounded to 83, and never less than 1.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.points * printer.resolution() / 72.0))));
        return font;
    };
    auto at = [&](int x, int y) { return QPointF(x * twip, y * twip); };

    const QFont heading = scaledFont(gvl::equationsPrintHeadingFont());
    p.setFont(heading);
    // drawText places text by its baseline, so the ascent is added to put the text's top at the
    // laid-out twip position.
    p.drawText(at(gvl::kEquationsPrintHeadingLeft, gvl::kEquationsPrintHeadingTop) +
                   QPointF(0, QFontMetricsF(heading, &printer).ascent()),
               QString::fromStdString(page.heading));

    const QFont pieces = scaledFont(gvl::equationFont());
    const double ascent = QFontMetricsF(pieces, &printer).ascent();
    p.setFont(pieces);
    // One screen pixel in device pixels: 600 / 96 = 6.25 at 600 dpi.
    const double screenPixel = printer.resolution() / kScreenDpi;
    for (const gvl::EquationItem &it : page.layout.items) {
        switch (it.kind) {
        case gvl::EquationItemKind::Caption:
        case gvl::EquationItemKind::Text:
            // Light items are drawn in the light equation colour, and the pen goes back to black
            // after each one.
            p.setPen(it.light ? lightEquationColour() : QColor(Qt::black));
            p.drawText(at(it.x, it.y) + QPointF(0, ascent), QString::fromStdString(it.text));
            p.setPen(Qt::black);
            break;
        case gvl::EquationItemKind::Operator: {
            // The screen picture, drawn in screen pixels enlarged to the printer's.
            p.save();
            p.translate(at(it.x, it.y));
            p.scale(screenPixel, screenPixel);
            // An operator picture is 255 / 15 = 17 screen pixels square, the size it is painted at
            // on screen.
            const double side = kOperatorTwips / kTwipsPerScreenPixel;
            EquationsPicture::paintOperator(p, QRectF(0, 0, side, side), it.picture);
            p.restore();
            break;
        }
        case gvl::EquationItemKind::Bar:
            // A bar's pen is one screen pixel wide, scaled to the printer like the operator
            // pictures.
            p.setPen(QPen(it.light ? lightEquationColour() : QColor(Qt::black), screenPixel));
            p.drawLine(at(it.x, it.y), at(it.x2, it.y));
            p.setPen(Qt::black);
            break;
        }
    }
    p.restore();
}

namespace {

// Where a circuit window shows its board: the part of the board's own scene
// that the view shows inside the window, in scene twips and in window pixels.
struct ShownBoard {
    QRectF scene;
    QRectF window;
};

ShownBoard shownBoard(CircuitWindow *circuit)
{
    BoardWidget *board = circuit->board();
    QWidget *view = board->viewport();
    // A hidden board shows nothing, so the result is empty and the caller falls back to the whole
    // window.
    if (!board->isVisible())
        return {};
    // The viewport's rectangle is cut down to the part that lies inside the circuit window, in
    // viewport coordinates.
    const QRect inWindow = view->rect().intersected(QRect(view->mapFrom(circuit, QPoint(0, 0)), circuit->size()));
    // That part is mapped into the scene and clipped to the scene's rectangle, so the window's
    // background beyond the board is left out.
    const QRectF scene = board->mapToScene(inWindow).boundingRect().intersected(circuit->scene()->sceneRect());
    if (scene.isEmpty())
        return {};
    const QRectF inView = board->mapFromScene(scene).boundingRect();
    // The clipped scene area is mapped back to the view and then into circuit-window coordinates,
    // so the scene and window rectangles cover the same board.
    return {scene, QRectF(QPointF(view->mapTo(circuit, inView.topLeft().toPoint())), inView.size())};
}

}  // namespace

QRect windowPictureArea(QWidget *window)
{
    // A circuit window larger than its board (a maximised one) shows only its
    // own background beyond it: the picture is the board as shown.
    if (auto *circuit = qobject_cast<CircuitWindow *>(window)) {
        const ShownBoard shown = shownBoard(circuit);
        // Without a shown board the whole client area is used.
        if (!shown.window.isEmpty())
            return shown.window.toAlignedRect().intersected(circuit->rect());
    }
    return window->rect();
}

void drawWindowPicture(QPainter &p, QWidget *window, double dotsPerInch)
{
    const QRect area = windowPictureArea(window);
    p.save();
    // From here on the painter counts in the window's screen pixels.
    p.scale(dotsPerInch / kScreenDpi, dotsPerInch / kScreenDpi);
    // The translation puts the area's top left at the painter's origin, and the clip keeps drawing
    // inside the area.
    p.translate(-area.topLeft());
    p.setClipRect(area);
    auto *circuit = qobject_cast<CircuitWindow *>(window);
    if (!circuit) {
        // Any other window is rendered as it is, background and children included.
        window->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        p.restore();
        return;
    }
    // The background is filled first, since the board and children are drawn over it.
    p.fillRect(area, window->palette().window());
    // The board, drawn from its scene at the painter's resolution.
    const ShownBoard shown = shownBoard(circuit);
    if (!shown.scene.isEmpty())
        circuit->scene()->render(&p, shown.window, shown.scene, Qt::IgnoreAspectRatio);
    // Whatever else the window shows over its board (a picker, a rename box).
    for (QObject *o : window->children()) {
        auto *child = qobject_cast<QWidget *>(o);
        if (child && child != circuit->board() && child->isVisible() && !child->isWindow() &&
            child->geometry().intersects(area))
            child->render(&p, child->pos(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    p.restore();
}

bool printWindowPicture(PrintDocument &document, QWidget *window)
{
    if (!window)
        return false;
    QPrinter &printer = document.printer();
    const double perPixel = printer.resolution() / kScreenDpi;
    // The picture's size in device pixels: an area of 800 × 600 pixels at 600 dpi is 5000 × 3750.
    const QSizeF size = QSizeF(windowPictureArea(window).size()) * perPixel;
    QPainter *p = document.newPage();
    if (!p)
        return false;
    const double scale = fitScale(size, printer);
    // This fitting scale is set first and drawWindowPicture multiplies its own resolution scale
    // onto it.
    p->scale(scale, scale);
    drawWindowPicture(*p, window, printer.resolution());
    return true;
}

}  // namespace gvl::gui
