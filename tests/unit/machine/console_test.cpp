/*
 * Checks the text console by calling it on a fresh simulated machine and reading back the cursor,
 * the display memory and the CRTC registers. Keys are queued with a tick time, so a test must let
 * the machine's clock run before they count as waiting; a read or a paused write runs it by
 * itself. Positions given to gotoXY start at 1, while the positions read back start at 0. Whether
 * waiting keys interrupt output depends on the break check, which the fixture turns on before each
 * test.
 */
#include "machine/console.h"

#include <gtest/gtest.h>

#include "pc/exit.h"
#include "pc/pc.h"
#include "startup/entry.h"
#include "startup/run_time_error.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {
namespace {

struct ConsoleTest : ::testing::Test {
    Context ctx;
    void SetUp() override {
        // The break tests need the break check and the error reporter together: the check notices
        // the key, and the reporter prints the message and ends in the ProgramExit they catch.
        setTextMode(ctx);
        ctx.image.set(var::breakCheck, 1);
        ctx.data.reportError = reportRunTimeError;
    }
    pc::CursorPosition cursor() { return ctx.pc.bios().cursorPosition(); }
    std::uint8_t charAt(int column, int row) {
        // Each cell takes two bytes, the character and then its attribute, so column 4 of row 24
        // is byte (24 * 80 + 4) * 2 = 3848. Both arguments count from 0.
        return ctx.pc.cga().memoryByte(static_cast<std::uint32_t>((row * 80 + column) * 2));
    }
    void typeKey(std::uint8_t make, pc::Ticks at) {
        ctx.pc.keyboard().queue(at, make);
        // The release code is the make code with bit 7 set, so 0x1F is followed by 0x9F 20000
        // ticks later.
        ctx.pc.keyboard().queue(at + 20000, make | 0x80);
    }
};

TEST_F(ConsoleTest, EightyCharactersOnTheLastRowScrollTheWindow) {
    gotoXY(ctx, 1, 1);
    writeString(ctx, 0, "top");
    gotoXY(ctx, 1, 25);
    // The 80th character moves the cursor past the last column of the last row, which scrolls at
    // once: the x's end up on row 23 and the cursor on an empty row 24.
    writeString(ctx, 0, std::string(80, 'x'));
    EXPECT_EQ(cursor().column, 0);
    EXPECT_EQ(cursor().row, 24);
    EXPECT_EQ(charAt(0, 23), 'x');
    EXPECT_EQ(charAt(0, 24), ' ');
    EXPECT_EQ(charAt(0, 0), ' ');  // "top" scrolled away
}

TEST_F(ConsoleTest, LineFeedOnTheLastRowScrollsCarriageReturnNever) {
    gotoXY(ctx, 5, 25);
    consoleWriteChar(ctx, 'a');
    consoleWriteChar(ctx, 13);
    EXPECT_EQ(cursor().row, 24);
    EXPECT_EQ(cursor().column, 0);
    EXPECT_EQ(charAt(4, 24), 'a');
    consoleWriteChar(ctx, 10);
    EXPECT_EQ(cursor().row, 24);
    EXPECT_EQ(charAt(4, 23), 'a');
}

TEST_F(ConsoleTest, BackspaceAtTheLeftColumnDoesNothing) {
    gotoXY(ctx, 1, 3);
    consoleWriteChar(ctx, 8);
    EXPECT_EQ(cursor().column, 0);
    gotoXY(ctx, 4, 3);
    // Column 4 is index 3, so one step back gives 2.
    consoleWriteChar(ctx, 8);
    EXPECT_EQ(cursor().column, 2);
}

TEST_F(ConsoleTest, GotoXYOutsideTheScreenIsIgnored) {
    gotoXY(ctx, 10, 10);
    // One past each upper limit, then zero for each coordinate; the cursor must keep the 9, 9 set
    // before the loop.
    const std::uint8_t ignored[][2] = {{81, 1}, {1, 26}, {0, 5}, {5, 0}};
    for (const auto& xy : ignored) {
        gotoXY(ctx, xy[0], xy[1]);
        EXPECT_EQ(cursor().column, 9);
        EXPECT_EQ(cursor().row, 9);
    }
    gotoXY(ctx, 1, 1);
    EXPECT_EQ(cursor().column, 0);
    EXPECT_EQ(cursor().row, 0);
    gotoXY(ctx, 80, 25);
    EXPECT_EQ(cursor().column, 79);
    EXPECT_EQ(cursor().row, 24);
}

TEST_F(ConsoleTest, TextColourAndBackgroundBits) {
    const struct {
        std::uint8_t before, colour, after;
    } fg[] = {{0x0E, 15, 0x0F}, {0x1E, 4, 0x14}, {0x0E, 0x14, 0x84}, {0xFE, 2, 0x72}};
    // The low four bits of the colour replace the foreground, the background bits stay, and bit 4
    // of the colour becomes the blink bit 7. So 0x14 over 0x0E gives 0x84, and 2 over 0xFE clears
    // the blink and gives 0x72.
    for (const auto& c : fg) {
        ctx.image.set(var::textAttr, c.before);
        textColor(ctx, c.colour);
        EXPECT_EQ(ctx.image.get(var::textAttr), c.after) << int(c.colour);
    }
    ctx.image.set(var::textAttr, 0x8E);
    textBackground(ctx, 9);
    EXPECT_EQ(ctx.image.get(var::textAttr), 0x9E);
}

TEST_F(ConsoleTest, HiddenCursorStaysHiddenThroughWritesAndClears) {
    setCursorVisible(ctx, false);
    writeString(ctx, 0, "hello\r\n");
    clearScreen(ctx);
    EXPECT_EQ(ctx.pc.cga().state().crtc[10], 8);
    EXPECT_EQ(ctx.pc.cga().state().crtc[11], 8);
}

TEST_F(ConsoleTest, ExtendedKeyGives27ThenItsScanCode) {
    typeKey(0x3B, 0);  // F1
    // A single key press serves two reads: the first gives the marker 27, and the scan code is
    // held back for the second.
    EXPECT_EQ(readConsoleKey(ctx), 27);
    EXPECT_EQ(readConsoleKey(ctx), 0x3B);
}

TEST_F(ConsoleTest, CtrlSPausesOutputUntilTheNextKeyAndBothAreConsumed) {
    ctx.pc.keyboard().queue(0, 0x1D);  // ctrl
    typeKey(0x1F, 10);                 // s
    ctx.pc.keyboard().queue(40000, 0x9D);
    // Runs past the queued codes so that Ctrl-S is already waiting when the write begins; the
    // write can then only finish once the 'a' arrives at tick 5,000,000.
    ctx.pc.advance(100000);
    typeKey(0x1E, 5'000'000);  // 'a' much later releases the output
    const pc::Ticks before = ctx.pc.now();
    writeString(ctx, 0, "ab");
    EXPECT_GE(ctx.pc.now(), 5'000'000u);
    EXPECT_GT(ctx.pc.now(), before);
    EXPECT_FALSE(consoleKeyPressed(ctx));
    EXPECT_EQ(charAt(1, 0), 'b');
}

TEST_F(ConsoleTest, CtrlCWaitingWhenTextIsWrittenIsAUserBreak) {
    ctx.pc.keyboard().queue(0, 0x1D);
    typeKey(0x2E, 10);  // c
    ctx.pc.advance(100000);
    try {
        // The second argument is the address the message reports: 58491 is E47B in hexadecimal.
        writeString(ctx, 58491, "Shareware");
        FAIL() << "no user break";
    } catch (const pc::ProgramExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    std::string screen;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 24; ++column)
            screen += static_cast<char>(charAt(column, row));
        screen += '|';
    }
    // The 'S' stands before "^C" because the first character is written before the waiting key is
    // acted on; the rest of the string is never written.
    EXPECT_EQ(screen,
              "S^C                     |"
              "User Break, PC=E47B     |"
              "Program aborted         |"
              "                        |");
}

TEST_F(ConsoleTest, BreakCheckOffLetsKeysWait) {
    // Undoes the break check set in SetUp, so Ctrl-C stays in the buffer through the write and is
    // read as plain character 3.
    resetConsoleState(ctx);
    ctx.pc.keyboard().queue(0, 0x1D);
    typeKey(0x2E, 10);
    ctx.pc.advance(100000);
    writeString(ctx, 0, "xyz");
    EXPECT_TRUE(consoleKeyPressed(ctx));
    EXPECT_EQ(readConsoleKey(ctx), 3);
}

}  // namespace
}  // namespace vortane
