/*
 * Paints the still picture of the attract screen in two layers. The backdrop computes a value for
 * every cell, so it has to be drawn first. The frame then overwrites only the rows listed in a
 * table, either with a plain colour or with a strip copied from the product banner.
 */
#include "frontend/attract_picture.h"

#include <cstdint>

#include "frontend/banner_ref.h"
#include "graphics/font_banners.h"
#include "graphics/low_res_screen.h"
#include "graphics/screen_copy.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

constexpr std::uint8_t kRed = cell_colour::kRed;
constexpr std::uint8_t kBlue = cell_colour::kBlue;

// One field of the product banner is 20 characters of 4 columns.
constexpr std::uint16_t kFieldBytes = 80 * kBannerColumnBytes;

// Rows filled with one colour, or (field 1..4) the 8 rows of a product banner field.
struct Band {
    std::uint16_t firstRow;
    std::uint16_t lastRow;
    std::uint8_t colour;
    std::uint8_t field;
};

constexpr std::uint8_t kFill = 0;

// For a product field only firstRow and field are read; changing lastRow or colour there has no
// effect.
constexpr Band kBands[] = {
    {14, 14, kRed, kFill},  {15, 15, kBlue, kFill}, {16, 23, 0, 1},         {24, 24, kBlue, kFill},
    {25, 25, kRed, kFill},  {38, 38, kRed, kFill},  {39, 39, kBlue, kFill}, {40, 47, 0, 2},
    {48, 48, kBlue, kFill}, {49, 56, 0, 3},         {57, 57, kBlue, kFill}, {58, 65, 0, 4},
    {66, 66, kBlue, kFill}, {67, 67, kRed, kFill},  {85, 85, kRed, kFill},  {86, 95, kBlue, kFill},
    {96, 96, kRed, kFill},
};

// A cell byte holds two pixels, the left one in the high four bits. The final cast drops the left
// product's excess bits: x = 3, y = 4 gives 30 and 35, so colours 14 and 3, byte E3h.
std::uint8_t backdropColour(std::uint16_t x, std::uint16_t y) {
    const auto left = static_cast<std::uint16_t>(2 * x * (y + 1));
    const auto right = static_cast<std::uint16_t>((2 * x + 1) * (y + 1));
    return static_cast<std::uint8_t>((left << 4) + (right & 0x0F));
}

}  // namespace

void drawBackdrop(Context& ctx) {
    for (std::uint16_t y = 0; y < kScreenRows; ++y)
        for (std::uint16_t x = 0; x < kScreenColumns; ++x) setCell(ctx, x, y, backdropColour(x, y));
}

void drawAttractFrame(Context& ctx) {
    const BannerRef product = bannerRef(ctx.image, var::productBannerRef);
    for (const Band& band : kBands) {
        if (band.field == kFill) {
            for (std::uint16_t y = band.firstRow; y <= band.lastRow; ++y)
                fillCellRow(ctx, 0, kScreenColumns - 1, y, band.colour);
        } else {
            // Fields count from 1, so field 3 starts 2 × 80 = 160 columns into the banner.
            copyStrip(ctx, static_cast<std::uint16_t>(band.firstRow * kBytesPerScreenRow),
                      product.segment,
                      static_cast<std::uint16_t>(product.offset + kFieldBytes * (band.field - 1)));
        }
    }
}

}  // namespace vortane
