/*
 * Checks the conversion between icon pictures, written as rows of characters, and the entries that
 * draw them. Two characters make a cell, the first giving the high four bits of its value and the
 * second the low four. An entry's advance is the distance in screen bytes to the next entry's
 * cell, with 2 bytes to a cell and 160 to a row, and an advance of 0 ends the icon. Problems are
 * collected in a vector when encoding, while decoding leaves its remarks in the grid's notes.
 * Status icons have their own pair of functions, which yield plain values without advances.
 */
#include "vortane-data/icon_codec.h"

#include <gtest/gtest.h>

namespace vortane::data_tool {
namespace {

Grid grid(std::vector<std::string> rows) {
    Grid g;
    g.at = {"icons.txt", 1};
    int line = 2;
    for (std::string& r : rows) g.rows.push_back({std::move(r), {"icons.txt", line++}});
    return g;
}

std::vector<IconEntry> encoded(std::vector<std::string> rows) {
    std::vector<Problem> problems;
    std::vector<IconEntry> entries = encodeIcon(grid(std::move(rows)), problems);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front().text();
    return entries;
}

TEST(EncodeIcon, CellsInScreenOrderWithTheirAdvances) {
    // Two cells on a row, two on the next: one cell right, one row down and one left, one right.
    EXPECT_EQ(encoded({"bbgg", "ccrr"}),
              (std::vector<IconEntry>{{0x11, 2}, {0x22, 158}, {0x33, 2}, {0x44, 0}}));
}

TEST(EncodeIcon, EmptyCellsAreSkippedAndPaddingIsAnEntryOfValueZero) {
    EXPECT_EQ(encoded({"::..W.", "....Y."}),
              (std::vector<IconEntry>{{0x00, 4}, {0xF0, 160}, {0xE0, 0}}));
    EXPECT_EQ(encoded({"W.....", ".Y...."}), (std::vector<IconEntry>{{0xF0, 160}, {0x0E, 0}}));
}

TEST(EncodeIcon, LongestAdvanceIsOneRowDownAnd47CellsOn) {
    const std::string far = "Y." + std::string(46 * 2, '.') + "Y.";
    EXPECT_EQ(encoded({"W.", far}).front().advance, 160u);
    std::vector<Problem> problems;
    encodeIcon(grid({"W.", "..", "Y."}), problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].text(),
              "icons.txt:4: from cell (0, 0) to cell (0, 2) is 320 screen bytes, more than one "
              "advance (255) reaches: fill the gap, with '::' if it is to stay empty");
}

TEST(DecodeIcon, GivesBackThePictureItWasMadeFrom) {
    for (const std::vector<std::string>& rows : std::vector<std::vector<std::string>>{
             {"bbgg", "ccrr"}, {"::..W.", "....Y."}, {"Y........Y", ".CWCCCCWC.", "....MM"}}) {
        // No row here ends in an empty cell, so the normalised rows can be compared with the input
        // as it stands.
        EXPECT_EQ(normalisedRows(decodeIcon(encoded(rows))), rows);
    }
}

TEST(DecodeIcon, NotesWhatAPictureCannotShow) {
    // Starts right of its leftmost cell, has a high byte, and an entry after the end mark.
    const std::vector<IconEntry> entries = {{0x1FF, 158}, {0xEE, 0}, {0x44, 2}};
    const Grid g = decodeIcon(entries);
    // Only the low byte 0xFF of 0x1FF is drawn, as WW. The advance of 158 is one row down and one
    // cell left (160 - 2), which puts YY at the left edge and shows that the icon began at cell 1.
    EXPECT_EQ(normalisedRows(g), (std::vector<std::string>{"..WW", "YY"}));
    EXPECT_EQ(g.notes,
              (std::vector<std::string>{
                  "entry 1 has a high byte set (ignored)", "entries after the end, not drawn: 1",
                  "the icon starts at cell 1 of its top row, not at its left edge"}));
    EXPECT_EQ(
        decodeIcon(std::vector<IconEntry>{{0x11, 3}, {0x22, 2}}).notes,
        (std::vector<std::string>{"entry 2 lands on a character byte (an odd advance before it)",
                                  "no entry ends the icon (advance 0) within its table"}));
}

TEST(StatusIcon, ValuesAreTheColoursSeenOnTheRedBandXorRed) {
    std::vector<Problem> problems;
    const Grid digit = grid({"W..W", "kY..", "....", "....", "...."});
    const StatusIconValues values = encodeStatusIcon(digit, problems);
    EXPECT_TRUE(problems.empty());
    // White over red is 0xF ^ 0x4; black is 0x4; the band itself is 0.
    EXPECT_EQ(values[0], 0xB0);
    EXPECT_EQ(values[1], 0x0B);
    // The third value is row 1, cell 0, as each row gives two values: k is 0x0 ^ 0x4 = 4 and Y is
    // 0xE ^ 0x4 = 0xA.
    EXPECT_EQ(values[2], 0x4A);
    EXPECT_EQ(values[3], 0x00);
    EXPECT_EQ(normalisedRows(decodeStatusIcon(values)), normalisedRows(digit));
}

}  // namespace
}  // namespace vortane::data_tool
