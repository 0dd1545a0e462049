/*
 * Records, as a board view, what a circuit rebuild reports (part images, lead lines, labels and
 * markers, each keyed by kind and index) and paints it with QPainter into any rectangle. build
 * attaches this object as the view of a local circuit, so the callbacks below fill the maps before
 * build returns; draw reads them afterwards. draw maps board twips onto the target and paints back
 * to front: the board picture, the input switches, the images by layer and creation order with the
 * leads slipped in before the top layer, then the names and markers.
 */
#include "board_drawing.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "board/circuit.h"
#include "board/palette.h"
#include "editing/display_pictures.h"
#include "files/circuit_rebuild.h"

namespace gvl::sheet {

namespace {

// The circuit window's own drawing of the input switches, in board twips.
constexpr int kSwitchPicture = 15;
constexpr int kBoardPicture = 13;
constexpr int kInputNameColour = 1;  // dark blue
// A pen width in board twips, since draw scales the painter to twips before any pen is used.
constexpr int kLeadWidth = 30;
constexpr int kMarkerSize = 75;
// The base size of names in board units; draw raises it when the board is drawn too small to read.
constexpr int kLabelPixels = 150;

QColor colourOf(int code)
{
    const gvl::Rgb c = gvl::paletteColour(code);
    return QColor(c.red, c.green, c.blue);
}

QString resource(const QString &name) { return QStringLiteral(":/images/%1.svg").arg(name); }

// Each SVG is loaded at most once per path and kept in a static cache. A missing or invalid file
// is cached as a null entry, so later calls return null without touching the file again.
QSvgRenderer *rendererFor(const QString &path)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        std::shared_ptr<QSvgRenderer> r;
        if (QFile::exists(path)) {
            r = std::make_shared<QSvgRenderer>(path);
            if (!r->isValid())
                r.reset();
        }
        it = cache.insert(path, r);
    }
    return it.value().get();
}

// A picture at its place; its own size (its view box is in twips) when none is given.
void drawPicture(QPainter &p, const QString &path, int left, int top, int width = 0, int height = 0)
{
    QSvgRenderer *r = rendererFor(path);
    if (!r)
        return;
    const QRectF box = r->viewBoxF();
    // A width or height of 0 falls back to the view box size, as for the switch picture drawn in
    // draw.
    r->render(&p, QRectF(left, top, width > 0 ? width : box.width(), height > 0 ? height : box.height()));
}

// The least size of names in points; draw turns it into board pixels.
constexpr double kLeastLabelPoints = 8.5;

QFont labelFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(kLabelPixels);
    return f;
}

// The layers of the board, back to front.
int layerOf(gvl::ImageKind kind, const gvl::ImagePlacement &placement)
{
    // Back images get layer 0 whatever their kind. Co images get layer 2 and all others layer 1,
    // and draw puts the leads just before layer 2.
    if (placement.stacking == gvl::Stacking::Back)
        return 0;
    return kind == gvl::ImageKind::Co ? 2 : 1;
}

}  // namespace

// Any kind other than Afficheur and Segment pads its picture number to two digits: picture 7 gives
// ":/images/imalist_07.svg".
QString boardPicturePath(gvl::ImageKind kind, int picture)
{
    switch (kind) {
    case gvl::ImageKind::Afficheur:
        return resource(QStringLiteral("display_frame_%1").arg(picture));
    case gvl::ImageKind::Segment: {
        // Segment pictures are shared by orientation: a, g, d lie flat, b, c, e, f stand.
        const std::string_view key = gvl::displayPictureKey(picture);
        // A picture with an empty key falls back to a dark flat segment.
        if (key.empty())
            return resource(QStringLiteral("seg_h_dark"));
        // The length check keeps substr from throwing on a key shorter than three characters. A
        // key ending in "off" picks the dark picture, any other the lit one.
        const bool dark = key.size() > 2 && key.substr(key.size() - 3) == "off";
        const bool flat = key[0] == 'a' || key[0] == 'g' || key[0] == 'd';
        return resource(QStringLiteral("seg_%1_%2").arg(flat ? QStringLiteral("h") : QStringLiteral("v"),
                                                      dark ? QStringLiteral("dark") : QStringLiteral("lit")));
    }
    default:
        return resource(QStringLiteral("imalist_%1").arg(picture, 2, 10, QLatin1Char('0')));
    }
}

bool BoardDrawing::build(const gvl::CircuitFileData &data)
{
    // The view is detached before the local circuit goes out of scope. If the rebuild fails, only
    // error changes; the input count and names keep their old values.
    gvl::Circuit circuit(1);
    circuit.setView(this);
    const gvl::FileStatus rebuilt = gvl::rebuildCircuitFromLayers(circuit, data);
    circuit.setView(nullptr);
    if (!rebuilt.ok()) {
        error = rebuilt.error;
        return false;
    }
    inputCount_ = circuit.inputCount;
    inputNames_.clear();
    // Names are read from index 1, so inputNames_[0] holds input 1, which draw reads back with i -
    // 1.
    for (int i = 1; i <= circuit.inputCount; ++i)
        inputNames_.push_back(circuit.inputNames[static_cast<std::size_t>(i)]);
    return true;
}

void BoardDrawing::imageCreated(gvl::ImageKind kind, int index, int picture, const gvl::ImagePlacement &placement)
{
    // Creating a key again replaces its entry and gives it a later order, which moves it to the
    // front of its layer. The first image gets order 1.
    images_[{kind, index}] = Image{picture, placement, ++order_};
}

void BoardDrawing::imagePicture(gvl::ImageKind kind, int index, int picture)
{
    // A change for a key never created is ignored, and the same holds for lead recolouring.
    const auto it = images_.find({kind, index});
    if (it != images_.end())
        it->second.picture = picture;
}

void BoardDrawing::imageRemoved(gvl::ImageKind kind, int index) { images_.erase({kind, index}); }

void BoardDrawing::leadCreated(int index, int x1, int y1, int x2, int y2, int colour)
{
    leads_[index] = Line{x1, y1, x2, y2, colour};
}

void BoardDrawing::leadRecoloured(int index, int colour)
{
    const auto it = leads_.find(index);
    if (it != leads_.end())
        it->second.colour = colour;
}

void BoardDrawing::leadRemoved(int index) { leads_.erase(index); }

void BoardDrawing::labelShown(gvl::LabelKind kind, int index, const std::string &text, int left, int top, int colour)
{
    labels_[{kind, index}] = Label{text, left, top, colour};
}

void BoardDrawing::labelRemoved(gvl::LabelKind kind, int index) { labels_.erase({kind, index}); }

void BoardDrawing::markerShown(gvl::ImageKind kind, int index, int left, int top, int colour)
{
    markers_[{kind, index}] = Marker{left, top, colour};
}

void BoardDrawing::markerRemoved(gvl::ImageKind kind, int index) { markers_.erase({kind, index}); }

void BoardDrawing::draw(QPainter &p, const QRectF &target) const
{
    p.save();
    p.setClipRect(target);
    p.translate(target.topLeft());
    // For example, a 1150 by 810 target gives 0.1 pixel per twip both ways; a target of other
    // proportions stretches the board.
    p.scale(target.width() / kWidthTwips, target.height() / kHeightTwips);
    p.setRenderHint(QPainter::Antialiasing);

    drawPicture(p, resource(QStringLiteral("imalist_%1").arg(kBoardPicture)), 0, 0, kWidthTwips, kHeightTwips);

    // The input switches and their wire to the input hole.
    QPen black(Qt::black, kLeadWidth);
    black.setCapStyle(Qt::FlatCap);
    for (int i = 1; i <= inputCount_; ++i) {
        // Each switch lies 600 twips below the one before: input 1's wire is at y 1200 and input
        // 3's at 2400, with its picture 120 twips above the wire.
        const int d = 600 * (i - 1);
        p.setPen(black);
        p.drawLine(QPointF(290, 1200 + d), QPointF(1020, 1200 + d));
        drawPicture(p, resource(QStringLiteral("imalist_%1").arg(kSwitchPicture)), 350, 1080 + d);
    }

    // Images by layer (Vcc and grounds behind, then parts, then wires), each
    // layer in the order of creation; the lead lines between parts and wires.
    std::vector<std::pair<std::pair<int, long>, const std::pair<const std::pair<gvl::ImageKind, int>, Image> *>> order;
    for (const auto &entry : images_)
        order.push_back({{layerOf(entry.first.first, entry.second.placement), entry.second.order}, &entry});
    std::sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    bool leadsDrawn = false;
    auto drawLeads = [&] {
        for (const auto &[index, l] : leads_) {
            QPen pen(colourOf(l.colour), kLeadWidth);
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
        }
        leadsDrawn = true;
    };
    for (const auto &[key, entry] : order) {
        // Leads are drawn once, over the parts and under the first layer-2 image. With no layer-2
        // image, the check after the loop draws them last.
        if (key.first == 2 && !leadsDrawn)
            drawLeads();
        const Image &im = entry->second;
        drawPicture(p, boardPicturePath(entry->first.first, im.picture), im.placement.left, im.placement.top,
                    im.placement.width, im.placement.height);
    }
    if (!leadsDrawn)
        drawLeads();

    // Names, then the output and display markers in front; however small the
    // board is drawn, its names keep a size that reads (8 points).
    QFont font = labelFont();
    if (p.device() && p.device()->logicalDpiY() > 0) {
        const double scale = target.height() / kHeightTwips;
        // At 96 dpi and scale 0.1 this gives 113.33, ceiled to 114, so 150 stays; at scale 0.05 it
        // gives 227, which replaces 150. Without a device or dpi, the base size is kept.
        const double leastPixels = kLeastLabelPoints * p.device()->logicalDpiY() / 72.0 / scale;
        font.setPixelSize(std::max(font.pixelSize(), static_cast<int>(std::ceil(leastPixels))));
    }
    const QFontMetricsF metrics(font);
    p.setFont(font);
    auto text = [&](const std::string &t, double left, double top, int colour) {
        p.setPen(colourOf(colour));
        // drawText places the baseline, so adding the ascent makes top the top of the text.
        p.drawText(QPointF(left, top + metrics.ascent()), QString::fromStdString(t));
    };
    for (int i = 1; i <= inputCount_; ++i) {
        const std::string &name = inputNames_[static_cast<std::size_t>(i - 1)];
        const double width = metrics.horizontalAdvance(QString::fromStdString(name));
        // Each name is centred on x 570, 600 twips apart like the switches.
        text(name, 570 - width / 2, 840 + 600 * (i - 1), kInputNameColour);
    }
    for (const auto &[key, l] : labels_)
        if (key.first != gvl::LabelKind::NomEnt)
            text(l.text, l.left, l.top, l.colour);
    for (const auto &[key, m] : markers_) {
        const QColor c = colourOf(m.colour);
        p.setPen(QPen(c, 15));
        p.setBrush(c);
        // Each marker is a filled circle kMarkerSize twips across, with its top-left corner at the
        // marker's left and top.
        p.drawEllipse(QRectF(m.left, m.top, kMarkerSize, kMarkerSize));
    }
    // Restoring drops the clip, transform, pen, brush and font set here, leaving the caller's
    // painter as it was.
    p.restore();
}

}  // namespace gvl::sheet
