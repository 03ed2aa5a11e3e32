#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/cga.h"
#include "pc/font.h"
#include "pc/ticks.h"

namespace pc {

// An RGB picture, row by row from the top, each dot 0xRRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> dots;

    std::uint32_t at(int x, int y) const { return dots[static_cast<std::size_t>(y) * width + x]; }
};

// The sixteen colours of the CGA's RGBI output (colour 6 is brown, not dark yellow).
inline constexpr std::array<std::uint32_t, 16> kCgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Blinking counts frames of 262 lines of 912 ticks: characters blink every 16 frames, the cursor
// every 8.
inline constexpr Ticks kTicksPerFrame = 912 * 262;

// The border around the displayed area in a framed picture.
inline constexpr int kBorderDots = 32;
inline constexpr int kBorderLines = 20;

// The displayed area of a text mode, R1 × 8 dots by R6 × (R9 + 1) lines, as the adapter shows it
// at `now`. `font` is the adapter's character generator. Every picture is drawn as text: the
// graphics modes are not modelled, as the game never sets them.
Picture renderPicture(const VideoState& state, Ticks now, const Font8x8& font = cp437Font());
// The same inside a border of the colour-select colour.
Picture renderFramedPicture(const VideoState& state, Ticks now, const Font8x8& font = cp437Font());
// The colour of that border.
std::uint32_t borderColour(const VideoState& state);

// The width and height renderPicture gives `state`'s picture.
struct PictureSize {
    int width = 0;
    int height = 0;

    bool operator==(const PictureSize&) const = default;
};
PictureSize pictureSize(const VideoState& state);

// Lines [first, end) of the picture, in picture lines from the top.
struct LineSpan {
    int first = 0;
    int end = 0;

    bool operator==(const LineSpan&) const = default;
};

// Lines `lines` of renderPicture(state, now, font) into `dots`, whose first dot is the first dot
// of line `lines.first`, `pitch` dots apart from one line to the next.
void renderLines(const VideoState& state, Ticks now, LineSpan lines, std::uint32_t* dots,
                 std::ptrdiff_t pitch, const Font8x8& font = cp437Font());

// The lines in which renderPicture(after, afterAt) differs from renderPicture(before, beforeAt),
// as whole character rows, top to bottom, neighbouring rows joined into one span: every line when
// the two pictures are laid out differently, none when they look the same. Decided from what
// makes the picture (the memory each row shows, the registers, the blink and cursor phases), not
// from the dots; a row may be named whose dots happen to come out the same.
std::vector<LineSpan> changedLines(const VideoState& before, Ticks beforeAt,
                                   const VideoState& after, Ticks afterAt);

}  // namespace pc
