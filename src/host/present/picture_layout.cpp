/*
 * Places the picture in an output and sizes windows for it, in whole pixels. pictureRect either
 * grows every dot to a whole-pixel block or hands over to fitted, which also serves when no such
 * block fits; both ways end centred.
 */
#include "host/present/picture_layout.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

ScreenRect centred(ScreenSize output, int width, int height) {
    return {(output.width - width) / 2, (output.height - height) / 2, width, height};
}

ScreenRect fitted(ScreenSize output) {
    const int width = std::min(output.width, output.height * kAspectWidth / kAspectHeight);
    const int height = width * kAspectHeight / kAspectWidth;
    return centred(output, width, height);
}

}  // namespace

ScreenRect pictureRect(ScreenSize output, ScreenSize picture, bool integerScale) {
    if (output.width <= 0 || output.height <= 0 || picture.width <= 0 || picture.height <= 0)
        return {};
    if (!integerScale) return fitted(output);
    // How many lines' height a dot's width is at 4:3.
    const double linesPerDot = static_cast<double>(picture.width) * kAspectHeight /
                               (static_cast<double>(picture.height) * kAspectWidth);
    // Tries the widest block first and narrows it until the height fits too. For 320 × 200 in 1920
    // × 1080, linesPerDot is 1.2: 6 across needs 7 down (1400 lines), 5 needs 6 (1200), 4 needs 5
    // (1000), which fits.
    for (int across = output.width / picture.width; across >= 1; --across) {
        const int down = std::max(1, static_cast<int>(std::lround(across * linesPerDot)));
        if (picture.height * down <= output.height)
            return centred(output, picture.width * across, picture.height * down);
    }
    return fitted(output);
}

ScreenSize windowSizeForScale(int scale, ScreenSize picture) {
    const int width = scale * picture.width;
    return {width, width * kAspectHeight / kAspectWidth};
}

int firstShowing(int at, int from, int to) {
    return static_cast<int>((static_cast<long long>(at) * to + from - 1) / from);
}

}  // namespace host
