#include "frontend/menu.h"

#include "frontend/difficulty_line.h"
#include "frontend/fixed_width_line.h"
#include "frontend/instructions.h"
#include "frontend/notice.h"
#include "frontend/programmers_note.h"
#include "frontend/text_block.h"
#include "graphics/colours.h"
#include "machine/console.h"
#include "machine/key_latch.h"
#include "machine/video_modes.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

constexpr std::uint8_t kMenuColumn = 11;
constexpr std::uint8_t kFirstLayoutTop = 16;
constexpr std::uint8_t kFullLayoutTop = 7;
// The difficulty line is the sixth line of the menu block.
constexpr std::uint8_t kDifficultyRowOffset = 5;

constexpr std::string_view kSelectPanel[] = {
    "          ", " Select   ", " Option   ", " From     ",
    " Menu     ", "          ", "          ",
};
static_assert(allLinesOfWidth(kSelectPanel, 10));

constexpr auto kBlank60 = blankLine<60>();
constexpr auto kTitle = paddedLine<60>(" Vortane v2 - Copyright 2025 by Morvi Software Company");
constexpr std::string_view kTitleBand[] = {asText(kBlank60), asText(kTitle), asText(kBlank60)};

constexpr std::string_view kMenuBlock[] = {
    asText(kBlank60),
    "            \xB3 RETURN \xB3  Begin Vortane.        \xB3             ",
    "            \xB3      I \xB3  Instructions.         \xB3             ",
    "            \xB3      P \xB3  Note to programmers.  \xB3             ",
    "            \xB3    ESC \xB3  Exit.                 \xB3             ",
};
static_assert(allLinesOfWidth(kMenuBlock, 60));

constexpr std::string_view kPromptBand[] = {
    asText(kBlank60),
    " Choose a selection from the menu.                          ",
    asText(kBlank60),
};
constexpr std::string_view kHintBlock[] = {
    asText(kBlank60),
    " Hint: To begin the game without viewing this menu, press   ",
    " the up-arrow key after the Shareware notice appears.       ",
    asText(kBlank60),
};
static_assert(allLinesOfWidth(kPromptBand, 60) && allLinesOfWidth(kHintBlock, 60));

// Where the cursor waits in the first layout: in the corner of the right panel.
void parkCursor(Context& ctx) {
    gotoXY(ctx, 79, 8);
}

std::uint8_t menuTop(bool full) {
    return full ? kFullLayoutTop : kFirstLayoutTop;
}
std::uint8_t difficultyRow(bool full) {
    return static_cast<std::uint8_t>(menuTop(full) + kDifficultyRowOffset);
}

std::uint8_t pressedKey(Context& ctx) {
    return static_cast<std::uint8_t>(waitKeyStroke(ctx));
}

// Acts on menu keys until one starts the game (false) or leaves the program (true). Every key
// is taken after a release, so a held or repeating key acts once.
bool runMenuLoop(Context& ctx) {
    bool fullMenuShown = false;
    showMenu(ctx, false);
    for (;;) {
        switch (pressedKey(ctx)) {
            case key::kEsc:
                return true;
            case key::kEnter:
            case key::kUp:
                return false;
            case key::kI:
                showInstructions(ctx);
                break;
            case key::kP:
                showProgrammersNote(ctx);
                break;
            case key::kD:
                cycleDifficulty(ctx);
                gotoXY(ctx, kMenuColumn, difficultyRow(fullMenuShown));
                textColor(ctx, colour::kYellow);
                textBackground(ctx, colour::kBlue);
                writeDifficultyLine(ctx);
                if (!fullMenuShown) parkCursor(ctx);
                continue;
            default:
                continue;
        }
        // Back from the instructions or the note: the menu is redrawn in full from now on.
        fullMenuShown = true;
        showMenu(ctx, true);
    }
}

}  // namespace

bool runMenu(Context& ctx) {
    installKeyLatch(ctx);
    // Counts as a released key, so that the first wait for a keystroke starts at once.
    ctx.image.set(var::keyLatch, key::kNoKey);
    showNotice(ctx);
    // The up arrow at the notice starts the game without the menu.
    const bool quit = pressedKey(ctx) == key::kUp ? false : runMenuLoop(ctx);
    removeKeyLatch(ctx);
    return quit;
}

void showMenu(Context& ctx, bool full) {
    if (!full) {
        textColor(ctx, colour::kWhite);
        textBackground(ctx, colour::kGreen);
        writeBlock(ctx, {69, 2, 59520, kSelectPanel});
    } else {
        setBorderColour(ctx, colour::kGreen);
        textBackground(ctx, colour::kRed);
        clearScreen(ctx);
        textColor(ctx, colour::kWhite);
        textBackground(ctx, colour::kGreen);
        writeBlock(ctx, {kMenuColumn, 3, 59730, kTitleBand});
    }
    textColor(ctx, colour::kYellow);
    textBackground(ctx, colour::kBlue);
    writeBlock(ctx, {kMenuColumn, menuTop(full), 59860, kMenuBlock});
    gotoXY(ctx, kMenuColumn, difficultyRow(full));
    writeDifficultyLine(ctx);
    if (full) {
        textColor(ctx, colour::kWhite);
        textBackground(ctx, colour::kGreen);
        writeBlock(ctx, {kMenuColumn, 14, 60010, kPromptBand});
        textBackground(ctx, colour::kBlue);
        textColor(ctx, colour::kYellow);
        writeBlock(ctx, {kMenuColumn, 18, 60130, kHintBlock});
    } else {
        parkCursor(ctx);
    }
}

}  // namespace vortane
