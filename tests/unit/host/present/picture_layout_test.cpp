/*
 * Checks where a picture lands in the output, either fitted freely or scaled by whole blocks, and
 * how large a window a given scale needs.
 */
#include "host/present/picture_layout.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// Its dots are not square: at 4:3 a width of 704 goes with 528 rows, so each of the 240 lines is
// 2.2 rows high.
constexpr ScreenSize kFramed{704, 240};

TEST(PictureLayout, FitsTheLargest4By3Centred) {
    // For 800 × 900 the height is 800 × 3 / 4 = 600, and half of the 300 spare rows go above. A 1
    // × 1 output rounds down to no height.
    const struct {
        ScreenSize output;
        ScreenRect expected;
    } cases[] = {
        {{704, 528}, {0, 0, 704, 528}},   {{1920, 1080}, {240, 0, 1440, 1080}},  // pillarboxed
        {{800, 900}, {0, 150, 800, 600}},                                        // letterboxed
        {{1, 1}, {0, 0, 1, 0}},           {{0, 600}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pictureRect(c.output, kFramed, false), c.expected)
            << c.output.width << "x" << c.output.height;
    }
}

TEST(PictureLayout, IntegerScaleMakesEachDotAWholeBlockNearest4By3) {
    // In 1920 × 1080, blocks of 2 × 4 give 1408 × 960, centred at (256, 60).
    const struct {
        ScreenSize output;
        ScreenRect expected;
    } cases[] = {
        // A dot's width is 2.2 lines at 4:3: 1 × 2, 2 × 4, 3 × 7.
        {{704, 528}, {0, 24, 704, 480}},
        {{1920, 1080}, {256, 60, 1408, 960}},
        {{2560, 1700}, {224, 10, 2112, 1680}},
        {{2560, 1600}, {576, 320, 1408, 960}},  // 3 × 7 is too tall: 2 × 4
        {{600, 450}, {0, 0, 600, 450}},         // not one whole dot across: fitted as without
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pictureRect(c.output, kFramed, true), c.expected)
            << c.output.width << "x" << c.output.height;
    }
}

TEST(PictureLayout, WindowSizeIsScaleTimesThePictureAt4By3) {
    EXPECT_EQ(windowSizeForScale(1, kFramed), (ScreenSize{704, 528}));
    EXPECT_EQ(windowSizeForScale(3, kFramed), (ScreenSize{2112, 1584}));
}

}  // namespace
}  // namespace host
