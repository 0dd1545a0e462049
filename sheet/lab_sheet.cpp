#include "lab_sheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>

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
// What a sheet of the table print covers, millimetres: its width (the page
// number ends there) and its height (the table's limit under its top).
constexpr double kTablePrintWidth = 205;
constexpr double kTablePrintHeight = 287;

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
    QPaintDevice *device() const { return &device_; }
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

// The equations of the sheet laid out to its width, row by row: each row
// on the sheet it goes on (0 the first) at its top in millimetres.
struct EquationRows {
    gvl::EquationStyle style;
    gvl::EquationLayout layout;
    std::vector<std::vector<const gvl::EquationItem *>> items;  // by row, from row 1
    std::vector<int> sheet;
    std::vector<double> top;
    int sheetsUsed = 1;  // sheets from the first one to the last row's
    double end = 0;      // the first free place after the rows, on the last of them
};

constexpr double kEquationsIndent = 5;  // millimetres right of the margin

EquationRows planEquations(const SheetPainter &s, const LabSheet &sheet, const QFontMetricsF &metrics, double top)
{
    EquationRows plan;
    gvl::EquationStyle &style = plan.style;
    style = gvl::equationsPrintStyle(static_cast<int>(sheet.equations.size()));
    style.startX = 0;
    // The sheet is this program's own: a blank on either side of every sign.
    style.outputCaptionSuffix = " = ";
    style.segmentCaptionSuffix = " = ";
    style.lineOffset = -style.lineStep;  // row 1 at the top
    // Rows end inside the margins, the operator pictures' overhang included.
    const double rowWidth = s.width() - 2 * kMargin - kEquationsIndent;
    style.wrapWidth = static_cast<int>(rowWidth * kTwipsPerInch / kMillimetresPerInch) - kOperatorTwips;
    const double perTwip = s.twip();
    plan.layout = gvl::layoutEquations(
        sheet.equations,
        [&](const std::string &t) {
            return static_cast<int>(std::ceil(metrics.horizontalAdvance(QString::fromStdString(t)) / perTwip));
        },
        style);

    const int rows = plan.layout.rowCount;
    plan.items.resize(static_cast<std::size_t>(rows));
    for (const gvl::EquationItem &it : plan.layout.items) {
        const int r = std::clamp(gvl::equationItemRow(it, style), 1, std::max(1, rows));
        if (rows > 0)
            plan.items[static_cast<std::size_t>(r - 1)].push_back(&it);
    }
    const double lineHeight = style.lineStep / kTwipsPerInch * kMillimetresPerInch;
    const double bottom = s.height() - kMargin;
    double rowTop = top;
    int sheetIndex = 0;
    for (int r = 0; r < rows; ++r) {
        if (rowTop + lineHeight > bottom) {
            ++sheetIndex;
            rowTop = kMargin;
        }
        plan.sheet.push_back(sheetIndex);
        plan.top.push_back(rowTop);
        rowTop += lineHeight;
    }
    plan.sheetsUsed = sheetIndex + 1;
    plan.end = rowTop;
    return plan;
}

// Draws the planned rows, going on to the next sheet where the plan says.
void drawEquations(SheetPainter &s, const EquationRows &plan, const QFont &font, const QFontMetricsF &metrics)
{
    const double perTwip = s.twip();
    QPainter &p = s.painter();
    int sheetIndex = 0;
    for (std::size_t r = 0; r < plan.items.size(); ++r) {
        while (sheetIndex < plan.sheet[r]) {
            s.newPage();
            ++sheetIndex;
        }
        const double rowY = plan.style.lineStep * static_cast<int>(r + 1) + plan.style.lineOffset;
        auto at = [&](int x, int y) {
            return QPointF((kMargin + kEquationsIndent) * s.mm() + x * perTwip,
                           plan.top[r] * s.mm() + (y - rowY) * perTwip);
        };
        for (const gvl::EquationItem *it : plan.items[r]) {
            const QColor colour = it->light ? kLightColour : QColor(Qt::black);
            switch (it->kind) {
            case gvl::EquationItemKind::Caption:
            case gvl::EquationItemKind::Text:
                p.setFont(font);
                p.setPen(colour);
                p.drawText(at(it->x, it->y) + QPointF(0, metrics.ascent()), QString::fromStdString(it->text));
                break;
            case gvl::EquationItemKind::Operator: {
                const QRectF box(at(it->x, it->y), QSizeF(kOperatorTwips * perTwip, kOperatorTwips * perTwip));
                drawOperatorSign(p, box, it->picture, colour, box.width() / 16.0);  // a pen of one unit
                break;
            }
            case gvl::EquationItemKind::Bar:
                p.setPen(QPen(colour, 15 * perTwip));
                p.drawLine(at(it->x, it->y), at(it->x2, it->y));
                break;
            }
        }
    }
}

// A text cut with "…" where it would pass the right margin.
QString withinWidth(const SheetPainter &s, const QString &text, const QFont &font, double left)
{
    const double room = (s.width() - kMargin - left) * s.mm();
    return QFontMetricsF(font, s.device()).elidedText(text, Qt::ElideRight, room);
}

// "k/n" for the k-th sheet of n.
std::string sheetNumber(int k, int n) { return std::to_string(k) + "/" + std::to_string(n); }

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

    // The heading, the title and the file, cut at the margin when they are too long.
    double y = kMargin;
    auto line = [&](const QString &text, const QFont &font) {
        y += s.text(kMargin, y, withinWidth(s, text, font, kMargin), font);
    };
    line(QString::fromStdString(labSheetHeading(sheet)), fontOf({"Courier New", 14.25, true, true}));
    y += 2;
    if (!sheet.title.empty())
        line(QStringLiteral("Titre : ") + QString::fromStdString(sheet.title), fontOf({"MS Sans Serif", 12, true, false}));
    line(QStringLiteral("Fichier : ") + QString::fromStdString(sheet.fileName), fontOf({"MS Sans Serif", 10, false, false}));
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

    // The equations, wrapped to the sheet's width.
    y += s.text(kMargin, y, QStringLiteral("Equations logiques"), fontOf({"Courier New", 12, true, true}));
    y += 2;
    const QFont equationFont = fontOf(gvl::equationFont());
    const QFontMetricsF metrics(equationFont, p.device());
    const EquationRows plan = planEquations(s, sheet, metrics, y);
    drawEquations(s, plan, equationFont, metrics);

    // The truth table, split over sheets as its print is, its sheets numbered
    // in the whole sheet.
    std::vector<gvl::PrintPage> pages = gvl::printTablePages(sheet.table, sheet.fileName);
    const int sheetCount = plan.sheetsUsed + static_cast<int>(pages.size());
    for (std::size_t k = 0; k < pages.size(); ++k) {
        gvl::PrintPage &page = pages[k];
        if (!page.texts.empty()) {
            gvl::PrintText &number = page.texts.front();
            number.text = sheetNumber(plan.sheetsUsed + static_cast<int>(k) + 1, sheetCount);
            // A longer number ends at the right of the table's sheet.
            number.x = std::min(number.x, kTablePrintWidth - s.textWidth(QString::fromStdString(number.text),
                                                                         fontOf(number.font)));
        }
        if (!s.newPage())
            break;
        p.save();
        // The table print fills a printer's sheet from its printable area's
        // corner: here it is brought inside the sheet's margins, a little smaller.
        const double scale = std::min((s.width() - 2 * kMargin) / kTablePrintWidth,
                                      (s.height() - 2 * kMargin) / kTablePrintHeight);
        p.translate(kMargin * s.mm(), kMargin * s.mm());
        p.scale(scale, scale);
        drawTablePage(p, page, fontOf);
        p.restore();
    }

    if (sheet.karnaughMaps && s.newPage())
        drawKarnaughPages(p, newPage, karnaughPages(sheet.table, sheet.fileName, sheet.karnaughProductOfSums));
}

}  // namespace gvl::sheet
