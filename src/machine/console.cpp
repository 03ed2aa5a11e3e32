/*
 * Writes text and reads keys through the PC's BIOS services, with the window's origin, the colours
 * and the keyboard state held in variables of the legacy image. Output asks the BIOS for the
 * cursor at each character instead of holding a copy of its own. Writing and reading are linked:
 * while breakCheck is 1, a written character may also take a key. setTextMode gives the window and
 * attribute variables the values the other functions build on.
 */
#include "machine/console.h"

#include "pc/pc.h"
#include "runtime/fault.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

constexpr std::uint8_t kTextMode = 3;
// The console's screen is that of text mode 3, the only mode setTextMode selects, so its size
// never changes; the window reaches its right and bottom edges.
constexpr std::uint8_t kScreenColumns = 80;
constexpr std::uint8_t kScreenRows = 25;
constexpr std::uint8_t kNormalAttribute = 0x0E;
constexpr std::uint8_t kCtrlS = 19;
constexpr std::uint8_t kCtrlC = 3;
constexpr std::uint8_t kExtendedKeyLead = 27;

// The blank lines take the current text attribute, so colours must be set before the call. A count
// of 0 blanks the whole window, as the BIOS scroll service defines it.
void scrollWindowUp(Context& ctx, std::uint8_t lines) {
    ctx.pc.bios().scrollUp(lines, ctx.image.get(var::textAttr), ctx.image.get(var::windowTop),
                           ctx.image.get(var::windowLeft),
                           static_cast<std::uint8_t>(kScreenRows - 1),
                           static_cast<std::uint8_t>(kScreenColumns - 1));
}

}  // namespace

void setTextMode(Context& ctx) {
    ctx.image.set(var::windowLeft, 0);
    ctx.image.set(var::windowTop, 0);
    ctx.image.set(var::textMode, kTextMode);
    ctx.image.set(var::normAttr, kNormalAttribute);
    // When mode 3 is already on, no mode is set and the screen keeps its contents.
    if (ctx.pc.bios().videoMode() != kTextMode) ctx.pc.bios().setVideoMode(kTextMode);
    ctx.image.set(var::textAttr, ctx.image.get(var::normAttr));
}

void clearScreen(Context& ctx) {
    scrollWindowUp(ctx, 0);
    ctx.pc.bios().setCursorPosition(ctx.image.get(var::windowTop), ctx.image.get(var::windowLeft));
}

void setCursorVisible(Context& ctx, bool visible) {
    // Lines 8..8 lie below the 8-line character cell, so nothing shows.
    if (visible)
        ctx.pc.bios().setCursorShape(6, 7);
    else
        ctx.pc.bios().setCursorShape(8, 8);
}

// The sums wrap at 8 bits: with the window's left edge at 0, x = 1 gives column 0, while x = 0
// gives 255, which fails the range test and leaves the cursor where it was.
void gotoXY(Context& ctx, std::uint8_t x, std::uint8_t y) {
    const auto column = static_cast<std::uint8_t>(static_cast<std::uint8_t>(x - 1) +
                                                  ctx.image.get(var::windowLeft));
    const auto row =
        static_cast<std::uint8_t>(static_cast<std::uint8_t>(y - 1) + ctx.image.get(var::windowTop));
    if (row < kScreenRows && column < kScreenColumns) ctx.pc.bios().setCursorPosition(row, column);
}

void textColor(Context& ctx, std::uint8_t colour) {
    std::uint8_t v = colour & 0x1F;
    // Colours 16 to 31 are the blinking ones: bit 4 moves to the attribute's blink bit 7, so 0x14
    // becomes 0x84. The background bits 4 to 6 are kept.
    if (v & 0x10) v = static_cast<std::uint8_t>((v & 0x0F) | 0x80);
    ctx.image.set(var::textAttr,
                  static_cast<std::uint8_t>((ctx.image.get(var::textAttr) & 0x70) | v));
}

// Keeps the blink bit and the foreground (mask 0x8F) and takes three bits of colour: 1 turns
// attribute 0x0E into 0x1E.
void textBackground(Context& ctx, std::uint8_t colour) {
    ctx.image.set(var::textAttr, static_cast<std::uint8_t>((ctx.image.get(var::textAttr) & 0x8F) |
                                                           (colour & 7) << 4));
}

void writeString(Context& ctx, std::uint16_t legacyPc, std::string_view text) {
    ctx.image.set(var::legacyPc, static_cast<std::uint16_t>(legacyPc + 3));
    for (char c : text) consoleWriteChar(ctx, static_cast<std::uint8_t>(c));
}

void consoleWriteChar(Context& ctx, std::uint8_t ch) {
    pc::Bios& bios = ctx.pc.bios();
    const pc::CursorPosition at = bios.cursorPosition();
    std::uint8_t column = at.column;
    std::uint8_t row = at.row;
    const std::uint8_t left = ctx.image.get(var::windowLeft);
    bool setCursor = true;
    switch (ch) {
        case 13:
            column = left;
            break;
        case 10:
            // On the bottom row the text moves instead of the cursor: row 24 becomes 25, goes back
            // to 24, and the window scrolls by one line.
            if (++row >= kScreenRows) {
                --row;
                scrollWindowUp(ctx, 1);
            }
            break;
        case 8:
            if (column != left) --column;
            break;
        case 7:
            bios.teletype(7);
            setCursor = false;
            break;
        default:
            bios.writeCharacter(ch, ctx.image.get(var::textAttr), 1);
            if (++column >= kScreenColumns) {
                column = left;
                if (++row >= kScreenRows) {
                    --row;
                    scrollWindowUp(ctx, 1);
                }
            }
    }
    if (setCursor) bios.setCursorPosition(row, column);

    // Ctrl-S holds the output until a further key is read. Another key found here is consumed, and
    // Ctrl-C raises the user break inside readConsoleKey.
    if (ctx.image.get(var::breakCheck) == 1 && consoleKeyPressed(ctx) &&
        readConsoleKey(ctx) == kCtrlS)
        readConsoleKey(ctx);
}

bool consoleKeyPressed(Context& ctx) {
    if (ctx.image.get(var::pendingScanCode) != 0) return true;
    return ctx.pc.bios().peekKey().has_value();
}

// A key without a character takes two calls: the key word 0x4800 gives 27 first and leaves 0x48
// pending, which the next call returns. The pending code is returned ahead of the break test, so a
// scan code of 3 is not taken for Ctrl-C.
std::uint8_t readConsoleKey(Context& ctx) {
    std::uint8_t k = ctx.image.get(var::pendingScanCode);
    ctx.image.set(var::pendingScanCode, 0);
    if (k != 0) return k;
    const std::uint16_t key = ctx.pc.bios().readKey();
    const auto ch = static_cast<std::uint8_t>(key);
    const auto scan = static_cast<std::uint8_t>(key >> 8);
    if (ch != 0) {
        k = ch;
    } else {
        ctx.image.set(var::pendingScanCode, scan);
        if (scan != 0) return kExtendedKeyLead;
        k = kCtrlC;  // the break key leaves the zero word
    }
    if (ctx.image.get(var::breakCheck) == 1 && k == kCtrlC)
        raiseRunTimeError(ctx, error_code::kUserBreak);
    return k;
}

// With breakCheck at 0, Ctrl-C is read as a plain 3 and writing no longer looks at the keyboard.
void resetConsoleState(Context& ctx) {
    ctx.image.set(var::pendingScanCode, 0);
    ctx.image.set(var::breakCheck, 0);
}

}  // namespace vortane
