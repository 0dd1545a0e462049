#pragma once
// The screen's display mode: the program runs at 800 x 600 and gives the
// screen its own size back when it ends.

#include <QSize>

namespace gvl::gui {

class DisplayMode {
public:
    virtual ~DisplayMode() = default;
    // The screen size in pixels now.
    virtual QSize measure() = 0;
    // Switches the display to a pixel size for this run only. True when the
    // display took that size; a failure is not reported to the user (the
    // program goes on in whatever mode the display has).
    virtual bool switchTo(int widthPx, int heightPx) = 0;
};

// The mode is switched only when both the width differs from 800 and the
// height differs from 600.
inline bool needsDisplaySwitch(QSize screen) { return screen.width() != 800 && screen.height() != 600; }

// The real one: X11 RandR when the program runs on X11, nothing elsewhere.
class SystemDisplayMode : public DisplayMode {
public:
    QSize measure() override;
    bool switchTo(int widthPx, int heightPx) override;
};

}  // namespace gvl::gui
