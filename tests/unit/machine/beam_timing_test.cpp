// The beam as the status port shows it, in both screen set-ups: a scan line of 114 character
// clocks (912 ticks) of which 80 (640 ticks) are displayed, a frame of 262 lines of which 200 are
// displayed, vertical sync from line 224 for the 6845's fixed 16 lines, one picture handed to
// the host at each vertical sync.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "machine/video_modes.h"
#include "pc/pc.h"
#include "state/context.h"

namespace vortane {
namespace {

constexpr pc::Ticks kLineTicks = 912;    // (R0 + 1) × 8: 114 character clocks of 8 ticks
constexpr pc::Ticks kActiveTicks = 640;  // R1 × 8
constexpr pc::Ticks kFrameLines = 262;   // (R4 + 1) × (R9 + 1) + R5, in both set-ups
constexpr pc::Ticks kActiveLines = 200;  // R6 × (R9 + 1)
constexpr pc::Ticks kSyncLine = 224;     // R7 × (R9 + 1)
constexpr pc::Ticks kSyncLines = 16;
constexpr pc::Ticks kFrameTicks = kLineTicks * kFrameLines;

constexpr std::uint8_t kDisplayInactive = 0x01;
constexpr std::uint8_t kVerticalSync = 0x08;

struct FrameHost : pc::Host {
    std::vector<pc::Ticks> frames;
    bool wantsFrames() const override { return true; }
    void onFrame(pc::Ticks at, const pc::VideoState&) override { frames.push_back(at); }
};

// The two set-ups, each reached the way the program reaches it.
struct ScreenSetUp {
    const char* name;
    std::function<void(Context&)> enter;
};
const ScreenSetUp kScreenSetUps[] = {
    {"160 x 100", [](Context& ctx) { enterLowRes(ctx); }},
    {"80 x 25 text",
     [](Context& ctx) {
         enterLowRes(ctx);
         leaveLowRes(ctx);
     }},
};

std::uint8_t statusBits(Context& ctx, std::uint8_t mask) {
    return ctx.pc.in(pc::Port::Status)&mask;
}

// Polls until the masked bits equal `wanted`, as the program's retrace waits do.
void awaitBits(Context& ctx, std::uint8_t mask, std::uint8_t wanted) {
    while (statusBits(ctx, mask) != wanted) ctx.pc.awaitStatusChange(mask);
}

// Vertical sync starts once a frame, line 224, and lasts 16 lines.
TEST(BeamTiming, VerticalSyncComesOnceAFrameForSixteenLines) {
    for (const ScreenSetUp& setUp : kScreenSetUps) {
        Context ctx;
        setUp.enter(ctx);
        awaitBits(ctx, kVerticalSync, 0);
        awaitBits(ctx, kVerticalSync, kVerticalSync);
        const pc::Ticks start = ctx.pc.now();
        EXPECT_EQ(statusBits(ctx, kDisplayInactive), kDisplayInactive) << setUp.name;
        ctx.pc.awaitStatusChange(kVerticalSync);
        EXPECT_EQ(ctx.pc.now() - start, kSyncLines * kLineTicks) << setUp.name;
        EXPECT_EQ(statusBits(ctx, kVerticalSync), 0) << setUp.name;
        ctx.pc.awaitStatusChange(kVerticalSync);
        EXPECT_EQ(ctx.pc.now() - start, kFrameTicks) << setUp.name;
    }
}

// From the start of vertical sync, every change of status bit 0 through the next whole frame:
// the display goes active at line 0, inactive after 640 ticks of each of the 200 displayed lines
// and active again at the next line's start, and stays inactive from line 199's end to the frame's
// end.
TEST(BeamTiming, DisplayInactiveBitChangesAtTheEdgesOfTheDisplayedLines) {
    std::vector<pc::Ticks> expected;  // ticks after the start of vertical sync
    const pc::Ticks frameStart = (kFrameLines - kSyncLine) * kLineTicks;
    for (pc::Ticks line = 0; line < kActiveLines; ++line) {
        expected.push_back(frameStart + line * kLineTicks);
        expected.push_back(frameStart + line * kLineTicks + kActiveTicks);
    }
    expected.push_back(frameStart + kFrameTicks);

    for (const ScreenSetUp& setUp : kScreenSetUps) {
        Context ctx;
        setUp.enter(ctx);
        awaitBits(ctx, kVerticalSync, 0);
        awaitBits(ctx, kVerticalSync, kVerticalSync);
        const pc::Ticks start = ctx.pc.now();
        std::vector<pc::Ticks> seen;
        std::uint8_t bit = statusBits(ctx, kDisplayInactive);
        EXPECT_EQ(bit, kDisplayInactive) << setUp.name;
        while (seen.size() < expected.size()) {
            ctx.pc.awaitStatusChange(kDisplayInactive);
            const std::uint8_t now = statusBits(ctx, kDisplayInactive);
            ASSERT_NE(now, bit) << setUp.name << " at " << ctx.pc.now() - start;
            bit = now;
            seen.push_back(ctx.pc.now() - start);
        }
        EXPECT_EQ(seen, expected) << setUp.name;
    }
}

// The host is handed a picture at every vertical sync: one frame's time apart.
TEST(BeamTiming, PicturesComeAtEachVerticalSyncAFrameApart) {
    for (const ScreenSetUp& setUp : kScreenSetUps) {
        FrameHost host;
        Context ctx(host);
        setUp.enter(ctx);
        host.frames.clear();
        awaitBits(ctx, kVerticalSync, 0);
        awaitBits(ctx, kVerticalSync, kVerticalSync);
        const pc::Ticks syncStart = ctx.pc.now();
        ctx.pc.advance(3 * kFrameTicks);
        ASSERT_GE(host.frames.size(), 3u) << setUp.name;
        for (std::size_t i = 0; i < host.frames.size(); ++i) {
            EXPECT_EQ((host.frames[i] - syncStart) % kFrameTicks, 0u) << setUp.name << " " << i;
            if (i > 0) {
                EXPECT_EQ(host.frames[i] - host.frames[i - 1], kFrameTicks) << setUp.name << i;
            }
        }
    }
}

}  // namespace
}  // namespace vortane
