#include "lab_sheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "board_drawing.h"
#include "karnaugh_pages.h"
#include "operator_sign.h"
#include "table_page.h"
#include "truthtable/equations_print.h"
#include "truthtable/print_layout.h"
#include "truthtable/table_layout.h"

namespace gvl::sheet {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kTwipsPerInch = 1440;
constexpr double kMargin = 10;        // millimetres on every side
constexpr double kGap = 4;            // millimetres between the parts of the first sheet
constexpr int kOperatorTwips = 255;

// The light lines (minimal sums) in a grey that prints.
const QColor kLightColour(0x70, 0x70, 0x70);

QFont fontOf(const gvl::TextFont &font)
{
    const QString family = QString::fromStdString(font.family);
    QFont f(family);
    if (family.contains(QLatin1String("Courier"))) {
        f.setStyleHint(QFont::TypeWriter);
        f.setFamilies(QStringList{family, QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    } else {
        f.setStyleHint(QFont::SansSerif);
        f.setFamilies(QStringList{family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    }
    f.setPointSizeF(font.points);
    f.setBold(font.bold);
    f.setUnderline(font.underline);
    return f;
}

class SheetPainter {
public:
    SheetPainter(QPainter &painter, const std::function<bool()> &newPage)
        : device_(*painter.device()), painter_(painter), newPage_(newPage)
    {
        mm_ = device_.logicalDpiY() / kMillimetresPerInch;
        twip_ = device_.logicalDpiY() / kTwipsPerInch;
        QSizeF size(device_.width(), device_.height());
        if (const auto *paged = dynamic_cast<const QPagedPaintDevice *>(&device_))
            size = paged->pageLayout().paintRectPixels(device_.logicalDpiY()).size();
        width_ = size.width() / mm_;
        height_ = size.height() / mm_;
    }

    bool newPage() { return newPage_(); }
    QPainter &painter() { return painter_; }
    double width() const { return width_; }
    double height() const { return height_; }
    double mm() const { return mm_; }
    double twip() const { return twip_; }

    // A text with its top left at (x, y) millimetres; gives its height in millimetres.
    double text(double x, double y, const QString &t, const QFont &font, const QColor &colour = Qt::black)
    {
        painter_.setFont(font);
        painter_.setPen(colour);
        const QFontMetricsF m(font, &device_);
        painter_.drawText(QPointF(x * mm_, y * mm_ + m.ascent()), t);
        return m.height() / mm_;
    }

    double textWidth(const QString &t, const QFont &font) const
    {
        return QFontMetricsF(font, &device_).horizontalAdvance(t) / mm_;
    }

private:
    QPaintDevice &device_;
    QPainter &painter_;
    std::function<bool()> newPage_;
    double mm_ = 1, twip_ = 1, width_ = 0, height_ = 0;
};

// The equation lines from `top` (millimetres) down, on as many sheets as
// they need; gives the top of the first free place after them.
double drawEquations(SheetPainter &s, const LabSheet &sheet, double top)
{
    gvl::EquationStyle style = gvl::equationsPrintStyle(static_cast<int>(sheet.equations.size()));
    style.startX = 0;
    style.outputCaptionSuffix = " = ";
    style.lineOffset = -style.lineStep;  // line 1 at the top
    const gvl::TextFont pieceFont = gvl::equationFont();
    const QFont font = fontOf(pieceFont);
    const QFontMetricsF metrics(font, s.painter().device());
    const double perTwip = s.twip();
    const gvl::EquationLayout layout = gvl::layoutEquations(
        sheet.equations,
        [&](const std::string &t) {
            return static_cast<int>(std::lround(metrics.horizontalAdvance(QString::fromStdString(t)) / perTwip));
        },
        style);

    const double lineHeight = style.lineStep / kTwipsPerInch * kMillimetresPerInch;
    const double bottom = s.height() - kMargin;
    // Where each line goes: its sheet's top and its place on it.
    double lineTop = top;
    int lastLine = 0;
    QPainter &p = s.painter();
    for (const gvl::EquationItem &it : layout.items) {
        if (it.line != lastLine) {
            if (lastLine != 0)
                lineTop += lineHeight;
            if (lineTop + lineHeight > bottom) {
                s.newPage();
                lineTop = kMargin;
            }
            lastLine = it.line;
        }
        const double lineY = style.lineStep * it.line + style.lineOffset;
        auto at = [&](int x, int y) {
            return QPointF((kMargin + 5) * s.mm() + x * perTwip, lineTop * s.mm() + (y - lineY) * perTwip);
        };
        const QColor colour = it.light ? kLightColour : QColor(Qt::black);
        switch (it.kind) {
        case gvl::EquationItemKind::Caption:
        case gvl::EquationItemKind::Text:
            p.setFont(font);
            p.setPen(colour);
            p.drawText(at(it.x, it.y) + QPointF(0, metrics.ascent()), QString::fromStdString(it.text));
            break;
        case gvl::EquationItemKind::Operator: {
            const QRectF box(at(it.x, it.y), QSizeF(kOperatorTwips * perTwip, kOperatorTwips * perTwip));
            drawOperatorSign(p, box, it.picture, colour, box.width() / 16.0);  // a pen of one unit
            break;
        }
        case gvl::EquationItemKind::Bar:
            p.setPen(QPen(colour, 15 * perTwip));
            p.drawLine(at(it.x, it.y), at(it.x2, it.y));
            break;
        }
    }
    return lineTop + lineHeight;
}

}  // namespace

std::string labSheetHeading(const LabSheet &sheet) { return "Fiche de TP - " + sheet.fileName; }

void prepareLabSheetDevice(QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
}

bool drawLabSheet(QPagedPaintDevice &device, const LabSheet &sheet)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    drawLabSheet(painter, [&device] { return device.newPage(); }, sheet);
    return painter.end();
}

void drawLabSheet(QPainter &painter, const std::function<bool()> &newPage, const LabSheet &sheet)
{
    SheetPainter s(painter, newPage);
    QPainter &p = s.painter();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The heading, the title and the file.
    double y = kMargin;
    y += s.text(kMargin, y, QString::fromStdString(labSheetHeading(sheet)), fontOf({"Courier New", 14.25, true, true}));
    y += 2;
    if (!sheet.title.empty())
        y += s.text(kMargin, y, QStringLiteral("Titre : ") + QString::fromStdString(sheet.title),
                    fontOf({"MS Sans Serif", 12, true, false}));
    y += s.text(kMargin, y, QStringLiteral("Fichier : ") + QString::fromStdString(sheet.fileName),
                fontOf({"MS Sans Serif", 10, false, false}));
    y += kGap;

    // The board, as wide as the sheet allows, in a thin frame.
    const double boardWidth = s.width() - 2 * kMargin;
    const double boardHeight = boardWidth * BoardDrawing::kHeightTwips / BoardDrawing::kWidthTwips;
    const QRectF boardBox(kMargin * s.mm(), y * s.mm(), boardWidth * s.mm(), boardHeight * s.mm());
    if (sheet.board) {
        sheet.board->draw(p, boardBox);
    } else {
        s.text(kMargin + 5, y + 5, QStringLiteral("La plaque n'a pas pu être dessinée."),
               fontOf({"MS Sans Serif", 10, false, false}));
    }
    p.setPen(QPen(Qt::black, 0.3 * s.mm()));
    p.setBrush(Qt::NoBrush);
    p.drawRect(boardBox);
    y += boardHeight + kGap + 2;

    // The equations.
    y += s.text(kMargin, y, QStringLiteral("Equations logiques"), fontOf({"Courier New", 12, true, true}));
    y += 2;
    drawEquations(s, sheet, y);

    // The truth table, split over sheets as its print is.
    for (const gvl::PrintPage &page : gvl::printTablePages(sheet.table, sheet.fileName)) {
        if (!s.newPage())
            break;
        p.save();
        // The table print places its page number at 195 mm: the sheet starts at the paper's edge.
        p.translate(0, kMargin / 2 * s.mm());
        drawTablePage(p, page, fontOf);
        p.restore();
    }

    if (sheet.karnaughMaps && s.newPage())
        drawKarnaughPages(p, newPage, karnaughPages(sheet.table, sheet.fileName, sheet.karnaughProductOfSums));
}

}  // namespace gvl::sheet
