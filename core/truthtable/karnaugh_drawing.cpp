/*
 * Draws a Karnaugh map two ways: as a plain-text table with its groups listed under it, and as an
 * SVG figure. The figure also keeps the model of each text's box, the corner diagonals and every
 * group outline as points. A map may be split into sub-maps by one or two block inputs. Each
 * sub-map gets its own corner, axis labels and cells, and a global row or column is the block
 * index times the sub-map's size plus the local index. groupRings gives overlapping groups
 * different rings, and the number of rings sets the cell size so every outline fits in the band
 * around a cell's digit. SvgWriter builds the SVG body and the figure model together. The legend
 * and the whole expression follow the map, and the final size encloses all of them.
 */
#include "truthtable/karnaugh_drawing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numbers>
#include <vector>

#include "engine/expression_text.h"
#include "files/xml_text.h"
#include "labels/names.h"

namespace gvl {

const char *mapKindName(bool productOfSums) { return productOfSums ? "Produit de sommes" : "Somme de produits"; }

namespace {

// Okabe-Ito, without its yellow, which is too pale on white paper.
constexpr std::array<const char *, 7> kColours{"#0072B2", "#D55E00", "#009E73", "#CC79A7",
                                               "#E69F00", "#56B4E9", "#000000"};
// Colours cycle every 7 groups and dash patterns every 6. Because 7 and 6 share no factor, one
// colour and dash pair comes back only after 42 groups.
constexpr std::array<const char *, 6> kDashes{"", "9 4", "2.5 3.5", "12 4 2.5 4", "5 5", "16 6"};

// ---- shared by both forms

std::string axisInputs(const KarnaughMap &map, const KarnaughAxis &axis, const char *separator)
{
    std::string text;
    for (int input : axis.inputs) {
        if (!text.empty())
            text += separator;
        // Axis inputs are numbered from 1, while inputNames is indexed from 0.
        text += map.inputNames[static_cast<std::size_t>(input - 1)];
    }
    return text;
}

// The heading of sub-map (br, bc): "E4 = 0", "E5 = 1, E4 = 0"; empty for a single map.
std::string blockHeading(const KarnaughMap &map, int br, int bc)
{
    std::string text;
    // A block input of 0 means the map is not split that way. The block index, 0 or 1, is printed
    // as that input's value.
    if (map.blockRowInput)
        text += map.inputNames[static_cast<std::size_t>(map.blockRowInput - 1)] + " = " + std::to_string(br);
    if (map.blockColumnInput) {
        if (!text.empty())
            text += ", ";
        text += map.inputNames[static_cast<std::size_t>(map.blockColumnInput - 1)] + " = " + std::to_string(bc);
    }
    return text;
}

// A group's term as it stands in the whole expression.
std::string termText(const KarnaughMap &map, const KarnaughGroup &g)
{
    // care has one bit per input in the term. In a product of sums only a sum of two or more
    // inputs is bracketed, e.g. "(A+B)" but "A" alone.
    const bool several = std::popcount(static_cast<unsigned>(g.care)) > 1;
    return map.productOfSums && several ? "(" + g.text + ")" : g.text;
}

std::string expressionLine(const KarnaughMap &map, const std::string &outputName)
{
    return outputName + " = " + map.expression + (map.proven ? "" : kNotProvenMark);
}

std::string padded(const std::string &text, int width, bool right)
{
    // Padding counts characters with characterCount. Text that is already as wide as width, or
    // wider, comes back whole and is never cut.
    const int n = characterCount(text);
    if (n >= width)
        return text;
    const std::string pad(static_cast<std::size_t>(width - n), ' ');
    return right ? pad + text : text + pad;
}

// ---- SVG

std::string number(double v)
{
    char buffer[32];
    // Rounds to one decimal and drops a trailing ".0": 12.04 gives "12" and 12.25 gives "12.3".
    // -0.02 prints as "-0.0", loses ".0", and becomes "0" below.
    std::snprintf(buffer, sizeof buffer, "%.1f", std::round(v * 10) / 10);
    std::string s = buffer;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0)
        s.resize(s.size() - 2);
    return s == "-0" ? "0" : s;
}

// A cell: a band along its edges for the groups' outlines, then the room of
// its digit and, in that room's lower right corner, its row number. No
// outline enters that room, so none crosses a digit or a row number.
constexpr double kCellRoom = 42;
constexpr double kStroke = 2.5;
constexpr double kRingFirst = 3.5;  // the outermost outline's line from the cell edge
constexpr double kRingStep = 3.75;  // from one outline to the next further in
constexpr double kRingClear = 3;    // between the innermost outline's stroke and the room
constexpr double kRadius = 10;
constexpr double kOverrun = 5;   // an open side runs this far past the map's edge
constexpr double kAxisGap = 10;  // from the map's edge to its Gray codes
constexpr double kMargin = 16;
constexpr double kCornerHeight = 54;
constexpr double kCornerPad = 4;    // the corner's names from its edges
constexpr double kCornerClear = 4;  // the corner's names from its diagonal, vertically
constexpr double kBlockHeadingHeight = 26;
constexpr double kBlockGap = 30;
constexpr double kTitleHeight = 34;
constexpr double kTitleSize = 17;
constexpr double kHeadingSize = 15;
constexpr double kLabelSize = 14;
constexpr double kValueSize = 21;
constexpr double kRowNumberSize = 9.5;
constexpr double kTermSize = 15;
constexpr double kLineStep = 26;
constexpr double kSampleWidth = 40;
// The room a text's glyphs may take, generously for any common font: an
// advance per character (the monospaced fonts' is 0.6 em), the height above
// and below the baseline.
constexpr double kMonoAdvance = 0.6;
constexpr double kSansAdvance = 0.66;
constexpr double kBoldAdvance = 0.7;
constexpr double kAscent = 0.78;
constexpr double kDescent = 0.24;

const char *const kSans = "sans-serif";
const char *const kMono = "monospace";

double textWidth(const std::string &t, double size, bool bold, const char *family)
{
    // A generous estimate: 5 characters in bold sans at size 14 take 5 x 0.7 x 14 = 49 units.
    // Monospaced text uses 0.6 whether bold or not.
    const double advance = family == kMono ? kMonoAdvance : bold ? kBoldAdvance : kSansAdvance;
    return characterCount(t) * advance * size;
}

// A piece of a term's text: a name, a sign, or a negated name under its bar.
struct Token {
    std::string text;
    bool barred = false;
};

std::vector<Token> groupTokens(const KarnaughMap &map, const KarnaughGroup &g, bool inExpression)
{
    std::vector<Token> tokens;
    // A group with no inputs covers every cell, so its term is the constant: 0 in a product of
    // sums, 1 in a sum of products.
    if (g.care == 0) {
        tokens.push_back({map.productOfSums ? "0" : "1"});
        return tokens;
    }
    // Brackets are added only in the whole expression. The legend shows each term bare.
    const bool parens = inExpression && map.productOfSums && std::popcount(static_cast<unsigned>(g.care)) > 1;
    if (parens)
        tokens.push_back({"("});
    bool first = true;
    for (int k = 0; k < map.inputCount; ++k) {
        const unsigned bit = 1u << k;
        if (!(g.care & bit))
            continue;
        if (!first)
            tokens.push_back({map.productOfSums ? "+" : "."});
        first = false;
        // The literal is barred where the group's value bit for that input is 0, in both forms.
        tokens.push_back({map.inputNames[static_cast<std::size_t>(k)], (g.value & bit) == 0});
    }
    if (parens)
        tokens.push_back({")"});
    return tokens;
}

double tokensWidth(const std::vector<Token> &tokens, double size)
{
    double w = 0;
    for (const Token &t : tokens)
        w += textWidth(t.text, size, false, kMono);
    return w;
}

// Writes the figure's elements and keeps, beside them, what the figure's
// model holds: each text's room and each drawn outline's line.
class SvgWriter {
public:
    std::string body;
    KarnaughFigure figure;

    void text(double x, double y, const std::string &t, double size, const char *anchor, const std::string &colour,
              bool bold = false, const char *family = kSans)
    {
        body += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" font-family=\"" + family +
                "\" font-size=\"" + number(size) + "\"";
        if (std::string(anchor) != "start")
            body += std::string(" text-anchor=\"") + anchor + "\"";
        if (bold)
            body += " font-weight=\"bold\"";
        body += " fill=\"" + colour + "\">" + xmlEscaped(t) + "</text>\n";
        const double w = textWidth(t, size, bold, family);
        const std::string a = anchor;
        // The recorded box follows the anchor. "middle" puts half the estimated width on each side
        // of x, "end" puts all of it to the left, and the box spans from ascent above the baseline
        // to descent below it.
        const double left = a == "start" ? x : a == "middle" ? x - w / 2 : x - w;
        figure.texts.push_back({t, {left, y - kAscent * size, left + w, y + kDescent * size}});
    }

    void line(double x1, double y1, double x2, double y2, const std::string &colour, double width,
              const std::string &dashes = "")
    {
        body += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" +
                number(y2) + "\" stroke=\"" + colour + "\" stroke-width=\"" + number(width) + "\"";
        if (!dashes.empty())
            body += " stroke-dasharray=\"" + dashes + "\"";
        body += "/>\n";
    }

    // Tokens from (x, baseline y); gives the x after them.
    double tokens(double x, double y, const std::vector<Token> &list, double size, const std::string &colour)
    {
        for (const Token &t : list) {
            const double w = textWidth(t.text, size, false, kMono);
            text(x, y, t.text, size, "start", colour, false, kMono);
            // The bar sits 0.86 of the size above the baseline and is pulled in 1 unit at each
            // end, so the bars of neighbouring barred names do not join.
            if (t.barred)
                line(x + 1, y - 0.86 * size, x + w - 1, y - 0.86 * size, colour, 1.3);
            x += w;
        }
        return x;
    }
};

// The outline of one piece: a rounded rectangle, or the part of it left when
// its open sides are taken away (the line then runs to the open edge); as an
// SVG path and as the points of its line, each quarter circle in short chords.
FigureStroke piecePath(double x0, double y0, double x1, double y1, bool openTop, bool openRight, bool openBottom,
                       bool openLeft, std::string &d)
{
    FigureStroke stroke;
    stroke.width = kStroke;
    // The radius shrinks to half the shorter side, so a thin piece still gets corners that fit.
    const double r = std::min({kRadius, (x1 - x0) / 2, (y1 - y0) / 2});
    const std::array<bool, 4> open{openTop, openRight, openBottom, openLeft};
    // Corners clockwise from the top left; side s runs from corner s to corner s + 1.
    const std::array<std::pair<double, double>, 4> corner{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
    // The unit direction of each side.
    const std::array<std::pair<double, double>, 4> dir{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    auto pt = [](double x, double y) { return number(x) + "," + number(y); };
    const bool anyOpen = std::any_of(open.begin(), open.end(), [](bool o) { return o; });
    int start = 0;
    // Starting just after an open side lets the closed sides be drawn as one unbroken run. With
    // only the top open, the run starts on the right side, goes down the right, along the bottom
    // and up the left, then stops at the top.
    if (anyOpen) {
        // Start on the first closed side after an open one.
        for (int s = 0; s < 4; ++s)
            if (open[static_cast<std::size_t>((s + 3) % 4)] && !open[static_cast<std::size_t>(s)]) {
                start = s;
                break;
            }
    }
    // If all four sides are open, no closed side is found and the loop stops at once. The path is
    // then left empty with no points.
    d.clear();
    bool drawing = false;
    for (int step = 0; step < 4; ++step) {
        const int s = (start + step) % 4;
        if (open[static_cast<std::size_t>(s)])
            break;
        const bool previousClosed = !open[static_cast<std::size_t>((s + 3) % 4)];
        const bool nextClosed = !open[static_cast<std::size_t>((s + 1) % 4)];
        const auto [ax, ay] = corner[static_cast<std::size_t>(s)];
        const auto [bx, by] = corner[static_cast<std::size_t>((s + 1) % 4)];
        const auto [dx, dy] = dir[static_cast<std::size_t>(s)];
        // A side next to an open side runs right into the corner without an arc. A side next to a
        // closed side stops r short of the corner to leave room for the arc.
        const double sx = previousClosed ? ax + dx * r : ax, sy = previousClosed ? ay + dy * r : ay;
        const double ex = nextClosed ? bx - dx * r : bx, ey = nextClosed ? by - dy * r : by;
        if (!drawing) {
            d += "M" + pt(sx, sy);
            stroke.points.emplace_back(sx, sy);
            drawing = true;
        }
        d += " L" + pt(ex, ey);
        stroke.points.emplace_back(ex, ey);
        if (nextClosed) {
            const auto [ndx, ndy] = dir[static_cast<std::size_t>((s + 1) % 4)];
            // Sweep flag 1 turns clockwise in SVG's downward y, which matches the clockwise order
            // of the sides.
            d += " A" + number(r) + "," + number(r) + " 0 0 1 " + pt(bx + ndx * r, by + ndy * r);
            // The quarter circle round the centre (ex + ndx r, ey + ndy r).
            const double cx = ex + ndx * r, cy = ey + ndy * r;
            constexpr int chords = 8;
            // Eight chords approximate the arc in the stroke model. At k = 8 the angle is pi/2 and
            // the point lands on (bx + ndx r, by + ndy r), the same end the SVG arc reaches.
            for (int k = 1; k <= chords; ++k) {
                const double a = std::numbers::pi / 2 * k / chords;
                stroke.points.emplace_back(cx - ndx * r * std::cos(a) + dx * r * std::sin(a),
                                           cy - ndy * r * std::cos(a) + dy * r * std::sin(a));
            }
        }
    }
    // The path is closed only when it went all the way round; an open outline ends at its open
    // edge.
    if (!anyOpen)
        d += " Z";
    return stroke;
}

}  // namespace

std::string groupColour(int g) { return kColours[static_cast<std::size_t>(g) % kColours.size()]; }
std::string groupDashes(int g) { return kDashes[static_cast<std::size_t>(g) % kDashes.size()]; }

std::string karnaughText(const KarnaughMap &map, const std::string &name)
{
    const std::string outputName = outputNameApart(name, map.inputNames);
    std::string text = outputName + " : " + mapKindName(map.productOfSums) + "\n";
    const std::string corner =
        axisInputs(map, map.rowAxis, " ") + " \\ " + axisInputs(map, map.columnAxis, " ");
    const int labelWidth = characterCount(corner);
    // Every cell is 4 characters wide and right-aligned. A block heading is padded to the corner's
    // width plus 4 per column, so side-by-side headings line up over their blocks.
    const int cellWidth = 4;
    const int blockWidth = labelWidth + cellWidth * map.columnAxis.size();
    for (int br = 0; br < map.blockRows; ++br) {
        std::vector<std::string> lines(static_cast<std::size_t>(map.rowAxis.size() + 2));
        for (int bc = 0; bc < map.blockColumns; ++bc) {
            // Sub-maps in the same block row are set side by side with four spaces between them,
            // one text line at a time.
            const std::string gap = bc ? "    " : "";
            lines[0] += gap + padded(blockHeading(map, br, bc), blockWidth, false);
            std::string header = corner;
            for (const std::string &label : map.columnAxis.labels)
                header += padded(label, cellWidth, true);
            lines[1] += gap + header;
            for (int r = 0; r < map.rowAxis.size(); ++r) {
                std::string row = padded(map.rowAxis.labels[static_cast<std::size_t>(r)], labelWidth, true);
                for (int c = 0; c < map.columnAxis.size(); ++c)
                    row += padded(std::to_string(map.cellValue(br * map.rowAxis.size() + r,
                                                               bc * map.columnAxis.size() + c)),
                                  cellWidth, true);
                lines[static_cast<std::size_t>(r + 2)] += gap + row;
            }
        }
        text += "\n";
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // A map that is not split has no heading line.
            if (k == 0 && map.blockRows * map.blockColumns == 1)
                continue;
            std::string l = lines[k];
            // Padding the last block leaves spaces at the end of the line, so they are trimmed.
            while (!l.empty() && l.back() == ' ')
                l.pop_back();
            text += l + "\n";
        }
    }
    text += "\n" + expressionLine(map, outputName) + "\n";
    for (const KarnaughGroup &g : map.groups) {
        // Each group's line is its term, a tab, then the numbers of the truth-table rows it
        // covers.
        text += termText(map, g) + "\t";
        for (std::size_t k = 0; k < g.rows.size(); ++k)
            text += (k ? " " : "") + std::to_string(g.rows[k]);
        text += "\n";
    }
    return text;
}

// Gives each group, in order, the lowest ring not taken by an earlier group it shares a row with.
// For groups {1,3}, {3,5} and {5,7}, the first gets ring 0. The second shares 3 with it and gets
// ring 1. The third shares only 5, with the second, so it takes ring 0 again. set_intersection
// needs each group's rows in ascending order.
std::vector<int> groupRings(const KarnaughMap &map)
{
    std::vector<int> rings;
    for (std::size_t k = 0; k < map.groups.size(); ++k) {
        std::vector<bool> taken;
        for (std::size_t j = 0; j < k; ++j) {
            const std::vector<int> &a = map.groups[k].rows, &b = map.groups[j].rows;
            std::vector<int> shared;
            std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(shared));
            if (shared.empty())
                continue;
            const auto ring = static_cast<std::size_t>(rings[j]);
            if (taken.size() <= ring)
                taken.resize(ring + 1);
            taken[ring] = true;
        }
        int ring = 0;
        while (ring < static_cast<int>(taken.size()) && taken[static_cast<std::size_t>(ring)])
            ++ring;
        rings.push_back(ring);
    }
    return rings;
}

KarnaughFigure karnaughFigure(const KarnaughMap &map, const std::string &outputName)
{
    SvgWriter w;
    const std::string shownName = outputNameApart(outputName, map.inputNames);
    const int rows = map.rowAxis.size(), columns = map.columnAxis.size();
    const std::vector<int> rings = groupRings(map);
    // A map with no groups still reserves one ring.
    const int ringCount = rings.empty() ? 1 : *std::max_element(rings.begin(), rings.end()) + 1;
    // The band holds every ring; the cell, the band on each side of its room.
    const double band = kRingFirst + (ringCount - 1) * kRingStep + kStroke / 2 + kRingClear;
    // With one ring the band is 3.5 + 1.25 + 3 = 7.75, so the cell is ceil(15.5 + 42) = 58 and the
    // room sits 8 in from the cell's edge. With two rings the band is 11.5, the cell 65 and the
    // room 11.5.
    const double cell = std::ceil(2 * band + kCellRoom);
    const double room = (cell - kCellRoom) / 2;  // the room's offset from the cell edge

    const std::string rowNames = axisInputs(map, map.rowAxis, " ");
    const std::string columnNames = axisInputs(map, map.columnAxis, " ");
    // The corner: its diagonal from its top left to the map's corner, the row
    // inputs below it, the column inputs above, each clear of it.
    const double cornerHeight = kCornerHeight;
    const double namesHeight = (kAscent + kDescent) * kLabelSize;
    const double widestNames =
        std::max(textWidth(rowNames, kLabelSize, true, kSans), textWidth(columnNames, kLabelSize, true, kSans));
    // Only the last row label is measured, taken as the widest one.
    const double rowLabelsWidth = kAxisGap + textWidth(map.rowAxis.labels.back(), kLabelSize, false, kSans) + 4;
    // By similar triangles, the diagonal stays clear of the names when the names' width, plus the
    // pad, is scaled by the corner's height over the height left beside them. For names 49 wide:
    // namesHeight is 1.02 x 14 = 14.28, so 53 x 54 / (54 - 4 - 14.28 - 4) is about 90.2, giving
    // 91.
    const double cornerWidth = std::ceil(std::max(
        {64.0, rowLabelsWidth,
         (kCornerPad + widestNames) * cornerHeight / (cornerHeight - kCornerPad - namesHeight - kCornerClear)}));
    // Sub-map headings, and the room they take, appear only when the map is split.
    const bool headed = map.blockRows * map.blockColumns > 1;
    const double blockWidth = cornerWidth + columns * cell;
    const double blockHeight = (headed ? kBlockHeadingHeight : 0) + cornerHeight + rows * cell;
    const double mapLeft = kMargin, mapTop = kMargin + kTitleHeight;
    const double mapWidth = map.blockColumns * blockWidth + (map.blockColumns - 1) * kBlockGap;
    const double mapHeight = map.blockRows * blockHeight + (map.blockRows - 1) * kBlockGap;
    // A product of sums groups the zeros, so "grouped" and the joiners below change with the form.
    const bool zeros = map.productOfSums;

    // Title.
    const std::string title = shownName + " : " + mapKindName(map.productOfSums);
    w.text(kMargin, kMargin + 18, title, kTitleSize, "start", "#000000", true);
    const double titleWidth = textWidth(title, kTitleSize, true, kSans);

    struct Grid {
        double left = 0, top = 0;
    };
    auto gridOf = [&](int br, int bc) {
        const double bx = mapLeft + bc * (blockWidth + kBlockGap);
        const double by = mapTop + br * (blockHeight + kBlockGap);
        // The grid's top left lies right of the corner and below the corner and any heading.
        return Grid{bx + cornerWidth, by + (headed ? kBlockHeadingHeight : 0) + cornerHeight};
    };

    for (int br = 0; br < map.blockRows; ++br)
        for (int bc = 0; bc < map.blockColumns; ++bc) {
            const Grid g = gridOf(br, bc);
            const double bx = g.left - cornerWidth, top = g.top - cornerHeight;
            if (headed)
                w.text(g.left + columns * cell / 2, top - 9, blockHeading(map, br, bc), kHeadingSize, "middle",
                       "#000000", true);
            w.line(bx, top, g.left, g.top, "#000000", 1);
            // The diagonal is drawn and also kept in the figure model as a two-point stroke of
            // width 1.
            w.figure.diagonals.push_back({{{bx, top}, {g.left, g.top}}, 1});
            // Row names sit in the corner's lower left, the column names in its upper right,
            // right-aligned, each kCornerPad in from the edges.
            w.text(bx + kCornerPad, g.top - kCornerPad - kDescent * kLabelSize, rowNames, kLabelSize, "start",
                   "#000000", true);
            w.text(g.left - kCornerPad, top + kCornerPad + kAscent * kLabelSize, columnNames, kLabelSize, "end",
                   "#000000", true);
            for (int c = 0; c < columns; ++c)
                w.text(g.left + (c + 0.5) * cell, g.top - kAxisGap, map.columnAxis.labels[static_cast<std::size_t>(c)],
                       kLabelSize, "middle", "#333333");
            for (int r = 0; r < rows; ++r)
                w.text(g.left - kAxisGap, g.top + (r + 0.5) * cell + kLabelSize * 0.35,
                       map.rowAxis.labels[static_cast<std::size_t>(r)], kLabelSize, "end", "#333333");
            // The cells: the digit in the middle of its room, the row number in its lower right corner.
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c) {
                    const int gr = br * rows + r, gc = bc * columns + c;
                    const double x = g.left + c * cell, y = g.top + r * cell;
                    // A cell holding what the form groups (non-zero for a sum of products, zero
                    // for a product of sums) is drawn black and bold; any other cell is grey.
                    const bool grouped = (map.cellValue(gr, gc) != 0) != zeros;
                    w.text(x + cell / 2, y + cell / 2 + kValueSize * 0.36, std::to_string(map.cellValue(gr, gc)),
                           kValueSize, "middle", grouped ? "#000000" : "#8a8a8a", grouped);
                    w.text(x + cell - room - 1, y + cell - room - 1 - kDescent * kRowNumberSize,
                           std::to_string(map.cellRow(gr, gc)), kRowNumberSize, "end", "#8a8a8a");
                }
            for (int k = 1; k < rows; ++k)
                w.line(g.left, g.top + k * cell, g.left + columns * cell, g.top + k * cell, "#000000", 1);
            for (int k = 1; k < columns; ++k)
                w.line(g.left + k * cell, g.top, g.left + k * cell, g.top + rows * cell, "#000000", 1);
            // The outer border is drawn after the inner lines, so its 2-unit stroke covers their
            // ends.
            w.body += "<rect x=\"" + number(g.left) + "\" y=\"" + number(g.top) + "\" width=\"" +
                      number(columns * cell) + "\" height=\"" + number(rows * cell) +
                      "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\"/>\n";
        }

    // The groups: each on its ring of the band, groups over a same cell on
    // different rings.
    for (std::size_t k = 0; k < map.groups.size(); ++k) {
        const int gi = static_cast<int>(k);
        // Ring 0 lies 3.5 in from the cell edge and ring 1 at 7.25, always outside the digit's
        // room.
        const double inset = kRingFirst + rings[k] * kRingStep;
        for (const KarnaughPiece &p : map.groups[k].pieces) {
            // A piece's row and column are global, so division gives its sub-map and the remainder
            // gives its cell within that sub-map.
            const int br = p.row / rows, bc = p.column / columns;
            const Grid g = gridOf(br, bc);
            const double x0 = g.left + (p.column % columns) * cell, y0 = g.top + (p.row % rows) * cell;
            const double x1 = x0 + p.columnSpan * cell, y1 = y0 + p.rowSpan * cell;
            // An open side runs kOverrun past the edge of its own sub-map's grid rather than
            // stopping at the cell's inset.
            const double left = p.openLeft ? g.left - kOverrun : x0 + inset;
            const double right = p.openRight ? g.left + columns * cell + kOverrun : x1 - inset;
            const double top = p.openTop ? g.top - kOverrun : y0 + inset;
            const double bottom = p.openBottom ? g.top + rows * cell + kOverrun : y1 - inset;
            std::string d;
            w.figure.outlines.push_back(
                piecePath(left, top, right, bottom, p.openTop, p.openRight, p.openBottom, p.openLeft, d));
            // outlineGroups runs parallel to outlines: entry i names the group that outline i
            // belongs to.
            w.figure.outlineGroups.push_back(gi);
            w.body += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + groupColour(gi) + "\" stroke-width=\"" +
                      number(kStroke) + "\" stroke-linecap=\"round\"";
            if (!groupDashes(gi).empty())
                w.body += " stroke-dasharray=\"" + groupDashes(gi) + "\"";
            w.body += "/>\n";
        }
    }

    // Beside the map: each group's term after a sample of its line.
    const double legendLeft = mapLeft + mapWidth + 34;
    double legendWidth = 0;
    double y = mapTop + 20;
    // With no groups, the legend holds only a sentence saying there is nothing to group.
    if (map.groups.empty()) {
        const std::string none = zeros ? "Aucun zéro à grouper." : "Aucun 1 à grouper.";
        w.text(legendLeft, y, none, kTermSize, "start", "#000000");
        legendWidth = textWidth(none, kTermSize, false, kSans);
    }
    for (std::size_t k = 0; k < map.groups.size(); ++k) {
        const int gi = static_cast<int>(k);
        // The sample line sits 5 above the term's baseline, drawn in the group's colour and dash
        // pattern.
        w.line(legendLeft, y - 5, legendLeft + kSampleWidth, y - 5, groupColour(gi), kStroke, groupDashes(gi));
        const std::vector<Token> tokens = groupTokens(map, map.groups[k], false);
        w.tokens(legendLeft + kSampleWidth + 10, y, tokens, kTermSize, groupColour(gi));
        legendWidth = std::max(legendWidth, kSampleWidth + 10 + tokensWidth(tokens, kTermSize));
        y += kLineStep;
    }
    const double legendBottom = y;

    // Under the map: the whole expression, cut after a sign when it is too long.
    const double figureWidth = std::max({legendLeft + legendWidth, mapLeft + mapWidth, kMargin + titleWidth}) - kMargin;
    std::vector<std::vector<Token>> lines(1);
    lines[0].push_back({shownName + " = "});
    double x = tokensWidth(lines[0], kTermSize);
    const double indent = x;
    // A term carries its joiner ("+", or "." for a product of sums) so the line is cut after a
    // sign. A new line starts only when the current one already holds a term, so a single term
    // that is too long stays on the first line. Follow-on lines start under the first term.
    auto addTerm = [&](std::vector<Token> term, bool withJoiner) {
        if (withJoiner)
            term.insert(term.begin(), Token{zeros ? "." : "+"});
        const double tw = tokensWidth(term, kTermSize);
        if (x + tw > figureWidth && lines.back().size() > 1) {
            lines.emplace_back();
            x = indent;
        }
        lines.back().insert(lines.back().end(), term.begin(), term.end());
        x += tw;
    };
    // With no groups, the expression is the constant opposite to the grouped digit: 0 for a sum of
    // products, 1 for a product of sums.
    if (map.groups.empty())
        addTerm({Token{zeros ? "1" : "0"}}, false);
    for (std::size_t k = 0; k < map.groups.size(); ++k)
        addTerm(groupTokens(map, map.groups[k], true), k > 0);
    // The not-proven mark is added as a last piece with no joiner, so it can also go onto a new
    // line.
    if (!map.proven)
        addTerm({Token{kNotProvenMark}}, false);
    // The expression starts 36 below the lower of the map's bottom and the last legend baseline;
    // legendBottom is one step past that baseline.
    double ey = std::max(mapTop + mapHeight, legendBottom - kLineStep) + 36;
    double widest = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const double lx = kMargin + (k ? indent : 0);
        const double end = w.tokens(lx, ey, lines[k], kTermSize, "#000000");
        widest = std::max(widest, end - kMargin);
        ey += kLineStep;
    }

    const double width = std::ceil(kMargin + std::max(figureWidth, widest) + kMargin);
    // ey has moved one step past the last line, so that step is taken back. Then 12 is added for
    // the glyphs below the baseline, plus the margin.
    const double height = std::ceil(ey - kLineStep + 12 + kMargin);
    KarnaughFigure figure = std::move(w.figure);
    figure.width = width;
    figure.height = height;
    figure.ringCount = ringCount;
    // The white rectangle comes before the body so the figure has an opaque background under
    // everything drawn.
    figure.svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        number(width) + "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(width) + " " + number(height) +
        "\">\n";
    figure.svg += "<title>" + xmlEscaped("Tableau de Karnaugh de " + shownName) + "</title>\n";
    figure.svg +=
        "<rect x=\"0\" y=\"0\" width=\"" + number(width) + "\" height=\"" + number(height) + "\" fill=\"#ffffff\"/>\n";
    figure.svg += w.body;
    figure.svg += "</svg>\n";
    return figure;
}

std::string karnaughSvg(const KarnaughMap &map, const std::string &outputName)
{
    // Builds the whole figure and keeps only its SVG text.
    return karnaughFigure(map, outputName).svg;
}

}  // namespace gvl
