/*
 * Records the state last reported by the core for each image, lead and label, keyed by kind and
 * index, so tests can inspect the board after an edit. Create and show calls overwrite an entry,
 * and removal erases it. A picture change or recolour on an unknown key inserts a default entry
 * through std::map::operator[].
 */
#pragma once
// A board view for tests: keeps what the core reported, by image and lead.

#include <map>
#include <string>
#include <utility>

#include "board/board_view.h"

struct RecordedImage {
    int picture = 0;
    gvl::ImagePlacement placement;
};

struct RecordedLead {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, colour = 0;
};

struct RecordedLabel {
    std::string text;
    int left = 0, top = 0, colour = 0;
};

class RecordingView : public gvl::BoardView {
public:
    // Keyed by kind and part index. A part's picture and its Rond picture can share an index under
    // different kinds.
    std::map<std::pair<gvl::ImageKind, int>, RecordedImage> images;
    // Keyed by lead number, the same number leadSerial hands out.
    std::map<int, RecordedLead> leads;
    std::map<std::pair<gvl::LabelKind, int>, RecordedLabel> labels;

    void imageCreated(gvl::ImageKind k, int index, int picture, const gvl::ImagePlacement &p) override
    {
        images[{k, index}] = {picture, p};
    }
    void imagePicture(gvl::ImageKind k, int index, int picture) override { images[{k, index}].picture = picture; }
    void imageRemoved(gvl::ImageKind k, int index) override { images.erase({k, index}); }
    void leadCreated(int index, int x1, int y1, int x2, int y2, int colour) override
    {
        leads[index] = {x1, y1, x2, y2, colour};
    }
    void leadRecoloured(int index, int colour) override { leads[index].colour = colour; }
    void leadRemoved(int index) override { leads.erase(index); }
    void labelShown(gvl::LabelKind k, int index, const std::string &text, int left, int top, int colour) override
    {
        labels[{k, index}] = {text, left, top, colour};
    }
    void labelRemoved(gvl::LabelKind k, int index) override { labels.erase({k, index}); }

    bool hasImage(gvl::ImageKind k, int index) const { return images.count({k, index}) != 0; }
};
