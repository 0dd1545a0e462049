#include "truthtable/equation_layout.h"

#include <algorithm>

namespace gvl {

namespace {

// "¤" (U+00A4) in UTF-8.
constexpr char kXnorLead = '\xC2';
constexpr char kXnorTrail = '\xA4';

// The layout of one line: the running x, the text not placed yet and the
// negation bars by depth.
class LineLayout {
public:
    LineLayout(std::vector<EquationItem> &items, int line, int top, const MeasureWidth &measure,
               const EquationStyle &style)
        : items_(items), line_(line), top_(top), x_(style.startX), measure_(measure), style_(style)
    {
    }

    int x() const { return x_; }

    void caption(const std::string &text)
    {
        items_.push_back({EquationItemKind::Caption, line_, x_, top_, 0, text, 0});
        x_ += measure_(text);
    }

    void expression(const std::string &e)
    {
        for (std::size_t k = 0; k < e.size(); ++k) {
            const char ch = e[k];
            if (ch == '@') {
                operatorPicture(kExclusiveOrPicture);
            } else if (ch == kXnorLead && k + 1 < e.size() && e[k + 1] == kXnorTrail) {
                operatorPicture(kExclusiveNorPicture);
                ++k;
            } else if (ch == '-') {
                openNegation();
            } else if (ch == ']') {
                closeNegation();
            } else if (ch != '[') {
                pending_ += ch;
            }
        }
        placePending();
    }

private:
    void placeText(const std::string &text)
    {
        items_.push_back({EquationItemKind::Text, line_, x_, top_, 0, text, 0});
    }

    // Places the text not yet placed, when there is some, and moves past it.
    void placePending()
    {
        if (pending_.empty())
            return;
        placeText(pending_);
        x_ += measure_(pending_);
        pending_.clear();
    }

    // The text before an operator is placed even when it is empty, and the
    // picture overlaps its neighbours on both sides.
    void operatorPicture(int picture)
    {
        placeText(pending_);
        x_ += measure_(pending_) - style_.textBeforeOperatorOverlap;
        items_.push_back({EquationItemKind::Operator, line_, x_, top_ - style_.operatorRaise, 0, {}, picture});
        x_ += style_.operatorWidth - style_.operatorOverlap;
        pending_.clear();
    }

    void openNegation()
    {
        ++depth_;
        if (static_cast<int>(barStartX_.size()) <= depth_) {
            barStartX_.resize(depth_ + 1, 0);
            barHeight_.resize(depth_ + 1, 0);
        }
        placePending();
        barStartX_[depth_] = x_;
    }

    // Within one outermost negation the first bar to close lies 10 twips
    // above the line; each depth that closes its first bar later lies 40
    // higher than the previous one, and keeps its height until the outermost
    // negation closes. A "]" with no negation open (a name may hold one)
    // draws nothing.
    void closeNegation()
    {
        if (depth_ == 0)
            return;
        placePending();
        if (!barStarted_) {
            barStarted_ = true;
            barHeight_[depth_] = 10;
        } else if (barHeight_[depth_] == 0) {
            ++barLevel_;
            barHeight_[depth_] = 40 * barLevel_ + 10;
        }
        const int y = top_ - barHeight_[depth_];
        items_.push_back({EquationItemKind::Bar, line_, barStartX_[depth_], y, x_, {}, 0});
        if (--depth_ == 0) {
            barStarted_ = false;
            barLevel_ = 0;
            std::fill(barHeight_.begin(), barHeight_.end(), 0);
        }
    }

    std::vector<EquationItem> &items_;
    int line_;
    int top_;
    int x_;
    const MeasureWidth &measure_;
    const EquationStyle &style_;
    std::string pending_;
    int depth_ = 0;
    bool barStarted_ = false;
    int barLevel_ = 0;
    std::vector<int> barStartX_{0};
    std::vector<int> barHeight_{0};
};

}  // namespace

namespace {

// A place where a row may end, in the coordinates of the unwrapped line.
struct BreakPlace {
    int x = 0;
    int preference = 0;  // after a "+" 3, after a "." or an operator 2, elsewhere 1
};

bool startsCodePoint(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }

// Where the laid-out pieces of one line (items[first..]) may be cut.
std::vector<BreakPlace> breakPlaces(const std::vector<EquationItem> &items, std::size_t first,
                                    const MeasureWidth &measure, const EquationStyle &style)
{
    std::vector<BreakPlace> places;
    for (std::size_t n = first; n < items.size(); ++n) {
        const EquationItem &it = items[n];
        if (it.kind == EquationItemKind::Operator) {
            places.push_back({it.x + style.operatorWidth - style.operatorOverlap, 2});
        } else if (it.kind == EquationItemKind::Text) {
            for (std::size_t k = 1; k < it.text.size(); ++k) {
                if (!startsCodePoint(it.text[k]))
                    continue;
                const char before = it.text[k - 1];
                const int preference = before == '+' ? 3 : (before == '.' || before == ' ') ? 2 : 1;
                places.push_back({it.x + measure(it.text.substr(0, k)), preference});
            }
        }
    }
    std::sort(places.begin(), places.end(), [](const BreakPlace &a, const BreakPlace &b) { return a.x < b.x; });
    return places;
}

// The row starts of a line ending at `end`: each row takes as much as fits
// in its width, ending where the line reads best in the second half of it.
std::vector<int> rowStarts(const std::vector<BreakPlace> &places, int end, const EquationStyle &style)
{
    std::vector<int> starts{style.startX};
    int left = style.startX;  // where the row is drawn
    while (true) {
        const int s = starts.back();
        const int room = std::max(1, style.wrapWidth - left);
        if (end - s <= room)
            break;
        const BreakPlace *chosen = nullptr;
        for (const int from : {s + room / 2, s + 1}) {
            for (const BreakPlace &b : places)
                if (b.x >= from && b.x <= s + room && (!chosen || b.preference >= chosen->preference))
                    chosen = &b;
            if (chosen)
                break;
        }
        if (!chosen) {
            // Nothing fits the row: it ends at the first place after it, if any.
            for (const BreakPlace &b : places)
                if (b.x > s) {
                    chosen = &b;
                    break;
                }
        }
        if (!chosen)
            break;
        starts.push_back(chosen->x);
        left = style.startX + style.wrapIndent;
    }
    return starts;
}

// Moves the pieces of one line (items[first..], all on row `firstRow`) over
// the rows starting at `starts`; gives the widest row's right end.
int wrapLine(std::vector<EquationItem> &items, std::size_t first, const std::vector<int> &starts, int end,
             const MeasureWidth &measure, const EquationStyle &style)
{
    auto rowOf = [&](int x) {
        std::size_t r = 0;
        while (r + 1 < starts.size() && starts[r + 1] <= x)
            ++r;
        return r;
    };
    auto rowLeft = [&](std::size_t r) { return r == 0 ? style.startX : style.startX + style.wrapIndent; };
    auto moved = [&](EquationItem it, std::size_t r, int x) {
        it.x = rowLeft(r) + x - starts[r];
        it.y += static_cast<int>(r) * style.lineStep;
        return it;
    };

    std::vector<EquationItem> out(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(first));
    for (std::size_t n = first; n < items.size(); ++n) {
        const EquationItem &it = items[n];
        switch (it.kind) {
        case EquationItemKind::Caption:
        case EquationItemKind::Operator:
            out.push_back(moved(it, rowOf(it.x), it.x));
            break;
        case EquationItemKind::Text: {
            // Cut where the rows start inside the piece.
            std::size_t from = 0;
            int fromX = it.x;
            std::size_t r = rowOf(it.x);
            for (std::size_t k = 1; k <= it.text.size(); ++k) {
                if (k < it.text.size() && !startsCodePoint(it.text[k]))
                    continue;
                const int x = k < it.text.size() ? it.x + measure(it.text.substr(0, k)) : -1;
                const bool cut = k < it.text.size() && r + 1 < starts.size() && x >= starts[r + 1];
                if (k == it.text.size() || cut) {
                    EquationItem piece = it;
                    piece.text = it.text.substr(from, k - from);
                    out.push_back(moved(piece, r, fromX));
                    from = k;
                    fromX = x;
                    if (cut)
                        r = rowOf(x);
                }
            }
            if (it.text.empty())
                out.push_back(moved(it, r, it.x));
            break;
        }
        case EquationItemKind::Bar:
            // One bar per row it crosses.
            for (std::size_t r = rowOf(it.x), last = rowOf(std::max(it.x, it.x2 - 1)); r <= last; ++r) {
                const int a = std::max(it.x, starts[r]);
                const int b = r + 1 < starts.size() ? std::min(it.x2, starts[r + 1]) : it.x2;
                EquationItem piece = moved(it, r, a);
                piece.x2 = piece.x + (b - a);
                out.push_back(piece);
            }
            break;
        }
    }
    items = std::move(out);

    int widest = 0;
    for (std::size_t r = 0; r < starts.size(); ++r) {
        const int rowEnd = r + 1 < starts.size() ? starts[r + 1] : end;
        widest = std::max(widest, rowLeft(r) + rowEnd - starts[r]);
    }
    return widest;
}

}  // namespace

TextFont equationFont() { return {"MS Sans Serif", 9.75, true, false}; }

std::string equationCaptionSuffix(const EquationLine &line, const EquationStyle &style)
{
    // A minimal sum's line is this program's own: a blank on either side of
    // the sign, wherever it is shown.
    if (line.light)
        return " = ";
    return line.segment ? style.segmentCaptionSuffix : style.outputCaptionSuffix;
}

EquationLayout layoutEquations(const std::vector<EquationLine> &lines, const MeasureWidth &measure,
                               const EquationStyle &style)
{
    EquationLayout layout;
    int row = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        const EquationLine &line = lines[k];
        ++row;
        const int top = style.lineStep * row + style.lineOffset;
        const std::size_t first = layout.items.size();
        LineLayout l(layout.items, i, top, measure, style);
        // A minimal sum says so, so that its longer two-level form is not taken for a mistake.
        const std::string name = line.light ? line.name + kSimplifiedMark : line.name;
        l.caption(name + equationCaptionSuffix(line, style));
        l.expression(line.expression);
        for (std::size_t n = first; n < layout.items.size(); ++n)
            layout.items[n].light = line.light;
        int width = l.x();
        if (style.wrapWidth > 0 && l.x() > style.wrapWidth) {
            const std::vector<int> starts =
                rowStarts(breakPlaces(layout.items, first, measure, style), l.x(), style);
            if (starts.size() > 1) {
                width = wrapLine(layout.items, first, starts, l.x(), measure, style);
                row += static_cast<int>(starts.size()) - 1;
            }
        }
        layout.equationLineTop = style.lineStep * row + style.lineOffset;
        layout.equationsWidth = std::max(layout.equationsWidth, width);
    }
    layout.rowCount = row;
    return layout;
}

void appendEquationNotice(EquationLayout &layout, const std::string &notice, int width, const MeasureWidth &measure,
                          const EquationStyle &style)
{
    const int line = layout.items.empty() ? 1 : layout.items.back().line + 1;
    std::string row;
    auto placeRow = [&] {
        ++layout.rowCount;
        const int top = style.lineStep * layout.rowCount + style.lineOffset;
        EquationItem it{EquationItemKind::Text, line, style.startX, top, 0, row, 0, true};
        layout.items.push_back(it);
        layout.equationLineTop = top;
        layout.equationsWidth = std::max(layout.equationsWidth, style.startX + measure(row));
        row.clear();
    };
    std::size_t at = 0;
    while (at < notice.size()) {
        std::size_t end = notice.find(' ', at);
        if (end == std::string::npos)
            end = notice.size();
        // An opening quote keeps to the word after it, as a closing mark to the one before.
        if (notice.compare(at, end - at, "\u00AB") == 0 && end < notice.size()) {
            end = notice.find(' ', end + 1);
            if (end == std::string::npos)
                end = notice.size();
        }
        const std::string word = notice.substr(at, end - at);
        const bool mark = word == ":" || word == "!" || word == "?" || word == ";" || word == "\u00BB" ||
                          word.rfind("\u00BB", 0) == 0;
        const std::string longer = row.empty() ? word : row + " " + word;
        if (!row.empty() && !mark && measure(longer) > width)
            placeRow();
        row = row.empty() ? word : row + " " + word;
        at = end + 1;
    }
    if (!row.empty())
        placeRow();
}

int equationItemRow(const EquationItem &item, const EquationStyle &style)
{
    // Pictures and bars sit a little above their row's top, never half a step.
    const int fromFirst = item.y - style.lineOffset - style.lineStep;
    const int step = std::max(1, style.lineStep);
    return 1 + (fromFirst + step / 2 >= 0 ? (fromFirst + step / 2) / step : -((step / 2 - fromFirst - 1) / step));
}

EquationsPaneGeometry equationsPaneGeometry(int equationLineTop, int equationsWidth, bool tablePaneShown)
{
    const int h = equationLineTop, w = equationsWidth;
    const bool tallNarrow = h > 7600 && w < 3526;
    const bool wideShort = w > 3750 && h < 7001;
    const bool tallWide = h >= 7001 && w >= 3526;

    EquationsPaneGeometry g;
    if (tablePaneShown) {
        g.vBarLeft = 3495;
        if (tallNarrow) {
            g.vBarShown = true;
            g.vBarHeight = 7830;
            g.equationsVScrollRange = h - 7500;
        } else if (wideShort) {
            g.hBarShown = true;
            g.hBarWidth = 3750;
        } else if (tallWide) {
            g.vBarShown = true;
            g.vBarHeight = 7590;
            g.equationsVScrollRange = h - 7300;
            g.hBarShown = true;
            g.hBarWidth = 3510;
            g.cacheShown = true;
        }
        return g;
    }

    // Alone across the window: the lines fit in width, only the vertical bar remains.
    g.paneLeft = 120;
    g.paneWidth = 11700;
    g.pictureLeft = 200;
    g.pictureWidth = 11700;
    g.titleLeft = 4068;
    g.vBarLeft = 11400;
    if (tallNarrow || tallWide) {
        g.vBarShown = true;
        g.vBarHeight = 7830;
        g.equationsVScrollRange = tallNarrow ? h - 7500 : h - 7300;
    }
    return g;
}

}  // namespace gvl
