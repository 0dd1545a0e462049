/*
 * Turns a Chronogram into three text formats: an SVG timing diagram for an optional window of
 * steps, a CSV table and a VCD dump. All three read the same waves in order. Each treats the level
 * before the change as a step before step 0, and reads a missing step level as 0. The SVG sizes
 * its columns from the longest name and its steps and rows from the requested room. The VCD gives
 * each wave a short base-94 identifier and a name made unique after its characters are replaced.
 */
#include "engine/chronogram_export.h"

#include <algorithm>

#include "files/xml_text.h"
#include "truthtable/table_csv.h"

namespace gvl {

namespace {

// Characters on the screen of a UTF-8 text (for the width of the name column).
int screenLength(const std::string &text)
{
    // Every byte that is not a UTF-8 continuation byte (10xxxxxx) counts as one character, so
    // "Étape", which is 6 bytes, counts as 5.
    int n = 0;
    for (unsigned char ch : text)
        n += (ch & 0xC0) != 0x80;
    return n;
}

// Each role gets its own colour, used for the name, the trace and its light fill.
const char *roleColour(ChronogramSignal::Role role)
{
    switch (role) {
    case ChronogramSignal::Role::Input: return "#1f4e9c";
    case ChronogramSignal::Role::Output: return "#b22222";
    case ChronogramSignal::Role::Segment: return "#8a5a00";
    case ChronogramSignal::Role::Probe: return "#2e7d32";
    }
    return "#000000";
}

std::string num(double v)
{
    // The trailing zeros of std::to_string's six decimals are cut, then a bare point: 28.500000
    // becomes "28.5", 46.000000 becomes "46" and 0.000000 becomes "0".
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

// VCD identifiers: printable characters from '!' on, in base 94.
std::string vcdId(int k)
{
    // The least significant digit comes first: 0 gives "!", 93 gives "~" and 94 gives "!\"".
    std::string id;
    do {
        id += static_cast<char>('!' + k % 94);
        k /= 94;
    } while (k > 0);
    return id;
}

std::string vcdName(const std::string &name)
{
    std::string out;
    for (char ch : name) {
        const auto u = static_cast<unsigned char>(ch);
        // Control characters, blanks and the characters . $ ( ) , become '_'. Runs of '_' are then
        // folded to one and trailing ones are dropped, so "Z (sortie)" becomes "Z_sortie". A name
        // left empty becomes "_".
        out += u <= ' ' || ch == '.' || ch == '$' || ch == '(' || ch == ')' || ch == ',' ? '_' : ch;
    }
    while (out.find("__") != std::string::npos)
        out.replace(out.find("__"), 2, "_");
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out.empty() ? "_" : out;
}

}  // namespace

std::string chronogramSvg(const Chronogram &g, const ChronogramPicture &p)
{
    // The first step is clamped into 0..lastStep. The last step is clamped to at least the first,
    // so the picture always shows at least one step.
    const int first = std::clamp(p.firstStep, 0, g.lastStep);
    const int last = p.lastStep < 0 ? g.lastStep : std::clamp(p.lastStep, first, g.lastStep);
    const int steps = last - first + 1;

    // The name column is at least 6 characters wide. With 6 characters, left = 12 + 43.8 + 12 =
    // 67.8.
    int nameChars = 6;
    for (const ChronogramSignal &s : g.waves)
        nameChars = std::max(nameChars, screenLength(s.name));
    constexpr double charWidth = 7.3;  // a 12-unit monospaced character
    const double left = 12 + nameChars * charWidth + 12;
    const double axisTop = 46, rowsTop = axisTop + 22;
    // Before the first step: a whole column "avant" on a picture from step 0, half a step on a later page.
    const double leadSteps = first == 0 ? 1.0 : 0.5;
    double stepWidth = kChronogramStepWidth;
    // A step only ever widens, filling the width left after the name column and margin over the
    // steps plus the lead. With width 800, left 67.8 and 9 steps from 0, that is 720.2 / 10 =
    // 72.02.
    if (p.width > 0)
        stepWidth = std::max(stepWidth, (p.width - left - 12) / (steps + leadSteps));
    double rowHeight = kChronogramRowHeight;
    // Rows share the height below the axis, but stay between one and two times
    // kChronogramRowHeight.
    if (p.height > 0 && !g.waves.empty())
        rowHeight = std::clamp((p.height - rowsTop - 10) / static_cast<double>(g.waves.size()),
                               static_cast<double>(kChronogramRowHeight), 2.0 * kChronogramRowHeight);
    const double lead = leadSteps * stepWidth;
    const double traceLeft = left + lead;
    const int titleChars = std::max(screenLength(p.title), screenLength(g.status()));
    // The picture keeps whichever is wider: the traces, the title or status line, or the requested
    // width.
    const double width = std::max({traceLeft + steps * stepWidth + 12, 24 + titleChars * charWidth, p.width});
    const double rowsBottom = rowsTop + static_cast<double>(g.waves.size()) * rowHeight;
    const double height = std::max(rowsBottom + 10, p.height);
    // The x of a step's left edge. x(last + 1) is the right end of the last column.
    const auto x = [&](int step) { return traceLeft + (step - first) * stepWidth; };

    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(width) + "\" height=\"" + num(height) +
           "\" viewBox=\"0 0 " + num(width) + " " + num(height) +
           "\" font-family=\"DejaVu Sans Mono, monospace\" font-size=\"12\">\n";
    out += "<rect x=\"0\" y=\"0\" width=\"" + num(width) + "\" height=\"" + num(height) + "\" fill=\"#ffffff\"/>\n";
    out += "<text x=\"12\" y=\"18\" font-weight=\"bold\">" + xmlEscaped(p.title.empty() ? "Chronogramme" : p.title) +
           "</text>\n";
    out += "<text x=\"12\" y=\"36\">" + xmlEscaped(g.status()) + "</text>\n";

    // The step shaded as the one on the board.
    if (p.markedStep >= first && p.markedStep <= last)
        out += "<rect x=\"" + num(x(p.markedStep)) + "\" y=\"" + num(axisTop) + "\" width=\"" + num(stepWidth) +
               "\" height=\"" + num(rowsBottom + 4 - axisTop) + "\" fill=\"#ffe680\" fill-opacity=\"0.6\"/>\n";
    // Step numbers and the lines between steps.
    out += "<g fill=\"#444444\" text-anchor=\"middle\" font-size=\"11\">\n";
    // The "avant" label is centred in the lead column, which is a whole step wide only on a
    // picture from step 0.
    if (first == 0)
        out += "<text x=\"" + num(left + lead / 2) + "\" y=\"" + num(axisTop + 14) + "\">avant</text>\n";
    for (int s = first; s <= last; ++s)
        out += "<text x=\"" + num(x(s) + stepWidth / 2.0) + "\" y=\"" + num(axisTop + 14) + "\">" + std::to_string(s) +
               "</text>\n";
    out += "</g>\n<g stroke=\"#d0d0d0\" stroke-width=\"1\">\n";
    // One more line than steps closes the right edge of the last column.
    for (int s = first; s <= last + 1; ++s)
        out += "<line x1=\"" + num(x(s)) + "\" y1=\"" + num(axisTop) + "\" x2=\"" + num(x(s)) + "\" y2=\"" +
               num(rowsBottom + 4) + "\"/>\n";
    out += "</g>\n";

    for (std::size_t k = 0; k < g.waves.size(); ++k) {
        const ChronogramSignal &s = g.waves[k];
        const double top = rowsTop + static_cast<double>(k) * rowHeight;
        const double high = top + 6, low = top + rowHeight - 8;
        const char *colour = roleColour(s.role);
        out += "<text x=\"12\" y=\"" + num(top + rowHeight / 2.0 + 4) + "\" fill=\"" + colour + "\">" +
               xmlEscaped(s.name) + "</text>\n";
        // The level before the first step drawn, then each step's.
        const auto levelAt = [&](int step) {
            // Step -1 is the level before the change. On a later page, first - 1 reads the
            // previous step's level for the half-step lead.
            if (step < 0)
                return static_cast<int>(s.before);
            return step < static_cast<int>(s.levels.size()) ? static_cast<int>(s.levels[step]) : 0;
        };
        const auto y = [&](int level) { return level == 1 ? high : low; };
        std::string points = num(left) + "," + num(y(levelAt(first - 1)));
        // The fill outline starts on the low line, follows the trace and drops back to the low
        // line at the right end. The closed polygon therefore shades only the spans where the
        // signal is high.
        std::string fill = num(left) + "," + num(low);
        int prev = levelAt(first - 1);
        fill += " " + num(left) + "," + num(y(prev));
        for (int st = first; st <= last; ++st) {
            const int v = levelAt(st);
            // A level change adds a vertical edge at the step's left x, and a steady level adds no
            // point. The trace stays a horizontal line across unchanged steps.
            if (v != prev) {
                points += " " + num(x(st)) + "," + num(y(prev)) + " " + num(x(st)) + "," + num(y(v));
                fill += " " + num(x(st)) + "," + num(y(prev)) + " " + num(x(st)) + "," + num(y(v));
            }
            prev = v;
        }
        points += " " + num(x(last + 1)) + "," + num(y(prev));
        fill += " " + num(x(last + 1)) + "," + num(y(prev)) + " " + num(x(last + 1)) + "," + num(low);
        out += "<polygon points=\"" + fill + "\" fill=\"" + colour + "\" fill-opacity=\"0.12\" stroke=\"none\"/>\n";
        out += "<polyline data-signal=\"" + xmlEscaped(s.name) + "\" points=\"" + points + "\" fill=\"none\" stroke=\"" +
               colour + "\" stroke-width=\"2\"/>\n";
    }
    out += "</svg>\n";
    return out;
}

std::vector<std::pair<int, int>> chronogramPages(const Chronogram &g, int stepsPerPage)
{
    std::vector<std::pair<int, int>> pages;
    // A page size of 0 or less is taken as 1. With lastStep 12 and 5 per page, the pages are
    // (0,4), (5,9) and (10,12).
    const int per = std::max(1, stepsPerPage);
    for (int first = 0; first <= g.lastStep; first += per)
        pages.emplace_back(first, std::min(g.lastStep, first + per - 1));
    return pages;
}

std::string chronogramCsv(const Chronogram &g)
{
    std::string out = "Étape";
    for (const ChronogramSignal &s : g.waves)
        out += "," + csvField(s.name);
    out += '\n';
    out += "avant";
    for (const ChronogramSignal &s : g.waves)
        out += s.before ? ",1" : ",0";
    out += '\n';
    for (int step = 0; step <= g.lastStep; ++step) {
        out += std::to_string(step);
        for (const ChronogramSignal &s : g.waves)
            out += step < static_cast<int>(s.levels.size()) && s.levels[step] ? ",1" : ",0";
        out += '\n';
    }
    return out;
}

std::string chronogramVcd(const Chronogram &g, const std::string &title)
{
    std::string out;
    out += "$comment\n  " + (title.empty() ? std::string("Chronogramme") : title) + "\n  " + g.status() +
           "\n  Un pas de temps = une étape (un temps de porte) : au temps 0 les niveaux d'avant,"
           "\n  au temps 1 le changement des entrées (étape 0), au temps N + 1 l'étape N.\n$end\n";
    out += "$version GRAVELUNE $end\n";
    out += "$timescale 1 ns $end\n";
    out += "$scope module circuit $end\n";
    // Names that the blanks made alike get a number.
    std::vector<std::string> names;
    for (const ChronogramSignal &s : g.waves) {
        std::string name = vcdName(s.name);
        // The base name is rebuilt for each try, so a second "A_1" becomes "A_1_2" and a third
        // becomes "A_1_3".
        for (int n = 2; std::find(names.begin(), names.end(), name) != names.end(); ++n)
            name = vcdName(s.name) + "_" + std::to_string(n);
        names.push_back(name);
    }
    // Identifiers follow the wave index, so the dump lines below find a wave by its position.
    for (std::size_t k = 0; k < g.waves.size(); ++k)
        out += "$var wire 1 " + vcdId(static_cast<int>(k)) + " " + names[k] + " $end\n";
    out += "$upscope $end\n$enddefinitions $end\n";
    // Step -1 is the level before the change.
    const auto level = [&](const ChronogramSignal &s, int step) {
        if (step < 0)
            return s.before;
        return step < static_cast<int>(s.levels.size()) ? s.levels[step] : std::uint8_t{0};
    };
    out += "#0\n$dumpvars\n";
    for (std::size_t k = 0; k < g.waves.size(); ++k)
        out += std::string(level(g.waves[k], -1) ? "1" : "0") + vcdId(static_cast<int>(k)) + "\n";
    out += "$end\n";
    // A time mark is written only for a step where at least one signal differs from the step
    // before. Step 0 is compared with the level before the change.
    for (int step = 0; step <= g.lastStep; ++step) {
        std::string changes;
        for (std::size_t k = 0; k < g.waves.size(); ++k)
            if (level(g.waves[k], step) != level(g.waves[k], step - 1))
                changes += std::string(level(g.waves[k], step) ? "1" : "0") + vcdId(static_cast<int>(k)) + "\n";
        if (!changes.empty())
            out += "#" + std::to_string(step + 1) + "\n" + changes;
    }
    // A closing mark at lastStep + 2 ends the last step one unit after it starts.
    out += "#" + std::to_string(g.lastStep + 2) + "\n";
    return out;
}

}  // namespace gvl
