/*
 * Puts the playfield's border colour, red status band and walls on the screen, building the
 * picture cell by cell only while frameSaved is 0. That first build is copied whole into
 * frameImage, and later calls copy it back instead of drawing. The reserve-ship icons are XORed on
 * top afterwards, so they are not part of the saved picture.
 */
#include "game/playfield.h"

#include "game/scoring.h"
#include "graphics/low_res_screen.h"
#include "graphics/screen_copy.h"
#include "machine/video_modes.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

constexpr std::uint8_t kBorderRed = 4;
constexpr std::uint16_t kStatusRows = 6;  // rows 0..5
constexpr std::uint16_t kTopWall = 6;
constexpr std::uint16_t kBottomWall = 99;
constexpr std::uint16_t kLastColumn = kScreenColumns - 1;
constexpr std::uint8_t kWall = cell_colour::kBlue;
// One-pixel side walls: the left pixel of column 0, the right pixel of column 79.
constexpr std::uint8_t kLeftWall = 0x10;
constexpr std::uint8_t kRightWall = 0x01;

// Whole-screen copies are made with the video signal off.
void copyWithDisplayOff(Context& ctx, pc::FarAddress source, pc::FarAddress destination) {
    setModeControl(ctx, mode_control_value::kDisplayOff);
    copyBlock(ctx, source, destination, kScreenBytes);
    setModeControl(ctx, mode_control_value::kDisplayOn);
}

}  // namespace

void drawPlayfield(Context& ctx) {
    setBorderColour(ctx, kBorderRed);
    const pc::FarAddress saved = imageAddress(var::frameImage.offset);
    if (ctx.image.get(var::frameSaved) != 0) {
        copyWithDisplayOff(ctx, saved, screenPointer(ctx));
        return;
    }
    // The clear gives the build an empty screen, so nothing from an earlier display ends up in the
    // saved copy.
    clearLowRes(ctx);
    for (std::uint16_t y = 0; y < kStatusRows; ++y)
        fillCellRow(ctx, 0, kLastColumn, y, cell_colour::kRed);
    fillCellRow(ctx, 0, kLastColumn, kTopWall, kWall);
    // The side walls fill rows 7 to 98, between the full-width walls on rows 6 and 99.
    for (std::uint16_t y = kTopWall + 1; y < kBottomWall; ++y) {
        setCell(ctx, 0, y, kLeftWall);
        setCell(ctx, kLastColumn, y, kRightWall);
    }
    fillCellRow(ctx, 0, kLastColumn, kBottomWall, kWall);
    copyWithDisplayOff(ctx, screenPointer(ctx), saved);
    ctx.image.set(var::frameSaved, 1);
}

// The icons are XORed, so a second call on the same screen would erase them; a count of 0 or less
// draws none.
void drawReserveShips(Context& ctx) {
    const std::int16_t ships = ctx.image.get(var::reserveShips);
    for (std::int16_t n = 1; n <= ships; ++n) xorShipIcon(ctx, static_cast<std::uint8_t>(n));
}

}  // namespace vortane
