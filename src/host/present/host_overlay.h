#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/present/picture_layout.h"

namespace host {

// Where a replay being watched stands: for the bar along the bottom of the picture.
struct PlayPosition {
    double at_s = 0;
    double length_s = 0;  // 0 when not known: the bar shows the time alone
    bool paused = false;
    double speed = 1;

    bool operator==(const PlayPosition&) const = default;
};

// What the host shows of its own over the game's picture: a short note ("saved to slot 3",
// "rewinding", "4x") and a replay's position. It is drawn over the picture in the window only,
// never into the picture itself, so screenshots and dumps show the game's picture alone.
struct HostOverlay {
    std::string note;
    std::optional<PlayPosition> position;

    bool empty() const { return note.empty() && !position; }
    bool operator==(const HostOverlay&) const = default;
};

// A drawn part of the overlay, row by row from the top, each dot 0xAARRGGBB: alpha 255 hides the
// picture under it, 0 lets it through.
struct OverlayBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> dots;

    std::uint32_t at(int x, int y) const { return dots[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const OverlayBitmap&) const = default;
};

// A play time: "m:ss" under an hour, "h:mm:ss" from one, whole seconds rounded down (a negative
// time or no number at all as 0:00).
std::string playTimeText(double seconds);
// What the position bar says: "1:23 / 4:56" (the time alone when the length is not known), then
// "  paused" when paused, or else "  x0.5" when the speed is not 1.
std::string positionText(const PlayPosition& position);

// The overlay's dots per font dot in an output `outputHeight` pixels tall: a glyph about a 25th
// of it, and at least 1.
int overlayScale(int outputHeight);

// What the overlay shows and where, worked out before anything is drawn: an overlay whose look
// comes out the same (a position moved by less than a dot of the bar) needs no drawing.
struct OverlayLook {
    int scale = 1;
    std::string noteText;  // as drawn: printable ASCII, cut to what fits
    ScreenRect noteBox;    // empty without a note
    std::string barText;   // as drawn, cut to what fits
    ScreenRect barBox;     // empty without a position
    int barFilled = 0;     // dots of the bar's track filled, from its left

    bool empty() const { return noteBox.width <= 0 && barBox.width <= 0; }
    bool operator==(const OverlayLook&) const = default;
};

// The look of `overlay` over a picture shown at `picture`, at `scale`: the note in a box in the
// picture's top-left corner, the bar across its bottom, both inside it. A part that does not fit
// even cut short is left out.
OverlayLook layOutOverlay(const HostOverlay& overlay, ScreenRect picture, int scale);

// The note's box: `text` in the PC's 8 × 8 font, each font dot `scale` × `scale`, on a dark
// translucent box with a margin around the text. Nothing for an empty text. Characters other
// than printable ASCII show as '?' (a UTF-8 character as one).
OverlayBitmap drawNoteBox(std::string_view text, int scale);
// The position bar, `width` dots wide: `text` on the left, then a track whose first `filled`
// dots are lit, on the same box as the note's.
OverlayBitmap drawPositionBar(std::string_view text, int width, int filled, int scale);

// A drawn part and where it goes, in the output's pixels.
struct OverlayPart {
    ScreenRect at;
    OverlayBitmap bitmap;
};
// The parts of `look`, drawn: the note's box, then the bar, each when it shows.
std::vector<OverlayPart> drawOverlay(const OverlayLook& look);

// `over` laid on `under` (0xRRGGBB, or 0xAARRGGBB with the alpha ignored) by its alpha: 0xRRGGBB.
std::uint32_t blendDot(std::uint32_t over, std::uint32_t under);

}  // namespace host
