/*
 * Maps image lists and picture numbers to SVG resource paths and keeps one parsed renderer per
 * path and palette. That cache is the source of every pixmap, multi-size icon and mouse pointer
 * built here. registerResources must run before any path is read, and the cache is emptied when
 * the application shuts down.
 */
#include "app/images.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <map>
#include <utility>

#include "board/palette.h"
#include <memory>

// The artwork is compiled into the program's library; it is registered once,
// before the first picture is asked for.
static void registerArtwork()
{
    // Q_INIT_RESOURCE is used at global scope, outside gvl::gui, as the macro requires.
    Q_INIT_RESOURCE(gravelune);
    Q_INIT_RESOURCE(help);
}

namespace gvl::gui {

void Images::registerResources()
{
    // The static initializer calls registerArtwork only on the first call, however many
    // constructors call this.
    static const bool done = (registerArtwork(), true);
    (void)done;
}

namespace {
QString prefixOf(ImageList list)
{
    // A value outside these four cases gives an empty prefix.
    switch (list) {
    case ImageList::ImaList: return QStringLiteral("imalist");
    case ImageList::imlIcons: return QStringLiteral("icons");
    case ImageList::Icoutils: return QStringLiteral("outils");
    case ImageList::Imapoint: return QStringLiteral("pointer");
    }
    return {};
}
}  // namespace

QString Images::path(ImageList list, int picture)
{
    // The number is padded to two digits: (Icoutils, 7) gives ":/images/outils_07.svg", while 123
    // stays "outils_123".
    return path(QStringLiteral("%1_%2").arg(prefixOf(list)).arg(picture, 2, 10, QLatin1Char('0')));
}

QString Images::path(const QString &name) { return QStringLiteral(":/images/%1.svg").arg(name); }

QSvgRenderer *Images::renderer(const QString &resourcePath) { return renderer(resourcePath, false); }

QSvgRenderer *Images::renderer(const QString &resourcePath, bool adaptedColours)
{
    // One renderer per picture and palette for the life of the application:
    // they go with it, while Qt is still there to take them apart.
    static std::map<std::pair<QString, bool>, std::unique_ptr<QSvgRenderer>> cache;
    static const bool freedWithTheApplication = (qAddPostRoutine([] { cache.clear(); }), true);
    (void)freedWithTheApplication;
    // The palette flag is part of the key, so the plain and adapted versions of a picture are
    // cached apart.
    const std::pair key{resourcePath, adaptedColours};
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second.get();
    // Failures are cached too: a missing or invalid SVG stores null, so later calls return null
    // without reading the file again.
    std::unique_ptr<QSvgRenderer> r;
    QFile file(resourcePath);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray svg = file.readAll();
        // The adapted palette: the same picture with the core's colour swaps.
        auto hex = [](gvl::Rgb c) {
            // The hex digits come out in lower case, e.g. red 255, green 0 and blue 16 give
            // "#ff0010". The replacement is an exact byte match, so only colours written in that
            // same form change.
            return QStringLiteral("#%1%2%3")
                .arg(c.red, 2, 16, QLatin1Char('0'))
                .arg(c.green, 2, 16, QLatin1Char('0'))
                .arg(c.blue, 2, 16, QLatin1Char('0'))
                .toLatin1();
        };
        if (adaptedColours)
            for (const gvl::ColourSwap &swap : gvl::kAdaptedPictureColours)
                svg.replace(hex(swap.from), hex(swap.to));
        r = std::make_unique<QSvgRenderer>(svg);
        if (!r->isValid())
            r.reset();
    }
    return cache.emplace(key, std::move(r)).first->second.get();
}

QPixmap Images::pixmap(const QString &resourcePath, QSize size)
{
    QPixmap pm(size);
    // The transparent fill means a missing picture still yields a blank pixmap of the requested
    // size.
    pm.fill(Qt::transparent);
    if (QSvgRenderer *r = renderer(resourcePath)) {
        QPainter p(&pm);
        r->render(&p);
    }
    return pm;
}

QIcon Images::icon(ImageList list, int picture)
{
    const QString p = path(list, picture);
    QIcon icon;
    // Four sizes are stored so that QIcon can pick the nearest one for each place it is drawn.
    for (int s : {16, 24, 32, 48})
        icon.addPixmap(pixmap(p, QSize(s, s)));
    return icon;
}

QCursor Images::pointer(int picture)
{
    const QString p = path(ImageList::Imapoint, picture);
    // The default hot spot is the centre of the 32-pixel cursor. A "hotspot X Y" text within the
    // file's first 200 bytes overrides it.
    QPoint hotSpot(16, 16);
    QFile f(p);
    if (f.open(QIODevice::ReadOnly)) {
        const QString head = QString::fromUtf8(f.read(200));
        const auto m = QRegularExpression(QStringLiteral("hotspot\\s+(\\d+)\\s+(\\d+)")).match(head);
        if (m.hasMatch())
            hotSpot = QPoint(m.captured(1).toInt(), m.captured(2).toInt());
    }
    // A missing or invalid picture falls back to the standard arrow.
    if (!renderer(p))
        return QCursor(Qt::ArrowCursor);
    return QCursor(pixmap(p, QSize(32, 32)), hotSpot.x(), hotSpot.y());
}

}  // namespace gvl::gui
