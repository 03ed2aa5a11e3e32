/*
 * Checks the tones by the bytes sent to the timer's ports, and the warble by the variables it
 * moves on. A tone value becomes a divisor of the timer clock, written to port 0x42 in two halves.
 * The warble keeps its step, scale and direction in the image between calls, so each test sets all
 * it depends on before the first call.
 */
#include "machine/speaker.h"

#include <gtest/gtest.h>

#include "pc/pc.h"
#include "recording_host.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {
namespace {

std::uint32_t divisorOf(const std::vector<RecordingHost::PortWrite>& pit) {
    // The low byte is written first: 2711 is 0x0A97, sent as 0x97 and then 0x0A. At least one tone
    // must have been played, or there are no two writes to read.
    return pit[pit.size() - 2].value | pit.back().value << 8;
}

TEST(PlayTone, DivisorIsTheTimerClockOverTheValue) {
    const struct {
        std::uint16_t value;
        // The division drops the remainder: 1193181 / 440 is 2711.8 and gives 2711.
        std::uint32_t divisor;
    } cases[] = {{19, 62799}, {440, 2711}, {1000, 1193}, {100 | 0x7FFF, 36}, {65535, 18}};
    for (const auto& c : cases) {
        RecordingHost host;
        Context ctx(host);
        playTone(ctx, c.value);
        EXPECT_EQ(divisorOf(host.writesTo(0x42)), c.divisor) << c.value;
        EXPECT_TRUE(ctx.pc.speaker().sounding()) << c.value;
    }
}

TEST(PlayTone, ValuesUpTo18LeaveTheSpeakerAlone) {
    RecordingHost host;
    Context ctx(host);
    host.writes.clear();
    // 1193181 / 18 is 66287, too large for the 16-bit divisor; 19 is the first value that fits,
    // with 62799.
    playTone(ctx, 18);
    playTone(ctx, 0);
    EXPECT_TRUE(host.writes.empty());
}

TEST(PlayTone, ProgramsTheTimerModeOnlyWhenTheSpeakerWasOff) {
    RecordingHost host;
    Context ctx(host);
    playTone(ctx, 440);
    playTone(ctx, 880);
    EXPECT_EQ(host.writesTo(0x43).size(), 1u);
    // 0xB6 selects channel 2, low byte then high byte, square wave. The second tone needs only its
    // two divisor bytes, hence four writes to 0x42 in all.
    EXPECT_EQ(host.writesTo(0x43)[0].value, 0xB6);
    EXPECT_EQ(host.writesTo(0x42).size(), 4u);
    speakerOff(ctx);
    EXPECT_FALSE(ctx.pc.speaker().sounding());
    playTone(ctx, 440);
    EXPECT_EQ(host.writesTo(0x43).size(), 2u);
}

// Runs warble 32 × n steps and lists the scale in force after each block of 32.
std::vector<std::int16_t> scales(Context& ctx, int blocks) {
    std::vector<std::int16_t> seen;
    for (int b = 0; b < blocks; ++b) {
        // The scale moves on in the first step of a block, so it is read after one call and the
        // other 31 finish the block. The caller must stand at the end of a block, or the readings
        // drift.
        warble(ctx);
        seen.push_back(ctx.image.get(var::warbleScale));
        for (int s = 1; s < 32; ++s) warble(ctx);
    }
    return seen;
}

TEST(Warble, ScaleSequenceFromTheAttractScreensStart) {
    Context ctx;
    // Step 32 is the end of a block, so the very next call starts over at step 1; at scale 2 the
    // direction turns round as well.
    ctx.image.set(var::warbleStep, 32);
    ctx.image.set(var::warbleScale, 2);
    ctx.image.set(var::warbleDirection, 1);
    warble(ctx);
    EXPECT_EQ(ctx.image.get(var::warbleStep), 1);
    EXPECT_EQ(ctx.image.get(var::warbleScale), -1);
    EXPECT_EQ(ctx.image.get(var::warbleDirection), -1);
    for (int s = 1; s < 32; ++s) warble(ctx);
    EXPECT_EQ(scales(ctx, 5), (std::vector<std::int16_t>{-2, -1, 2, -1, -2}));
}

TEST(Warble, ScaleSequenceFromAGamesStart) {
    Context ctx;
    ctx.image.set(var::warbleStep, 0);
    ctx.image.set(var::warbleScale, 1);
    ctx.image.set(var::warbleDirection, 1);
    // From step 0 the first block runs its full 32 steps at scale 1; the scale first changes on
    // call 33.
    for (int s = 0; s < 32; ++s) warble(ctx);
    EXPECT_EQ(ctx.image.get(var::warbleScale), 1);
    EXPECT_EQ(scales(ctx, 5), (std::vector<std::int16_t>{2, -1, -2, -1, 2}));
}

TEST(Warble, ToneIsTheBaseScaledAndTheBorderFollowsWhileAGameStarts) {
    RecordingHost host;
    Context ctx(host);
    ctx.block.writeBlockWord(11481 + 2 * 3, 1000);
    // The tables hold bytes, and a word is stored low byte first, so the 3 lands at 11495, the
    // entry for step 1.
    ctx.block.writeBlockWord(11494, 0x0300);  // step 1 uses tone index 3
    ctx.block.writeBlockWord(11526, 0x0500);  // step 1 border colour 5
    ctx.image.set(var::warbleStep, 0);
    ctx.image.set(var::warbleScale, -2);
    ctx.image.set(var::gameStartPending, 1);
    warble(ctx);
    // Scale -2 halves the base tone 1000 to 500, and scale 2 doubles it to 2000.
    EXPECT_EQ(ctx.image.get(var::backgroundTone), 500);
    EXPECT_EQ(host.writesTo(0x3D9).back().value, 5);
    // Back to step 0, so that the next call uses the same step 1 entry and only the scale differs.
    ctx.image.set(var::warbleStep, 0);
    ctx.image.set(var::warbleScale, 2);
    warble(ctx);
    EXPECT_EQ(ctx.image.get(var::backgroundTone), 2000);
}

}  // namespace
}  // namespace vortane
