/*
 * Checks the keyboard interrupt handler that puts each raw byte from the keyboard into one
 * variable, the latch, instead of the system's key buffer. The tests queue bytes at set times and
 * let pollIdle run the machine until an interrupt delivers them. The latch holds just the newest
 * byte, so a poller has to look between two interrupts to see both.
 */
#include "machine/key_latch.h"

#include <gtest/gtest.h>

#include "machine/dos_services.h"
#include "machine/program_handlers.h"
#include "pc/pc.h"
#include "recording_host.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {
namespace {

// The latch values a poller sees when it polls after every interrupt.
std::vector<std::uint16_t> latchSequence(Context& ctx, const std::vector<std::uint8_t>& bytes) {
    // The bytes come 1000 ticks apart, so that each has its own interrupt and can be seen before
    // the next overwrites it.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        ctx.pc.keyboard().queue(1000 * (i + 1), bytes[i]);
    std::vector<std::uint16_t> seen;
    std::uint16_t last = key::kNoKey;
    while (ctx.pc.keyboard().hasQueued()) {
        pollIdle(ctx);
        // Only a change is recorded, so two equal bytes in a row would show up as one.
        if (ctx.image.get(var::keyLatch) != last)
            seen.push_back(last = ctx.image.get(var::keyLatch));
    }
    return seen;
}

TEST(KeyLatch, EveryByteReachesTheLatchInOrder) {
    const struct {
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint16_t> seen;
    } cases[] = {
        {{28, 156}, {28, 156}},
        {{75, 77, 203}, {75, 77, 203}},
        {{224, 72}, {224, 72}},
    };
    for (const auto& c : cases) {
        Context ctx;
        // Starts the latch at the value latchSequence compares with first, so that only delivered
        // bytes are listed.
        ctx.image.set(var::keyLatch, key::kNoKey);
        installKeyLatch(ctx);
        EXPECT_EQ(latchSequence(ctx, c.bytes), c.seen);
    }
}

TEST(KeyLatch, HandlerAcknowledgesTheKeyboardAndTheInterruptController) {
    RecordingHost host;
    Context ctx(host);
    installKeyLatch(ctx);
    // Drops the port writes made by start-up and installation, leaving those of the one interrupt.
    host.writes.clear();
    ctx.pc.keyboard().queue(0, 57);
    pollIdle(ctx);
    ASSERT_EQ(host.writes.size(), 3u);
    // Bit 7 of port 0x61 is raised and lowered to acknowledge the keyboard, then 0x20 to port 0x20
    // ends the interrupt; the order is part of the check.
    EXPECT_EQ(host.writes[0].port, 0x61);
    EXPECT_TRUE(host.writes[0].value & 0x80);
    EXPECT_EQ(host.writes[1].port, 0x61);
    EXPECT_FALSE(host.writes[1].value & 0x80);
    EXPECT_EQ(host.writes[2], (RecordingHost::PortWrite{0x20, 0x20}));
}

TEST(KeyLatch, InstallAndRemoveRestoreTheSystemHandler) {
    Context ctx;
    const pc::FarAddress system = getInterruptVector(ctx, interrupt::kKeyboard);
    installKeyLatch(ctx);
    EXPECT_EQ(getInterruptVector(ctx, interrupt::kKeyboard), handler_address::kKeyLatch);
    EXPECT_TRUE(keyLatchInstalled(ctx));
    removeKeyLatch(ctx);
    EXPECT_EQ(getInterruptVector(ctx, interrupt::kKeyboard), system);
}

TEST(KeyLatch, KeysTypedWhileInstalledNeverReachTheSystemBuffer) {
    Context ctx;
    installKeyLatch(ctx);
    latchSequence(ctx, {30, 158, 48, 176});
    removeKeyLatch(ctx);
    EXPECT_FALSE(ctx.pc.bios().peekKey().has_value());
    // The last byte, 48 with the release bit 128, stays in the latch after the handler is removed.
    EXPECT_EQ(ctx.image.get(var::keyLatch), 176);
}

TEST(KeyLatch, WaitKeyStrokeWaitsForReleaseThenPress) {
    Context ctx;
    installKeyLatch(ctx);
    ctx.image.set(var::keyLatch, 28);  // Enter still held from before
    // The held key's 28 must not be taken as a new stroke, nor its release 156; the first press
    // after that, 32, is the answer.
    ctx.pc.keyboard().queue(10000, 156);
    ctx.pc.keyboard().queue(20000, 32);
    EXPECT_EQ(waitKeyStroke(ctx), 32);
}

}  // namespace
}  // namespace vortane
