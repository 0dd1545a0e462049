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

TextFont equationFont() { return {"MS Sans Serif", 9.75, true, false}; }

EquationLayout layoutEquations(const std::vector<EquationLine> &lines, const MeasureWidth &measure,
                               const EquationStyle &style)
{
    EquationLayout layout;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        const EquationLine &line = lines[k];
        layout.equationLineTop = style.lineStep * i + style.lineOffset;
        const std::size_t first = layout.items.size();
        LineLayout l(layout.items, i, layout.equationLineTop, measure, style);
        l.caption(line.segment ? line.name + " =" : line.name + style.outputCaptionSuffix);
        l.expression(line.expression);
        for (std::size_t n = first; n < layout.items.size(); ++n)
            layout.items[n].light = line.light;
        layout.equationsWidth = std::max(layout.equationsWidth, l.x());
    }
    return layout;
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
