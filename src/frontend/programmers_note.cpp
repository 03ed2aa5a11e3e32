/*
 * Shows a page of text about the program and its screen routines, then waits for a key. The note
 * is a table of lines padded or centred to one width at compile time, and the prompt is written
 * separately below it. As with the instructions, the caller must have installed the keyboard latch
 * and must redraw its own screen afterwards.
 */
#include "frontend/programmers_note.h"

#include "frontend/fixed_width_line.h"
#include "frontend/maker.h"
#include "frontend/text_block.h"
#include "graphics/colours.h"
#include "machine/console.h"
#include "machine/key_latch.h"
#include "machine/video_modes.h"

namespace vortane {

namespace {

// From column 7 a line reaches column 72. A text longer than this width stops the build, since the
// line helpers throw during constant evaluation.
constexpr std::size_t kWidth = 66;
constexpr auto kBlank = blankLine<kWidth>();
constexpr auto kLanguage1 =
    paddedLine<kWidth>(" Vortane v2 is written in C++20 and runs on a small emulated PC");
constexpr auto kLanguage2 =
    paddedLine<kWidth>(" of its own. Its source code is yours for a contribution.");
constexpr auto kPackage1 =
    paddedLine<kWidth>(" The 160 x 100 sixteen-colour screen of the game is reached with");
constexpr auto kPackage2 =
    paddedLine<kWidth>(" the Half-Block Screen Kit, a package of screen routines that is");
constexpr auto kPackage3 =
    paddedLine<kWidth>(" available from the address below for a fee of $20. It comes with");
constexpr auto kPackage4 =
    paddedLine<kWidth>(" printed documentation and demonstration programs on disk.");
constexpr auto kFunctions1 =
    paddedLine<kWidth>(" The kit plots and reads points fast, plots circles and lines,");
constexpr auto kFunctions2 =
    paddedLine<kWidth>(" writes text on the low-resolution screen and plots icons of your");
constexpr auto kFunctions3 =
    paddedLine<kWidth>(" own design, like the ships and aliens you see in this game.");
constexpr auto kCheques =
    paddedLine<kWidth>(" Please make cheques payable to Morvi Software Company.");
// Centred in this page's own width: the 22 characters of the name get 22 blanks on each side.
constexpr auto kMakerName = centredLine<kWidth>(maker::kName);
constexpr auto kMakerStreet = centredLine<kWidth>(maker::kStreet);
constexpr auto kMakerCity = centredLine<kWidth>(maker::kCity);

// Each entry is built by a helper with kWidth, so only the number of lines needs a check.
constexpr std::string_view kNote[] = {
    asText(kBlank),       asText(kLanguage1),  asText(kLanguage2),  asText(kBlank),
    asText(kPackage1),    asText(kPackage2),   asText(kPackage3),   asText(kPackage4),
    asText(kBlank),       asText(kFunctions1), asText(kFunctions2), asText(kFunctions3),
    asText(kBlank),       asText(kCheques),    asText(kBlank),      asText(kMakerName),
    asText(kMakerStreet), asText(kMakerCity),  asText(kBlank),
};
// Starting at row 3, 19 lines end at row 21. That leaves row 22 black between the note and the
// prompt on row 23.
static_assert(std::size(kNote) == 19);

constexpr std::string_view kPressAnyKey =
    " Press any key to continue.                                       ";
// The prompt is a plain literal that no helper pads, so its width is checked here.
static_assert(kPressAnyKey.size() == kWidth);

}  // namespace

void showProgrammersNote(Context& ctx) {
    // Black has to be current when the screen is cleared; blue then applies only to the cells
    // written afterwards.
    textBackground(ctx, colour::kBlack);
    clearScreen(ctx);
    setBorderColour(ctx, colour::kBlack);
    textColor(ctx, colour::kWhite);
    textBackground(ctx, colour::kBlue);
    writeBlock(ctx, {7, 3, 61310, kNote});
    // writeString starts at the cursor, while writeBlock is given its position, so the cursor is
    // placed first.
    gotoXY(ctx, 7, 23);
    writeString(ctx, 61850, kPressAnyKey);
    waitKeyStroke(ctx);
}

}  // namespace vortane
