#include "truthtable/printing.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QStringList>
#include <QWidget>
#include <algorithm>

#include "truthtable/equations_picture.h"
#include "truthtable/table_layout.h"

namespace gvl::gui {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kTwipsPerInch = 1440;
constexpr double kScreenDpi = 96;       // 15 twips to a screen pixel
constexpr double kTwipsPerScreenPixel = 15;
constexpr double kDotsPerInch = 600;    // line widths are given in dots of such a printer
constexpr double kLeastMargin = 3;      // millimetres kept clear on every side of a sheet
constexpr int kOperatorTwips = 255;     // Opérateur pictures are 255 by 255

double devicePerMillimetre(const QPrinter &printer) { return printer.resolution() / kMillimetresPerInch; }
double devicePerTwip(const QPrinter &printer) { return printer.resolution() / kTwipsPerInch; }

// The printable area in device pixels.
QSizeF printableSize(const QPrinter &printer) { return printer.pageRect(QPrinter::DevicePixel).size(); }

// A picture is printed at its own size, smaller only when the printable area
// cannot hold it.
double fitScale(const QSizeF &size, const QPrinter &printer)
{
    const QSizeF area = printableSize(printer);
    if (size.width() <= 0 || size.height() <= 0)
        return 1;
    return std::min({1.0, area.width() / size.width(), area.height() / size.height()});
}

// Draws a text with its top left at a point, as the printer places text.
void drawTextAt(QPainter &p, QPrinter &printer, const QPointF &topLeft, const QString &text, const QFont &font)
{
    p.setFont(font);
    const QFontMetricsF m(font, &printer);
    p.drawText(topLeft + QPointF(0, m.ascent()), text);
}

}  // namespace

QPrinter &programPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

PrintDocument::PrintDocument(QPrinter &printer) : printer_(printer) {}

PrintDocument::~PrintDocument()
{
    if (painter_) {
        painter_->end();
        delete painter_;
    }
}

QPainter *PrintDocument::newPage()
{
    if (failed_)
        return nullptr;
    if (!begun_) {
        begun_ = true;
        painter_ = new QPainter;
        if (!painter_->begin(&printer_)) {
            failed_ = true;
            return nullptr;
        }
    } else if (!printer_.newPage()) {
        failed_ = true;
        return nullptr;
    }
    ++pages_;
    painter_->resetTransform();
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing);
    return painter_;
}

void prepareTablePrinter(QPrinter &printer)
{
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = layout.minimumMargins();
    printer.setPageMargins(QMarginsF(std::max(least.left(), kLeastMargin), std::max(least.top(), kLeastMargin),
                                     std::max(least.right(), kLeastMargin), std::max(least.bottom(), kLeastMargin)),
                           QPageLayout::Millimeter);
}

QFont printerFont(const gvl::TextFont &font)
{
    const QString family = QString::fromStdString(font.family);
    QFont f(family);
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
    return [&printer](const std::string &text, const gvl::TextFont &font) {
        const QFontMetricsF m(printerFont(font), &printer);
        const double perTwip = devicePerTwip(printer);
        return gvl::TextExtent{static_cast<int>(std::lround(m.horizontalAdvance(QString::fromStdString(text)) / perTwip)),
                               static_cast<int>(std::lround(m.height() / perTwip))};
    };
}

void drawTablePage(QPainter &p, QPrinter &printer, const gvl::PrintPage &page)
{
    const double mm = devicePerMillimetre(printer);
    const QColor headerColour(gvl::kHeaderRed, gvl::kHeaderGreen, gvl::kHeaderBlue);
    for (const gvl::PrintText &t : page.texts) {
        p.setPen(t.headerColour ? headerColour : QColor(Qt::black));
        drawTextAt(p, printer, QPointF(t.x * mm, t.y * mm), QString::fromStdString(t.text), printerFont(t.font));
    }
    const double perDot = printer.resolution() / kDotsPerInch;
    for (const gvl::PrintLine &l : page.lines) {
        p.setPen(QPen(Qt::black, l.dots * perDot, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(QPointF(l.x1 * mm, l.y1 * mm), QPointF(l.x2 * mm, l.y2 * mm));
    }
}

void drawEquationsPage(QPainter &p, QPrinter &printer, const gvl::EquationsPrintPage &page)
{
    const double twip = devicePerTwip(printer);
    const QSizeF size(page.width * twip, page.height * twip);
    const double scale = fitScale(size, printer);
    p.save();
    p.scale(scale, scale);
    p.setClipRect(QRectF(QPointF(0, 0), size));
    p.setPen(Qt::black);

    // Fonts are set in device pixels so that the page's scale applies to them too.
    auto scaledFont = [&](const gvl::TextFont &f) {
        QFont font = printerFont(f);
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.points * printer.resolution() / 72.0))));
        return font;
    };
    auto at = [&](int x, int y) { return QPointF(x * twip, y * twip); };

    const QFont heading = scaledFont(gvl::equationsPrintHeadingFont());
    p.setFont(heading);
    p.drawText(at(gvl::kEquationsPrintHeadingLeft, gvl::kEquationsPrintHeadingTop) +
                   QPointF(0, QFontMetricsF(heading, &printer).ascent()),
               QString::fromStdString(page.heading));

    const QFont pieces = scaledFont(gvl::equationFont());
    const double ascent = QFontMetricsF(pieces, &printer).ascent();
    p.setFont(pieces);
    const double screenPixel = printer.resolution() / kScreenDpi;
    for (const gvl::EquationItem &it : page.layout.items) {
        switch (it.kind) {
        case gvl::EquationItemKind::Caption:
        case gvl::EquationItemKind::Text:
            p.setPen(it.light ? lightEquationColour() : QColor(Qt::black));
            p.drawText(at(it.x, it.y) + QPointF(0, ascent), QString::fromStdString(it.text));
            p.setPen(Qt::black);
            break;
        case gvl::EquationItemKind::Operator: {
            // The screen picture, drawn in screen pixels enlarged to the printer's.
            p.save();
            p.translate(at(it.x, it.y));
            p.scale(screenPixel, screenPixel);
            const double side = kOperatorTwips / kTwipsPerScreenPixel;
            EquationsPicture::paintOperator(p, QRectF(0, 0, side, side), it.picture);
            p.restore();
            break;
        }
        case gvl::EquationItemKind::Bar:
            p.setPen(QPen(it.light ? lightEquationColour() : QColor(Qt::black), screenPixel));
            p.drawLine(at(it.x, it.y), at(it.x2, it.y));
            p.setPen(Qt::black);
            break;
        }
    }
    p.restore();
}

bool printWindowPicture(QPrinter &printer, QWidget *window)
{
    if (!window)
        return false;
    const QPixmap picture = window->grab();
    if (picture.isNull())
        return false;
    const double perPixel = printer.resolution() / kScreenDpi;
    const QSizeF size(picture.width() / picture.devicePixelRatio() * perPixel,
                      picture.height() / picture.devicePixelRatio() * perPixel);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const double scale = fitScale(size, printer);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRectF(QPointF(0, 0), size * scale), picture, QRectF(picture.rect()));
    return p.end();
}

}  // namespace gvl::gui
