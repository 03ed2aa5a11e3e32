/*
 * Draws the opening notice as four overlapping text blocks on a cleared screen. The title box and
 * the request box come first, then the two side panels, which cover the ends of the request box's
 * upper rows. It returns without waiting for a key; the menu code does that, and later writes its
 * first layout over the lower part and the right panel.
 */
#include "frontend/notice.h"

#include "frontend/fixed_width_line.h"
#include "frontend/maker.h"
#include "frontend/text_block.h"
#include "graphics/colours.h"
#include "machine/console.h"
#include "machine/video_modes.h"

namespace vortane {

namespace {

constexpr auto kRule35 = ruleLine<35>();
constexpr std::string_view kTitleBox[] = {
    asText(kRule35),
    "         S H A R E W A R E         ",
    "      User-Supported Software      ",
    asText(kRule35),
};
// The title box has its own width of 35 and fills columns 22 to 56, between the side panels.
static_assert(allLinesOfWidth(kTitleBox, 35));

constexpr auto kRule60 = ruleLine<60>();
constexpr auto kBlank60 = blankLine<60>();
constexpr auto kRequest1 =
    centredLine<60>("Your contribution keeps new games coming. Send $15 or more");
constexpr auto kRequest2 =
    centredLine<60>("and we will mail you our next game as soon as it is ready.");
constexpr auto kMakerName = centredLine<60>(maker::kName);
constexpr auto kMakerStreet = centredLine<60>(maker::kStreet);
// An odd remainder puts the extra blank on the right: 23 characters in 60 leave 37 blanks, 18
// before and 19 after.
constexpr auto kMakerCity = centredLine<60>(maker::kCity);
constexpr auto kTerms1 = paddedLine<60>(" You are free to copy this program and to share it with");
constexpr auto kTerms2 =
    paddedLine<60>(" others, as long as all of its files are passed on together,");
constexpr auto kTerms3 =
    paddedLine<60>(" unchanged, and no charge is made beyond a small fee for the");
constexpr auto kTerms4 =
    paddedLine<60>(" disk. Shareware libraries and user groups may list it. It");
constexpr auto kTerms5 = paddedLine<60>(" comes as it is, without a warranty of any kind.");
constexpr auto kPublished =
    paddedLine<60>(" Vortane v2, published in 2025 by Morvi Software Company.");
// The row above the contribution request is only 14 blanks wide: the left panel covers its
// start and the red screen shows after it.
constexpr std::string_view kRequestLead = "              ";

// There is no width check on this table because kRequestLead is deliberately shorter than the
// other lines. Its 17 lines run from row 7 to row 23.
constexpr std::string_view kRequestBox[] = {
    asText(kRule60),  kRequestLead,       asText(kRequest1),    asText(kRequest2),
    asText(kBlank60), asText(kMakerName), asText(kMakerStreet), asText(kMakerCity),
    asText(kRule60),  asText(kTerms1),    asText(kTerms2),      asText(kTerms3),
    asText(kTerms4),  asText(kTerms5),    asText(kBlank60),     asText(kPublished),
    asText(kRule60),
};

constexpr std::string_view kMakerPanel[] = {
    "          ", " Vortane  ", "          ", " Morvi    ",
    " Software ", " Company  ", "          ",
};
// The menu's first layout writes its own panel of seven lines by 10 columns at this place without
// clearing, so a larger panel here would leave remains showing.
constexpr std::string_view kContinuePanel[] = {
    "          ", " Press    ", " Any      ", " Key      ",
    " To       ", " Continue ", "          ",
};
static_assert(allLinesOfWidth(kMakerPanel, 10) && allLinesOfWidth(kContinuePanel, 10));

}  // namespace

void showNotice(Context& ctx) {
    textBackground(ctx, colour::kRed);
    clearScreen(ctx);
    setBorderColour(ctx, colour::kCyan);
    textColor(ctx, colour::kYellow);
    textBackground(ctx, colour::kBlue);
    // A Ctrl-C typed ahead is found after the first character written here, so the user-break
    // report names this first line's address, 58491 (E47Bh).
    writeBlock(ctx, {22, 2, 58491, kTitleBox});
    // The box spans columns 11 to 70, so it shares columns 11, 12, 69 and 70 with the panels on
    // rows 7 and 8. Writing it after them would cut into their edges.
    writeBlock(ctx, {11, 7, 58620, kRequestBox});
    showNoticeColumns(ctx);
}

// Sets both colours itself, so it does not depend on those the boxes used, and leaves white on
// green behind.
void showNoticeColumns(Context& ctx) {
    textColor(ctx, colour::kWhite);
    textBackground(ctx, colour::kGreen);
    writeBlock(ctx, {3, 2, 59110, kMakerPanel});
    writeBlock(ctx, {69, 2, 59310, kContinuePanel});
}

}  // namespace vortane
