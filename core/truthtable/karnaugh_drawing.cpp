#include "truthtable/karnaugh_drawing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/expression_text.h"
#include "files/xml_text.h"

namespace gvl {

const char *mapKindName(bool productOfSums) { return productOfSums ? "Produit de sommes" : "Somme de produits"; }

namespace {

// Okabe-Ito, without its yellow, which is too pale on white paper.
constexpr std::array<const char *, 7> kColours{"#0072B2", "#D55E00", "#009E73", "#CC79A7",
                                               "#E69F00", "#56B4E9", "#000000"};
constexpr std::array<const char *, 6> kDashes{"", "9 4", "2.5 3.5", "12 4 2.5 4", "5 5", "16 6"};

// ---- shared by both forms

std::string axisInputs(const KarnaughMap &map, const KarnaughAxis &axis, const char *separator)
{
    std::string text;
    for (int input : axis.inputs) {
        if (!text.empty())
            text += separator;
        text += map.inputNames[static_cast<std::size_t>(input - 1)];
    }
    return text;
}

// The heading of sub-map (br, bc): "E4 = 0", "E5 = 1, E4 = 0"; empty for a single map.
std::string blockHeading(const KarnaughMap &map, int br, int bc)
{
    std::string text;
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
    const bool several = std::popcount(static_cast<unsigned>(g.care)) > 1;
    return map.productOfSums && several ? "(" + g.text + ")" : g.text;
}

std::string expressionLine(const KarnaughMap &map, const std::string &outputName)
{
    return outputName + " = " + map.expression + (map.proven ? "" : kNotProvenMark);
}

std::string padded(const std::string &text, int width, bool right)
{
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
    std::snprintf(buffer, sizeof buffer, "%.1f", std::round(v * 10) / 10);
    std::string s = buffer;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0)
        s.resize(s.size() - 2);
    return s == "-0" ? "0" : s;
}

constexpr double kCell = 48;
constexpr double kMargin = 16;
constexpr double kCornerHeight = 46;
constexpr double kBlockHeadingHeight = 26;
constexpr double kBlockGap = 30;
constexpr double kTitleHeight = 34;
constexpr double kLabelSize = 14;
constexpr double kValueSize = 21;
constexpr double kRowNumberSize = 9.5;
constexpr double kTermSize = 15;
constexpr double kLineStep = 26;
constexpr double kSampleWidth = 40;
constexpr double kStroke = 3;
constexpr double kRadius = 12;
// The advance of one character of the monospaced fonts named (0.6 em).
constexpr double kMonoAdvance = 0.6;
// A rough advance of the sans-serif labels, used only to leave them room.
constexpr double kSansAdvance = 0.62;

const char *const kSans = "sans-serif";
const char *const kMono = "monospace";

// A piece of a term's text: a name, a sign, or a negated name under its bar.
struct Token {
    std::string text;
    bool barred = false;
};

std::vector<Token> groupTokens(const KarnaughMap &map, const KarnaughGroup &g, bool inExpression)
{
    std::vector<Token> tokens;
    if (g.care == 0) {
        tokens.push_back({map.productOfSums ? "0" : "1"});
        return tokens;
    }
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
        w += characterCount(t.text) * kMonoAdvance * size;
    return w;
}

class SvgWriter {
public:
    std::string body;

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
            const double w = characterCount(t.text) * kMonoAdvance * size;
            text(x, y, t.text, size, "start", colour, false, kMono);
            if (t.barred)
                line(x + 1, y - 0.86 * size, x + w - 1, y - 0.86 * size, colour, 1.3);
            x += w;
        }
        return x;
    }
};

// The outline of one piece: a rounded rectangle, or the part of it left when
// its open sides are taken away (the line then runs to the open edge).
std::string piecePath(double x0, double y0, double x1, double y1, bool openTop, bool openRight, bool openBottom,
                      bool openLeft)
{
    const double r = std::min({kRadius, (x1 - x0) / 2, (y1 - y0) / 2});
    const std::array<bool, 4> open{openTop, openRight, openBottom, openLeft};
    // Corners clockwise from the top left; side s runs from corner s to corner s + 1.
    const std::array<std::pair<double, double>, 4> corner{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
    // The unit direction of each side.
    const std::array<std::pair<double, double>, 4> dir{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    auto pt = [](double x, double y) { return number(x) + "," + number(y); };
    int start = 0;
    if (std::any_of(open.begin(), open.end(), [](bool o) { return o; })) {
        // Start on the first closed side after an open one.
        for (int s = 0; s < 4; ++s)
            if (open[static_cast<std::size_t>((s + 3) % 4)] && !open[static_cast<std::size_t>(s)]) {
                start = s;
                break;
            }
    }
    std::string d;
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
        const double sx = previousClosed ? ax + dx * r : ax, sy = previousClosed ? ay + dy * r : ay;
        const double ex = nextClosed ? bx - dx * r : bx, ey = nextClosed ? by - dy * r : by;
        if (!drawing) {
            d += "M" + pt(sx, sy);
            drawing = true;
        }
        d += " L" + pt(ex, ey);
        if (nextClosed) {
            const auto [ndx, ndy] = dir[static_cast<std::size_t>((s + 1) % 4)];
            d += " A" + number(r) + "," + number(r) + " 0 0 1 " + pt(bx + ndx * r, by + ndy * r);
        }
    }
    if (std::none_of(open.begin(), open.end(), [](bool o) { return o; }))
        d += " Z";
    return d;
}

}  // namespace

std::string groupColour(int g) { return kColours[static_cast<std::size_t>(g) % kColours.size()]; }
std::string groupDashes(int g) { return kDashes[static_cast<std::size_t>(g) % kDashes.size()]; }

std::string karnaughText(const KarnaughMap &map, const std::string &outputName)
{
    std::string text = outputName + " : " + mapKindName(map.productOfSums) + "\n";
    const std::string corner =
        axisInputs(map, map.rowAxis, " ") + " \\ " + axisInputs(map, map.columnAxis, " ");
    const int labelWidth = characterCount(corner);
    const int cellWidth = 4;
    const int blockWidth = labelWidth + cellWidth * map.columnAxis.size();
    for (int br = 0; br < map.blockRows; ++br) {
        std::vector<std::string> lines(static_cast<std::size_t>(map.rowAxis.size() + 2));
        for (int bc = 0; bc < map.blockColumns; ++bc) {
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
            if (k == 0 && map.blockRows * map.blockColumns == 1)
                continue;
            std::string l = lines[k];
            while (!l.empty() && l.back() == ' ')
                l.pop_back();
            text += l + "\n";
        }
    }
    text += "\n" + expressionLine(map, outputName) + "\n";
    for (const KarnaughGroup &g : map.groups) {
        text += termText(map, g) + "\t";
        for (std::size_t k = 0; k < g.rows.size(); ++k)
            text += (k ? " " : "") + std::to_string(g.rows[k]);
        text += "\n";
    }
    return text;
}

std::string karnaughSvg(const KarnaughMap &map, const std::string &outputName)
{
    SvgWriter w;
    const int rows = map.rowAxis.size(), columns = map.columnAxis.size();
    const std::string rowNames = axisInputs(map, map.rowAxis, " ");
    const std::string columnNames = axisInputs(map, map.columnAxis, " ");
    const double cornerWidth =
        std::max(64.0, (characterCount(rowNames) + 3) * kSansAdvance * kLabelSize + 8);
    const double cornerHeight = kCornerHeight;
    const bool headed = map.blockRows * map.blockColumns > 1;
    const double blockWidth = cornerWidth + columns * kCell;
    const double blockHeight = (headed ? kBlockHeadingHeight : 0) + cornerHeight + rows * kCell;
    const double mapLeft = kMargin, mapTop = kMargin + kTitleHeight;
    const double mapWidth = map.blockColumns * blockWidth + (map.blockColumns - 1) * kBlockGap;
    const double mapHeight = map.blockRows * blockHeight + (map.blockRows - 1) * kBlockGap;
    const bool zeros = map.productOfSums;

    // Title.
    w.text(kMargin, kMargin + 18, outputName + " : " + mapKindName(map.productOfSums), 17, "start", "#000000", true);

    struct Grid {
        double left = 0, top = 0;
    };
    auto gridOf = [&](int br, int bc) {
        const double bx = mapLeft + bc * (blockWidth + kBlockGap);
        const double by = mapTop + br * (blockHeight + kBlockGap);
        return Grid{bx + cornerWidth, by + (headed ? kBlockHeadingHeight : 0) + cornerHeight};
    };

    for (int br = 0; br < map.blockRows; ++br)
        for (int bc = 0; bc < map.blockColumns; ++bc) {
            const Grid g = gridOf(br, bc);
            const double bx = g.left - cornerWidth, top = g.top - cornerHeight;
            if (headed)
                w.text(g.left + columns * kCell / 2, top - 9, blockHeading(map, br, bc), 15, "middle", "#000000",
                       true);
            // The corner: the row inputs below its diagonal, the column inputs above.
            w.line(bx + 4, top + 2, g.left, g.top, "#000000", 1);
            w.text(bx + 4, g.top - 6, rowNames, kLabelSize, "start", "#000000", true);
            w.text(g.left - 2, top + 15, columnNames, kLabelSize, "end", "#000000", true);
            for (int c = 0; c < columns; ++c)
                w.text(g.left + (c + 0.5) * kCell, g.top - 7, map.columnAxis.labels[static_cast<std::size_t>(c)],
                       kLabelSize, "middle", "#333333");
            for (int r = 0; r < rows; ++r)
                w.text(g.left - 8, g.top + (r + 0.5) * kCell + kLabelSize * 0.35,
                       map.rowAxis.labels[static_cast<std::size_t>(r)], kLabelSize, "end", "#333333");
            // The cells.
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c) {
                    const int gr = br * rows + r, gc = bc * columns + c;
                    const double x = g.left + c * kCell, y = g.top + r * kCell;
                    const bool grouped = (map.cellValue(gr, gc) != 0) != zeros;
                    w.text(x + kCell / 2, y + kCell / 2 + kValueSize * 0.36, std::to_string(map.cellValue(gr, gc)),
                           kValueSize, "middle", grouped ? "#000000" : "#8a8a8a", grouped);
                    w.text(x + kCell - 3, y + kCell - 4, std::to_string(map.cellRow(gr, gc)), kRowNumberSize, "end",
                           "#8a8a8a");
                }
            for (int k = 1; k < rows; ++k)
                w.line(g.left, g.top + k * kCell, g.left + columns * kCell, g.top + k * kCell, "#000000", 1);
            for (int k = 1; k < columns; ++k)
                w.line(g.left + k * kCell, g.top, g.left + k * kCell, g.top + rows * kCell, "#000000", 1);
            w.body += "<rect x=\"" + number(g.left) + "\" y=\"" + number(g.top) + "\" width=\"" +
                      number(columns * kCell) + "\" height=\"" + number(rows * kCell) +
                      "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\"/>\n";
        }

    // The groups, each a little further inside its cells than the one before,
    // so that groups over the same cells stay apart.
    for (std::size_t k = 0; k < map.groups.size(); ++k) {
        const int gi = static_cast<int>(k);
        const double inset = 5 + (gi % 4) * 3.5;
        const double overrun = 7;
        for (const KarnaughPiece &p : map.groups[k].pieces) {
            const int br = p.row / rows, bc = p.column / columns;
            const Grid g = gridOf(br, bc);
            const double x0 = g.left + (p.column % columns) * kCell, y0 = g.top + (p.row % rows) * kCell;
            const double x1 = x0 + p.columnSpan * kCell, y1 = y0 + p.rowSpan * kCell;
            const double left = p.openLeft ? g.left - overrun : x0 + inset;
            const double right = p.openRight ? g.left + columns * kCell + overrun : x1 - inset;
            const double top = p.openTop ? g.top - overrun : y0 + inset;
            const double bottom = p.openBottom ? g.top + rows * kCell + overrun : y1 - inset;
            w.body += "<path d=\"" +
                      piecePath(left, top, right, bottom, p.openTop, p.openRight, p.openBottom, p.openLeft) +
                      "\" fill=\"none\" stroke=\"" + groupColour(gi) + "\" stroke-width=\"" + number(kStroke) +
                      "\" stroke-linecap=\"round\"";
            if (!groupDashes(gi).empty())
                w.body += " stroke-dasharray=\"" + groupDashes(gi) + "\"";
            w.body += "/>\n";
        }
    }

    // Beside the map: each group's term after a sample of its line.
    const double legendLeft = mapLeft + mapWidth + 34;
    double legendWidth = 0;
    double y = mapTop + 20;
    if (map.groups.empty()) {
        const std::string none = zeros ? "Aucun zéro à grouper." : "Aucun 1 à grouper.";
        w.text(legendLeft, y, none, kTermSize, "start", "#000000");
        legendWidth = characterCount(none) * kSansAdvance * kTermSize;
    }
    for (std::size_t k = 0; k < map.groups.size(); ++k) {
        const int gi = static_cast<int>(k);
        w.line(legendLeft, y - 5, legendLeft + kSampleWidth, y - 5, groupColour(gi), kStroke, groupDashes(gi));
        const std::vector<Token> tokens = groupTokens(map, map.groups[k], false);
        w.tokens(legendLeft + kSampleWidth + 10, y, tokens, kTermSize, groupColour(gi));
        legendWidth = std::max(legendWidth, kSampleWidth + 10 + tokensWidth(tokens, kTermSize));
        y += kLineStep;
    }
    const double legendBottom = y;

    // Under the map: the whole expression, cut after a sign when it is too long.
    const double figureWidth = std::max(legendLeft + legendWidth, mapLeft + mapWidth) - kMargin;
    std::vector<std::vector<Token>> lines(1);
    lines[0].push_back({outputName + " = "});
    double x = tokensWidth(lines[0], kTermSize);
    const double indent = x;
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
    if (map.groups.empty())
        addTerm({Token{zeros ? "1" : "0"}}, false);
    for (std::size_t k = 0; k < map.groups.size(); ++k)
        addTerm(groupTokens(map, map.groups[k], true), k > 0);
    if (!map.proven)
        addTerm({Token{kNotProvenMark}}, false);
    double ey = std::max(mapTop + mapHeight, legendBottom - kLineStep) + 36;
    double widest = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const double lx = kMargin + (k ? indent : 0);
        const double end = w.tokens(lx, ey, lines[k], kTermSize, "#000000");
        widest = std::max(widest, end - kMargin);
        ey += kLineStep;
    }

    const double width = std::ceil(kMargin + std::max(figureWidth, widest) + kMargin);
    const double height = std::ceil(ey - kLineStep + 12 + kMargin);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                      number(width) + "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(width) + " " +
                      number(height) + "\">\n";
    svg += "<title>" + xmlEscaped("Tableau de Karnaugh de " + outputName) + "</title>\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"" + number(width) + "\" height=\"" + number(height) +
           "\" fill=\"#ffffff\"/>\n";
    svg += w.body;
    svg += "</svg>\n";
    return svg;
}

}  // namespace gvl
