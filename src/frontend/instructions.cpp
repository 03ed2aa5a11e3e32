/*
 * Shows one full page of help text and waits for a key. The page is a table of equally wide lines,
 * checked at compile time and written as one block. The caller must have installed the keyboard
 * latch, and must redraw its own screen afterwards, because nothing is saved or restored here.
 */
#include "frontend/instructions.h"

#include "frontend/fixed_width_line.h"
#include "frontend/text_block.h"
#include "graphics/colours.h"
#include "machine/console.h"
#include "machine/key_latch.h"
#include "machine/video_modes.h"

namespace vortane {

namespace {

// asText returns a view, not a copy, so the filler lines are named constants that live as long as
// the table pointing at them.
constexpr auto kRule68 = ruleLine<68>();
constexpr auto kBlank68 = blankLine<68>();
// A margin of 1 leaves a blank at each end and 66 rule characters between them.
constexpr auto kFramedRule68 = ruleLine<68>(1);

// The last line fills row 25 only up to column 74, so writing it does not scroll the screen.
constexpr std::string_view kInstructions[] = {
    " Instructions for Vortane.                                          ",
    asText(kRule68),
    " Vortane is a video game requiring a graphics adapter and 256K of   ",
    " memory. The game consists of forty-two rounds of battle against    ",
    " invading alien space ships. Move by pressing the arrow keys on the ",
    " numeric keypad. Press a key to begin moving and release the key    ",
    " to stop. Press two keys in unison for diagonal movement. Also, use ",
    " horizontal movement keys during regeneration when your ship's hit. ",
    asText(kBlank68),
    " To attack, use the F1 key to fire bullets. The F2 key fires a      ",
    " special weapon called the phasor. Your ship has a limited number   ",
    " of phasor charges. Each charge is represented by a lightening bolt ",
    " next to your score near the top of the screen. Each ship begins    ",
    " with one charge. One charge is awarded at each 7500 points and at  ",
    " the beginning of each round.                                       ",
    asText(kBlank68),
    " Each round brings a new and different type of enemy. Try to        ",
    " discover their fighting logic. Use phasor charges sparingly. Every ",
    " fourth round is a warp round. Move left and right to maneuver      ",
    " through the path. Extra ship is awarded every 7500 points. To      ",
    " pause the game use space bar. To abort game or exit to DOS, use    ",
    " the ESC key. To turn the sound off and on use the F9 and F10 keys. ",
    " If the situation is hopeless, use back space to self-destruct.     ",
    asText(kFramedRule68),
    "                                         Press any key to continue. ",
};
// The block starts at row 1, so 25 lines end exactly on the bottom row; one more would run off the
// screen.
static_assert(std::size(kInstructions) == 25 && allLinesOfWidth(kInstructions, 68));

}  // namespace

void showInstructions(Context& ctx) {
    setBorderColour(ctx, colour::kRed);
    // The background is set before the clear because clearing uses the current one. Red is chosen
    // only afterwards, for the text cells.
    textBackground(ctx, colour::kGreen);
    clearScreen(ctx);
    textColor(ctx, colour::kWhite);
    textBackground(ctx, colour::kRed);
    writeBlock(ctx, {7, 1, 60510, kInstructions});
    // The key itself is dropped: it only ends the page and is not acted on as a menu choice.
    waitKeyStroke(ctx);
}

}  // namespace vortane
