#pragma once
// The board of one circuit window as a graphics scene in twips. It draws what
// the core reports (parts, leads, labels, markers) and the window's own
// switches and input names.

#include <QGraphicsScene>
#include <QHash>
#include <functional>
#include <map>
#include <utility>

#include "board/board_view.h"

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace gvl::gui {

class PictureItem;

class BoardScene : public QGraphicsScene, public gvl::BoardView {
    Q_OBJECT
public:
    explicit BoardScene(QObject *parent = nullptr);

    // The breadboard (picture 13) or its test look (picture 14).
    void setBoardPicture(int picture);
    int boardPicture() const { return boardPicture_; }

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
    void labelWidthSet(gvl::LabelKind kind, int index, int width) override;
    void errorReported(const std::string &title, const std::string &text) override;

    // Whether the input and output names, the output and display markers and
    // the display labels are shown (shown by default).
    bool namesShown() const { return namesShown_; }
    void setNamesShown(bool shown);

    // The part image under a point of the board (the topmost one), or null:
    // the images of the parts take the mouse themselves.
    PictureItem *partImageAt(QPointF twips) const;
    // The part image that takes a press or a move at a point: the one under
    // it, unless the point is a pin hole open to the tool in hand (then the
    // board takes the mouse there, and null is returned).
    PictureItem *imageTakingMouse(QPointF twips) const;
    // Set by the editing: whether a point is a pin hole open to the tool in hand.
    std::function<bool(QPointF twips)> pinHoleOpen;
    // Every part image on the board.
    QList<PictureItem *> partImages() const;

    // The preview line "Ligne" of a wire being dragged (hidden when no wire is dragged).
    QGraphicsLineItem *ligne() const { return ligne_; }

    QGraphicsEllipseItem *marker(gvl::ImageKind kind, int index) const;
    int labelWidth(gvl::LabelKind kind, int index) const;

    PictureItem *image(gvl::ImageKind kind, int index) const;
    QGraphicsLineItem *lead(int index) const { return leads_.value(index); }
    QGraphicsSimpleTextItem *label(gvl::LabelKind kind, int index) const;
    QList<PictureItem *> images(gvl::ImageKind kind) const;

    // The font of every label on the board, sized in twips.
    static QFont labelFont();

    // ---- colours (board_colours.cpp)
    // The palette of leads, markers and labels: the classic one, or the one
    // adapted to colour-vision deficiencies ("Affichage ▸ Couleurs adaptées").
    bool adaptedColours() const { return adaptedColours_; }
    // The data key of a lead, marker or label that holds its palette code.
    static constexpr int kColourCode = 3;
    void setAdaptedColours(bool on);
    QColor colourOf(int code) const;
    // Whether a picture of an image shows a lit LED or a lit segment: these
    // also glow, so that lit is not told by colour alone.
    static bool litPicture(gvl::ImageKind kind, int index, int picture);

signals:
    // A press on a part image (kind and control index of the image).
    void imageClicked(gvl::ImageKind kind, int index);
    // An error the user must read (title, text).
    void errorMessage(const QString &title, const QString &text);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    PictureItem *background_ = nullptr;
    int boardPicture_ = 13;
    std::map<std::pair<gvl::ImageKind, int>, PictureItem *> images_;
    QHash<int, QGraphicsLineItem *> leads_;
    std::map<std::pair<gvl::LabelKind, int>, QGraphicsSimpleTextItem *> labels_;
    std::map<std::pair<gvl::ImageKind, int>, QGraphicsEllipseItem *> markers_;
    std::map<std::pair<gvl::LabelKind, int>, int> labelWidths_;
    QGraphicsLineItem *ligne_ = nullptr;
    bool namesShown_ = true;
    bool adaptedColours_ = false;
    // A lit part's glow on (or off) for the picture it now shows.
    void markLit(PictureItem *item, gvl::ImageKind kind, int index, int picture);
};

// True for the images that show a part (or a part's marker picture) and take the mouse.
bool isPartImage(gvl::ImageKind kind);

}  // namespace gvl::gui
