/*
 * Draws the reserve ship as a square icon and writes it out as a PNG. drawShipIcon decodes the
 * block, joins the two halves of the ship into rows of optional colours, finds the rectangle they
 * fill, picks the largest scale that leaves room for the outline, and paints outline and pixels
 * into a transparent square. Colours stay palette characters until shipRows turns them into
 * numbers. writeIconPng takes the finished picture and just reorders its dots into bytes.
 */
#include "vortane-data/ship_icon.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/media_files/png_writer.h"
#include "pc/renderer.h"
#include "vortane-data/block_decoder.h"
#include "vortane-data/palette.h"

namespace vortane::data_tool {

namespace {

constexpr int kShipLeftHalf = 15;
constexpr int kShipRightHalf = 16;

// A pixel of the 160 × 100 screen on a 4:3 display is 5 wide to 6 tall.
constexpr int kPixelWide = 5;
constexpr int kPixelTall = 6;

constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint32_t kOutline = kOpaque | pc::kCgaPalette[0];

// The ship's pixels, row by row, each a CGA colour or none where the band shows.
using ShipRows = std::vector<std::vector<std::optional<int>>>;

// Joins row r of both halves into one string, so the right half's columns follow straight on from
// the left's. Characters that are no colour, such as '.' and ':', become empty entries and count
// as undrawn from here on.
ShipRows shipRows(const BlockBytes& bytes) {
    const DataSet set = decodeBlock(bytes);
    const Grid& left = set.statusIcons.at(kShipLeftHalf);
    const Grid& right = set.statusIcons.at(kShipRightHalf);
    ShipRows rows;
    for (std::size_t r = 0; r < left.rows.size() && r < right.rows.size(); ++r) {
        std::vector<std::optional<int>>& row = rows.emplace_back();
        for (const char c : left.rows[r].pixels + right.rows[r].pixels)
            row.push_back(colourOfChar(c));
    }
    return rows;
}

// The smallest rectangle holding every drawn pixel.
struct Bounds {
    int left = 0;
    int top = 0;
    int columns = 0;
    int rows = 0;
};

// The limits start inverted, so the first drawn pixel sets all four; right still at -1 means that
// none was found.
std::optional<Bounds> drawnBounds(const ShipRows& ship) {
    int left = std::numeric_limits<int>::max();
    int top = left;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < static_cast<int>(ship.size()); ++y)
        for (int x = 0; x < static_cast<int>(ship[y].size()); ++x)
            if (ship[y][x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return std::nullopt;
    return Bounds{left, top, right - left + 1, bottom - top + 1};
}

// The dots of one pixel and the outline's width, the largest that fit the icon.
struct Scale {
    int wide = 1;
    int tall = 1;
    int outline = 1;
};

// Tries widths from the largest down and takes the first that fits with the outline on both sides.
// The height is the width times 6/5, rounded. For 8 columns by 5 rows in 64 dots, width 8 needs 8
// * 8 + 2 * 2 = 68 and fails; width 7 gives height 8 and outline 1, needing 58 by 42.
Scale scaleFor(const Bounds& ship, int size) {
    for (int wide = size; wide > 1; --wide) {
        const Scale scale{wide, std::max(1, (wide * kPixelTall + kPixelWide / 2) / kPixelWide),
                          std::max(1, wide / 4)};
        if (ship.columns * scale.wide + 2 * scale.outline <= size &&
            ship.rows * scale.tall + 2 * scale.outline <= size)
            return scale;
    }
    // Nothing wider than one dot fits, so one dot per pixel is used even if that overflows; fill
    // clips what falls outside.
    return Scale{};
}

}  // namespace

IconPicture drawShipIcon(const BlockBytes& bytes, int size) {
    const ShipRows ship = shipRows(bytes);
    const std::optional<Bounds> bounds = drawnBounds(ship);
    if (!bounds)
        throw std::runtime_error("the reserve ship (status icons 15 and 16) draws nothing");
    const Scale scale = scaleFor(*bounds, size);
    const int left = (size - bounds->columns * scale.wide) / 2;
    const int top = (size - bounds->rows * scale.tall) / 2;

    // The dots start as 0, whose alpha is 0, so whatever is not painted stays transparent.
    IconPicture picture{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size)};
    auto fill = [&](int x, int y, int w, int h, std::uint32_t dot) {
        for (int j = std::max(0, y); j < std::min(size, y + h); ++j)
            for (int i = std::max(0, x); i < std::min(size, x + w); ++i)
                picture.dots[static_cast<std::size_t>(j) * size + i] = dot;
    };
    // The outline first, around every drawn pixel; the pixels then cover what lies inside.
    for (const bool outline : {true, false})
        for (int row = 0; row < bounds->rows; ++row)
            for (int column = 0; column < bounds->columns; ++column) {
                const std::optional<int> colour =
                    ship[static_cast<std::size_t>(bounds->top + row)]
                        [static_cast<std::size_t>(bounds->left + column)];
                if (!colour) continue;
                const int x = left + column * scale.wide;
                const int y = top + row * scale.tall;
                const int t = outline ? scale.outline : 0;
                fill(x - t, y - t, scale.wide + 2 * t, scale.tall + 2 * t,
                     outline ? kOutline
                             : kOpaque | pc::kCgaPalette[static_cast<std::size_t>(*colour)]);
            }
    return picture;
}

void writeIconPng(const std::filesystem::path& path, const IconPicture& picture) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(picture.dots.size() * 4);
    for (const std::uint32_t dot : picture.dots)
        for (const int shift : {16, 8, 0, 24})
            rgba.push_back(static_cast<std::uint8_t>(dot >> shift));

    host::writePngDots(path, picture.size, picture.size, host::PngDots::Rgba, rgba, "icon file");
}

}  // namespace vortane::data_tool
