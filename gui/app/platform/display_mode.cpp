/*
 * Measures the primary screen in device pixels and, on X11 only, sets the screen to one of the
 * sizes RandR lists for the root window, keeping its rotation.
 */
#include "app/platform/display_mode.h"

#include <QGuiApplication>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace gvl::gui {

QSize SystemDisplayMode::measure()
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->size() * screen->devicePixelRatio();
    return {};
}

bool SystemDisplayMode::switchTo(int widthPx, int heightPx)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase))
        return false;
    const Window root = DefaultRootWindow(display);
    XRRScreenConfiguration *config = XRRGetScreenInfo(display, root);
    if (!config)
        return false;
    bool switched = false;
    int sizeCount = 0;
    XRRScreenSize *sizes = XRRConfigSizes(config, &sizeCount);
    for (int i = 0; i < sizeCount; ++i) {
        // Only a size whose width and height both match is taken; the first one found is set with
        // the rotation the screen has now.
        if (sizes[i].width == widthPx && sizes[i].height == heightPx) {
            Rotation rotation = 0;
            XRRConfigCurrentConfiguration(config, &rotation);
            switched = XRRSetScreenConfig(display, config, root, i, rotation, CurrentTime) == RRSetConfigSuccess;
            break;
        }
    }
    // Freed whether or not a size matched.
    XRRFreeScreenConfigInfo(config);
    XFlush(display);
    return switched;
}

}  // namespace gvl::gui
