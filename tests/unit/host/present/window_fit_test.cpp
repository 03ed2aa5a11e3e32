#include "host/present/window_fit.h"

#include <gtest/gtest.h>

namespace host {
namespace {

constexpr ScreenSize kFramed{704, 240};
constexpr int kLargest = 16;
// openbox's frame: a title bar of 20 pixels, a border of 1 and a handle of 5 below.
constexpr WindowFrame kTitleBar{20, 1, 5, 1};

TEST(WindowFit, TakesTheLargestWholeScaleThatFitsWithItsFrameAndSaysWhenAnAskedOneDoesNot) {
    const std::string tooLarge3 = "--scale 3 (2112 × 1584) does not fit the ";
    const struct {
        std::optional<int> asked;
        ScreenSize usable;
        WindowFrame frame;
        WindowFit expected;
    } cases[] = {
        // 1056 lines of scale 2 fit 1080 alone, not with a title bar.
        {std::nullopt, {1920, 1080}, {}, {{1408, 1056}, 2, std::nullopt}},
        {std::nullopt, {1920, 1080}, kTitleBar, {{704, 528}, 1, std::nullopt}},
        {std::nullopt, {2560, 1440}, kTitleBar, {{1408, 1056}, 2, std::nullopt}},
        {std::nullopt, {3840, 2160}, kTitleBar, {{2816, 2112}, 4, std::nullopt}},
        {1, {1920, 1080}, kTitleBar, {{704, 528}, 1, std::nullopt}},
        {2, {2560, 1440}, kTitleBar, {{1408, 1056}, 2, std::nullopt}},
        {3,
         {1920, 1080},
         kTitleBar,
         {{704, 528},
          1,
          tooLarge3 + "1920 × 1080 screen with the window's frame; using scale 1 (704 × 528)"}},
        {3,
         {2560, 1440},
         kTitleBar,
         {{1408, 1056},
          2,
          tooLarge3 + "2560 × 1440 screen with the window's frame; using scale 2 (1408 × 1056)"}},
        // Smaller than the picture at its own size: as large as the screen leaves room for.
        {std::nullopt, {640, 480}, kTitleBar, {{638, 455}, 1, std::nullopt}},
        {std::nullopt, {1 << 20, 1 << 20}, {}, {{16 * 704, 16 * 528}, 16, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height) +
                     " asked " + (c.asked ? std::to_string(*c.asked) : "nothing"));
        const WindowFit fit = fitWindow(c.asked, kFramed, c.usable, c.frame, kLargest);
        EXPECT_EQ(fit.size, c.expected.size);
        EXPECT_EQ(fit.scale, c.expected.scale);
        EXPECT_EQ(fit.refusal, c.expected.refusal);
    }
}

}  // namespace
}  // namespace host
