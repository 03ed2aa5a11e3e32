/*
 * Follows the overlay from its texts to its dots: time and position strings, the glyph scale, the
 * layout of note and bar, and the bitmaps drawn from that layout. layOutOverlay decides texts and
 * rectangles in output coordinates, and drawOverlay turns them into parts whose bitmaps match
 * those rectangles in size. A character is 8 font dots wide, and dots carry alpha in their top
 * byte.
 */
#include "host/present/host_overlay.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "pc/font.h"

namespace host {
namespace {

// Opaque white, the colour of a lit font dot.
constexpr std::uint32_t kText = 0xFFFFFFFF;

TEST(HostOverlay, PlayTimesAreMinutesAndSecondsOrHoursToo) {
    // Fractions of a second are dropped, so 59.99 stays at 0:59. 3725 is 1 hour, 2 minutes and 5
    // seconds, with minutes padded once hours show. Negative and NaN times read as zero.
    const struct {
        double seconds;
        const char* expected;
    } cases[] = {
        {0, "0:00"},       {59.99, "0:59"},
        {60, "1:00"},      {83.5, "1:23"},
        {3599.9, "59:59"}, {3600, "1:00:00"},
        {3725, "1:02:05"}, {36000, "10:00:00"},
        {-5, "0:00"},      {std::numeric_limits<double>::quiet_NaN(), "0:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(playTimeText(c.seconds), c.expected) << c.seconds;
}

TEST(HostOverlay, ThePositionSaysTheTimeTheLengthAndPauseOrSpeed) {
    // Position and length in seconds, then paused, then speed. Pause hides the speed, and a speed
    // of 1 is not mentioned.
    const struct {
        PlayPosition position;
        const char* expected;
    } cases[] = {
        {{83, 296, false, 1}, "1:23 / 4:56"},
        {{83, 296, true, 1}, "1:23 / 4:56  paused"},
        {{83, 296, true, 4}, "1:23 / 4:56  paused"},
        {{83, 296, false, 0.5}, "1:23 / 4:56  x0.5"},
        {{83, 296, false, 4}, "1:23 / 4:56  x4"},
        {{83, 0, false, 1}, "1:23"},  // no length known
    };
    for (const auto& c : cases) EXPECT_EQ(positionText(c.position), c.expected);
}

TEST(HostOverlay, AGlyphIsAbout25thOfTheOutputAndNeverLessThanADot) {
    // These cases fit the height divided by 200 (25 glyphs of 8 dots), rounded down but at least
    // 1: 768 gives 3 and 1080 gives 5.
    const struct {
        int height;
        int scale;
    } cases[] = {{0, 1}, {240, 1}, {528, 2}, {768, 3}, {1080, 5}, {2160, 10}};
    for (const auto& c : cases) EXPECT_EQ(overlayScale(c.height), c.scale) << c.height;
}

TEST(HostOverlay, AnEmptyOverlayDrawsNothing) {
    const HostOverlay overlay;
    EXPECT_TRUE(overlay.empty());
    const OverlayLook look = layOutOverlay(overlay, {32, 44, 640, 440}, 2);
    EXPECT_TRUE(look.empty());
    EXPECT_TRUE(drawOverlay(look).empty());
    EXPECT_EQ(drawNoteBox("", 2).dots.size(), 0u);
}

// The box holds the text with three font dots beside it and two above and below; its lit dots
// are the font's, each `scale` × `scale`.
TEST(HostOverlay, ANoteIsItsTextInTheRomFontOnABox) {
    const std::string note = "saved to slot 3";
    for (const int scale : {1, 3}) {
        const OverlayBitmap box = drawNoteBox(note, scale);
        // Fifteen characters make 15 × 8 + 6 = 126 dots at scale 1 and 378 at scale 3.
        EXPECT_EQ(box.width, (15 * 8 + 6) * scale);
        EXPECT_EQ(box.height, 12 * scale);
        int fontDots = 0;
        for (const char c : note) {
            for (const std::uint8_t row : pc::cp437Font()[static_cast<unsigned char>(c)])
                fontDots += std::popcount(row);
        }
        EXPECT_EQ(std::count(box.dots.begin(), box.dots.end(), kText), fontDots * scale * scale);
        // The corner lies in the padding, so its alpha is that of the box and not of a glyph.
        EXPECT_LT(box.at(0, 0) >> 24, 0xFFu) << "the box lets the picture through";
        EXPECT_GT(box.at(0, 0) >> 24, 0x80u) << "the box is dark enough to read on";
    }
    // Anything but printable ASCII is one '?'.
    EXPECT_EQ(drawNoteBox("slot \xC3\xA9\t", 1), drawNoteBox("slot ??", 1));
}

TEST(HostOverlay, TheNoteGoesTopLeftAndTheBarAcrossTheBottom) {
    const ScreenRect picture{32, 44, 640, 440};
    HostOverlay overlay{"rewinding", PlayPosition{150, 300, false, 1}};
    const OverlayLook look = layOutOverlay(overlay, picture, 2);
    // At scale 2 the boxes keep 8 dots from the picture's edges: 32 + 8 = 40 and 44 + 8 = 52.
    EXPECT_EQ(look.noteBox, (ScreenRect{40, 52, (9 * 8 + 6) * 2, 24}));
    EXPECT_EQ(look.barBox, (ScreenRect{40, 44 + 440 - 8 - 24, 640 - 16, 24}));
    EXPECT_EQ(look.barText, "2:30 / 5:00");
    // The track runs from after the text to the padding at the right end: half of it is lit.
    const int trackWidth = (640 - 16) - (11 * 8 + 6) * 2 - 3 * 2;
    // The track is 624 - 188 - 6 = 430 dots wide, and 150 of 300 seconds fills 215 of them.
    EXPECT_EQ(look.barFilled, trackWidth / 2);
    const std::vector<OverlayPart> parts = drawOverlay(look);
    ASSERT_EQ(parts.size(), 2u);
    for (const OverlayPart& part : parts) {
        EXPECT_EQ(part.bitmap.width, part.at.width);
        EXPECT_EQ(part.bitmap.height, part.at.height);
    }
    // Over the track's middle: lit to the left of the filled part's end, dark to its right.
    const OverlayBitmap& bar = parts[1].bitmap;
    // Counted from the bar bitmap's own left edge: the track starts at 188, so dots 402 and 403
    // are compared.
    const int trackX = (11 * 8 + 6) * 2;
    EXPECT_NE(bar.at(trackX + look.barFilled - 1, 12), bar.at(trackX + look.barFilled, 12));

    // Unknown length: the time alone, nothing filled.
    overlay.position->length_s = 0;
    EXPECT_EQ(layOutOverlay(overlay, picture, 2).barFilled, 0);
}

TEST(HostOverlay, ANoteTooLongForThePictureIsCutShort) {
    const HostOverlay overlay{"a note far longer than the picture is wide", std::nullopt};
    const OverlayLook look = layOutOverlay(overlay, {0, 0, 200, 200}, 1);
    EXPECT_EQ(look.noteText, "a note far longer than ");  // (200 - 8 - 6) / 8 characters
    EXPECT_LE(look.noteBox.x + look.noteBox.width, 200);
    // A box is 12 dots high at scale 1 and does not fit in 10 lines.
    EXPECT_TRUE(layOutOverlay(overlay, {0, 0, 200, 10}, 1).empty()) << "no room for a box";
}

TEST(HostOverlay, DotsBlendByTheirAlpha) {
    EXPECT_EQ(blendDot(0xFF123456, 0xABCDEF), 0x123456u);
    EXPECT_EQ(blendDot(0x00123456, 0xABCDEF), 0xABCDEFu);
    // Alpha 0x80 is 128 of 255, so black over white leaves 255 - 128 = 127, or 0x7F, in each
    // channel.
    EXPECT_EQ(blendDot(0x80000000, 0xFFFFFF), 0x7F7F7Fu);
}

}  // namespace
}  // namespace host
