#pragma once
// The program's image lists, drawn from the SVG artwork compiled into the
// program: board pictures (ImaList), main-toolbar icons (imlIcons), tool-box
// pictures (Icoutils), mouse pointers (Imapoint) and display segments.

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QSvgRenderer;

namespace gvl::gui {

enum class ImageList { ImaList, imlIcons, Icoutils, Imapoint };

class Images {
public:
    // Makes the compiled-in artwork reachable; called once at start.
    static void registerResources();
    static QString path(ImageList list, int picture);
    static QString path(const QString &name);  // ":/images/<name>.svg"
    // A renderer for a picture; null when the picture is missing.
    static QSvgRenderer *renderer(const QString &resourcePath);
    // The same picture in the adapted palette's colours (board/palette.h,
    // kAdaptedPictureColours); the picture itself when `adaptedColours` is false.
    static QSvgRenderer *renderer(const QString &resourcePath, bool adaptedColours);
    static QIcon icon(ImageList list, int picture);
    static QPixmap pixmap(const QString &resourcePath, QSize size);
    // Pointer picture n of Imapoint, with its hot spot.
    static QCursor pointer(int picture);
};

}  // namespace gvl::gui
