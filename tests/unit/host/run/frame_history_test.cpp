#include "host/run/frame_history.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace host {
namespace {

// A picture whose adapter memory holds `byteAt(i)` at each address, with registers of its own.
pc::VideoState picture(const std::function<std::uint8_t(std::size_t)>& byteAt) {
    pc::VideoState state;
    for (std::size_t i = 0; i < state.memory.size(); ++i) state.memory[i] = byteAt(i);
    for (std::size_t r = 0; r < state.crtc.size(); ++r)
        state.crtc[r] = static_cast<std::uint8_t>(0x71 + 3 * r);
    state.modeControl = 0x09;
    state.colourSelect = 0x0e;
    return state;
}

void expectSamePicture(const pc::VideoState& a, const pc::VideoState& b) {
    EXPECT_EQ(a.memory, b.memory);
    EXPECT_EQ(a.crtc, b.crtc);
    EXPECT_EQ(a.modeControl, b.modeControl);
    EXPECT_EQ(a.colourSelect, b.colourSelect);
}

TEST(FrameHistory, GivesBackEveryPictureAsItWasKept) {
    struct Case {
        std::string name;
        std::function<std::uint8_t(std::size_t)> byteAt;
    };
    const Case cases[] = {
        {"blank", [](std::size_t) { return std::uint8_t{0}; }},
        // the game's screen: the half-block character, attributes in stretches
        {"game screen",
         [](std::size_t i) {
             return static_cast<std::uint8_t>(i % 2 == 0 ? 0xDD : (i / 300) % 16);
         }},
        // no two neighbours alike: the longest packing there is
        {"noise", [](std::size_t i) { return static_cast<std::uint8_t>((i * 151 + i / 7) % 251); }},
        // runs of 255 and of 256 meet the longest run a packing holds
        {"long runs",
         [](std::size_t i) { return static_cast<std::uint8_t>(i / 2 / 255 + i / 2 / 256); }},
    };
    FrameHistory history;
    pc::Ticks at = 0;
    for (const Case& c : cases) {
        at += pc::secondsToTicks(1);
        history.add(at, picture(c.byteAt));
    }
    ASSERT_EQ(history.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(history.timeOf(i), pc::secondsToTicks(1) * static_cast<pc::Ticks>(i + 1));
        expectSamePicture(history.frame(i), picture(cases[i].byteAt));
    }
}

TEST(FrameHistory, KeepsItsSpanAndForgetsWhatIsUndone) {
    FrameHistory history;
    // a screen that packs small, so that the span and not the size limits what is kept
    const pc::VideoState state =
        picture([](std::size_t i) { return static_cast<std::uint8_t>(i / 4096); });
    // a frame of the adapter apart: every other one is kept
    const pc::Ticks frame = pc::secondsToTicks(1.0 / 60);
    const int frames = static_cast<int>((FrameHistory::kSpan_s + 30) * 60);
    for (int i = 0; i <= frames; ++i) history.add(frame * i, state);
    const pc::Ticks newest = history.timeOf(history.size() - 1);
    EXPECT_EQ(newest, frame * frames);
    EXPECT_LE(newest - history.timeOf(0), pc::secondsToTicks(FrameHistory::kSpan_s));
    EXPECT_GT(newest - history.timeOf(0), pc::secondsToTicks(FrameHistory::kSpan_s - 1));

    const std::size_t before = history.size();
    const std::size_t bytes = history.bytes();
    history.dropFrom(newest - pc::secondsToTicks(10));
    EXPECT_LT(history.timeOf(history.size() - 1), newest - pc::secondsToTicks(10));
    EXPECT_EQ(history.bytes() * before, bytes * history.size());  // every frame the same size
    history.clear();
    EXPECT_TRUE(history.empty());
    EXPECT_EQ(history.bytes(), 0u);
}

}  // namespace
}  // namespace host
