#pragma once

namespace host {

// The picture is shown at the 4:3 of a PC monitor, whatever its count of dots and lines.
inline constexpr int kAspectWidth = 4;
inline constexpr int kAspectHeight = 3;

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenRect&) const = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;

    bool operator==(const ScreenSize&) const = default;
};

// Where a picture of `picture` dots goes in an output of `output` pixels: centred, as large as
// fits at 4:3. With `integerScale`, every dot becomes a block of whole pixels instead (as many
// across and down as come closest to 4:3), which may leave a wider margin; when not even one
// whole pixel a dot fits, the picture is fitted as without it.
ScreenRect pictureRect(ScreenSize output, ScreenSize picture, bool integerScale);

// A window `scale` times the picture's width, at 4:3.
ScreenSize windowSizeForScale(int scale, ScreenSize picture);

// The first of `to` positions that shows position `at` or one after it, when `from` positions
// are spread evenly over `to`: the nearest-dot scaling of a whole picture, across or down.
int firstShowing(int at, int from, int to);

}  // namespace host
