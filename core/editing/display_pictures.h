#pragma once
// The image list DAffich of the 7-segment displays: pictures 1 to 4 are the
// frames of displays 1 to 4 (drawn in the colour of their markers), picture 5
// the plain frame shown while the names are hidden, and the segment pictures
// follow, each also known by its key.

#include <array>
#include <string_view>

namespace gvl {

inline constexpr int kPlainDisplayFrame = 5;

inline constexpr std::array<std::string_view, 10> kSegmentPictureKeys{
    "a", "aoff", "bc", "bcoff", "d", "doff", "ef", "efoff", "g", "goff",
};
inline constexpr int kFirstSegmentPicture = 6;

// Picture number of a segment picture key ("aoff" ...), 0 for an unknown key.
constexpr int displayPictureByKey(std::string_view key)
{
    for (std::size_t i = 0; i < kSegmentPictureKeys.size(); ++i)
        if (kSegmentPictureKeys[i] == key)
            return kFirstSegmentPicture + static_cast<int>(i);
    return 0;
}

// Key of a segment picture number, "" for a frame or an unknown number.
constexpr std::string_view displayPictureKey(int picture)
{
    const int i = picture - kFirstSegmentPicture;
    return i >= 0 && i < static_cast<int>(kSegmentPictureKeys.size()) ? kSegmentPictureKeys[i] : std::string_view{};
}

// Key of segment 1..7 (a..g), lit or dark.
constexpr std::string_view segmentPictureKey(int segment, bool lit)
{
    constexpr std::array<std::string_view, 8> dark{"", "aoff", "bcoff", "bcoff", "doff", "efoff", "efoff", "goff"};
    constexpr std::array<std::string_view, 8> bright{"", "a", "bc", "bc", "d", "ef", "ef", "g"};
    if (segment < 1 || segment > 7)
        return {};
    return lit ? bright[segment] : dark[segment];
}

// Frame picture of display number n.
constexpr int displayFramePicture(int n, bool namesShown) { return namesShown ? n : kPlainDisplayFrame; }

}  // namespace gvl
