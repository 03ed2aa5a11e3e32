// Ctrl-Break through the system's keyboard handler: the keys waiting are dropped and the zero
// word is left in the buffer, which the console reads as the break key.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "machine/console.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "startup/run_time_error.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {
namespace {

constexpr std::uint8_t kCtrl = 0x1D;
constexpr std::uint8_t kA = 0x1E;
constexpr std::uint8_t kBreak = 0x46;  // the Scroll Lock position, Break with Ctrl
constexpr std::uint8_t kGreyPrefix = 0xE0;

// 'a' typed, then Ctrl held and the break key pressed, in the bytes the keyboard sends for it.
void typeAThenBreak(Context& ctx, const std::vector<std::uint8_t>& breakBytes) {
    const pc::Ticks start = ctx.pc.now();
    pc::Ticks at = start;
    const auto send = [&](std::uint8_t code) { ctx.pc.keyboard().queue(at += 20000, code); };
    send(kA);
    send(kA | 0x80);
    send(kCtrl);
    for (std::uint8_t code : breakBytes) send(code);
    for (std::uint8_t code : breakBytes)
        if (code != kGreyPrefix) send(code | 0x80);
    send(kCtrl | 0x80);
    ctx.pc.advance(at - start + 20000);
}

const std::vector<std::vector<std::uint8_t>> kBreakBytes = {
    {kBreak},               // the Scroll Lock key of the first keyboards
    {kGreyPrefix, kBreak},  // the Pause key of the enhanced keyboard, with Ctrl
};

TEST(BreakKey, CtrlBreakLeavesOnlyTheZeroWordInTheKeyboardBuffer) {
    for (const auto& bytes : kBreakBytes) {
        Context ctx;
        typeAThenBreak(ctx, bytes);
        ASSERT_TRUE(ctx.pc.bios().peekKey()) << bytes.size();
        EXPECT_EQ(ctx.pc.bios().readKey(), 0) << bytes.size();
        EXPECT_FALSE(ctx.pc.bios().peekKey()) << bytes.size();  // the 'a' before it is gone
    }
}

// The console reads the zero word as key 3; with its break check on, that is a user break.
TEST(BreakKey, ConsoleReadsTheZeroWordAsThreeAndBreaksWhenItsCheckIsOn) {
    for (const auto& bytes : kBreakBytes) {
        Context ctx;
        ctx.data.reportError = reportRunTimeError;
        setTextMode(ctx);
        typeAThenBreak(ctx, bytes);
        ctx.image.set(var::breakCheck, 0);
        EXPECT_TRUE(consoleKeyPressed(ctx));
        EXPECT_EQ(readConsoleKey(ctx), 3) << bytes.size();
        EXPECT_FALSE(consoleKeyPressed(ctx)) << bytes.size();

        typeAThenBreak(ctx, bytes);
        ctx.image.set(var::breakCheck, 1);
        try {
            readConsoleKey(ctx);
            ADD_FAILURE() << "no user break " << bytes.size();
        } catch (const pc::ProgramExit& exit) {
            EXPECT_EQ(exit.code, 1);
        }
    }
}

// The Pause key's six bytes carry a Ctrl code of their own; they are one key, so a Ctrl held
// through them stays held and Ctrl-Break still breaks after it.
TEST(BreakKey, PausePressedWhileCtrlIsHeldLeavesCtrlHeld) {
    Context ctx;
    pc::Ticks at = ctx.pc.now();
    const auto send = [&](std::uint8_t code) { ctx.pc.keyboard().queue(at += 20000, code); };
    send(kCtrl);
    for (const int code : {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5})
        send(static_cast<std::uint8_t>(code));
    send(kBreak);
    send(kBreak | 0x80);
    send(kCtrl | 0x80);
    ctx.pc.advance(at + 20000);
    ASSERT_TRUE(ctx.pc.bios().peekKey());
    EXPECT_EQ(ctx.pc.bios().readKey(), 0);
}

}  // namespace
}  // namespace vortane
