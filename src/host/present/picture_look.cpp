/*
 * Scales a framed picture by nearest dot and darkens one output row per picture line when the look
 * asks for scanlines. scaledFramedPicture goes line by line: firstShowing gives the rows a line
 * covers, darkRowOfLine picks the dark one, and darkenDots halves it between the borders. One name
 * table serves both parsing and naming of looks.
 */
#include "host/present/picture_look.h"

#include <algorithm>

namespace host {

namespace {

struct LookName {
    PictureLook look;
    std::string_view name;
};
constexpr LookName kLookNames[] = {{PictureLook::Plain, "plain"},
                                   {PictureLook::Scanlines, "scanlines"}};

}  // namespace

std::optional<PictureLook> parsePictureLook(std::string_view name) {
    for (const LookName& entry : kLookNames)
        if (entry.name == name) return entry.look;
    return std::nullopt;
}

std::string_view pictureLookName(PictureLook look) {
    for (const LookName& entry : kLookNames)
        if (entry.look == look) return entry.name;
    return "plain";
}

int darkRowOfLine(int top, int bottom, PictureLook look) {
    if (look != PictureLook::Scanlines || bottom - top < 2) return -1;
    return bottom - 1;
}

void darkenDots(const std::uint32_t* from, std::size_t count, std::uint32_t* to) {
    std::transform(from, from + count, to, darkenedDot);
}

pc::Picture scaledFramedPicture(const pc::Picture& framed, ScreenSize size, PictureLook look) {
    // A negative size becomes 0, so the early return gives a picture without dots rather than a
    // huge resize.
    pc::Picture out{std::max(size.width, 0), std::max(size.height, 0), {}};
    if (framed.width <= 0 || framed.height <= 0 || out.width == 0 || out.height == 0) return out;
    out.dots.resize(static_cast<std::size_t>(out.width) * out.height);
    // The source dot of each output column is the same for every row, so it is worked out once.
    std::vector<int> column(static_cast<std::size_t>(out.width));
    for (int x = 0; x < out.width; ++x)
        column[static_cast<std::size_t>(x)] = x * framed.width / out.width;
    const int pictureLines = framed.height - 2 * pc::kBorderLines;
    for (int line = 0; line < framed.height; ++line) {
        const int top = firstShowing(line, framed.height, out.height);
        const int bottom = firstShowing(line + 1, framed.height, out.height);
        const bool inPicture = line >= pc::kBorderLines && line < pc::kBorderLines + pictureLines;
        const int dark = inPicture ? darkRowOfLine(top, bottom, look) : -1;
        const std::uint32_t* source =
            framed.dots.data() + static_cast<std::ptrdiff_t>(line) * framed.width;
        for (int y = top; y < bottom; ++y) {
            std::uint32_t* row = out.dots.data() + static_cast<std::ptrdiff_t>(y) * out.width;
            for (int x = 0; x < out.width; ++x)
                row[x] = source[column[static_cast<std::size_t>(x)]];
            if (y == dark) {
                // The border's dots either side of the picture stay as they are.
                const int left = firstShowing(pc::kBorderDots, framed.width, out.width);
                const int right =
                    firstShowing(framed.width - pc::kBorderDots, framed.width, out.width);
                // Darkened in place, after the row has been filled; `right` is the first column
                // past the picture.
                darkenDots(row + left, static_cast<std::size_t>(right - left), row + left);
            }
        }
    }
    return out;
}

}  // namespace host
