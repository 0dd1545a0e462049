#pragma once
// A picture of a circuit's board drawn from the model alone, with no window:
// the circuit is rebuilt from what its file holds on a recording view, which
// keeps every part image, lead line, name and output marker the placing
// routines report; the input switches and their names are added as the
// circuit window draws them. Drawn with QPainter on any device.

#include <QRectF>
#include <QString>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/board_view.h"
#include "files/circuit_file.h"

class QPainter;

namespace gvl::sheet {

// The SVG picture of an image of the board (":/images/...").
QString boardPicturePath(gvl::ImageKind kind, int picture);

class BoardDrawing : public gvl::BoardView {
public:
    // The board twips drawn: the whole board picture.
    static constexpr int kWidthTwips = 11500;
    static constexpr int kHeightTwips = 8100;

    // Rebuilds the circuit a file holds on this view. False (with the
    // French reason in `error`) when the rebuild fails.
    bool build(const gvl::CircuitFileData &data);
    std::string error;

    // Draws the board scaled into `target` (device coordinates of the painter).
    void draw(QPainter &painter, const QRectF &target) const;

    // ---- BoardView
    void imageCreated(gvl::ImageKind kind, int index, int picture, const gvl::ImagePlacement &placement) override;
    void imagePicture(gvl::ImageKind kind, int index, int picture) override;
    void imageRemoved(gvl::ImageKind kind, int index) override;
    void leadCreated(int index, int x1, int y1, int x2, int y2, int colour) override;
    void leadRecoloured(int index, int colour) override;
    void leadRemoved(int index) override;
    void labelShown(gvl::LabelKind kind, int index, const std::string &text, int left, int top, int colour) override;
    void labelRemoved(gvl::LabelKind kind, int index) override;
    void markerShown(gvl::ImageKind kind, int index, int left, int top, int colour) override;
    void markerRemoved(gvl::ImageKind kind, int index) override;

    struct Image {
        int picture = 0;
        gvl::ImagePlacement placement;
        long order = 0;
    };
    struct Line {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int colour = 0;
    };
    struct Label {
        std::string text;
        int left = 0, top = 0, colour = 0;
    };
    struct Marker {
        int left = 0, top = 0, colour = 0;
    };
    const std::map<std::pair<gvl::ImageKind, int>, Image> &images() const { return images_; }
    const std::map<std::pair<gvl::LabelKind, int>, Label> &labels() const { return labels_; }
    const std::map<std::pair<gvl::ImageKind, int>, Marker> &markers() const { return markers_; }
    int inputCount() const { return inputCount_; }

private:
    std::map<std::pair<gvl::ImageKind, int>, Image> images_;
    std::map<int, Line> leads_;
    std::map<std::pair<gvl::LabelKind, int>, Label> labels_;
    std::map<std::pair<gvl::ImageKind, int>, Marker> markers_;
    std::vector<std::string> inputNames_;
    int inputCount_ = 0;
    long order_ = 0;
};

}  // namespace gvl::sheet
