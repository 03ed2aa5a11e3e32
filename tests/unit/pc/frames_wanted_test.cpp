// A host that wants frames only from a moment on is handed exactly those of a host that wants
// them all, from that moment on.
#include <gtest/gtest.h>

#include <vector>

#include "pc/pc.h"
#include "state/context.h"

namespace vortane {
namespace {

struct FrameHost : pc::Host {
    explicit FrameHost(pc::Ticks from) : wantedFrom(from) {}
    pc::Ticks wantedFrom;
    std::vector<pc::Ticks> frames;
    bool wantsFrames() const override { return true; }
    pc::Ticks framesWantedFrom() const override { return wantedFrom; }
    void onFrame(pc::Ticks at, const pc::VideoState&) override { frames.push_back(at); }
};

std::vector<pc::Ticks> framesOf(pc::Ticks wantedFrom, pc::Ticks run) {
    FrameHost host(wantedFrom);
    Context ctx(host);
    ctx.pc.advance(run);
    return host.frames;
}

TEST(FramesWanted, FromAMomentOnAreThoseOfEveryFrameFromThere) {
    const pc::Ticks run = pc::secondsToTicks(2);
    const std::vector<pc::Ticks> all = framesOf(0, run);
    ASSERT_GT(all.size(), 100u);
    for (const pc::Ticks from : {all[0], all[0] + 1, all[60] - 1, all[60], run - 1, run + 1}) {
        std::vector<pc::Ticks> expected;
        for (const pc::Ticks at : all)
            if (at >= from) expected.push_back(at);
        EXPECT_EQ(framesOf(from, run), expected) << "from " << from;
    }
}

}  // namespace
}  // namespace vortane
