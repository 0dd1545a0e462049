#pragma once
// The board of one circuit window as a graphics scene in twips. It draws what
// the core reports (parts, leads, labels, markers) and the window's own
// switches and input names.

#include <QGraphicsScene>
#include <QHash>
#include <map>
#include <utility>

#include "board/board_view.h"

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

    PictureItem *image(gvl::ImageKind kind, int index) const;
    QGraphicsLineItem *lead(int index) const { return leads_.value(index); }
    QGraphicsSimpleTextItem *label(gvl::LabelKind kind, int index) const;
    QList<PictureItem *> images(gvl::ImageKind kind) const;

    // The font of every label on the board, sized in twips.
    static QFont labelFont();

private:
    PictureItem *background_ = nullptr;
    int boardPicture_ = 13;
    std::map<std::pair<gvl::ImageKind, int>, PictureItem *> images_;
    QHash<int, QGraphicsLineItem *> leads_;
    std::map<std::pair<gvl::LabelKind, int>, QGraphicsSimpleTextItem *> labels_;
};

// Path of a picture of a board image: ImaList pictures for parts, the display
// frames and segment pictures for displays.
QString pictureFor(gvl::ImageKind kind, int picture);

}  // namespace gvl::gui
