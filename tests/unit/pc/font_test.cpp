/*
 * Tests the 8 × 8 font in two ways: the embedded one by its dots, and the parser by sources built
 * in memory. The parser tests start from a valid blank font held as a list of lines, edit a few of
 * them, join the list into text and parse it. An index into the list is therefore one less than
 * the line number an error message gives. Shape tests read a glyph as eight row bytes with bit 7
 * leftmost, and turn columns into bytes where the cell's side edges matter.
 */
#include "pc/font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pc {
namespace {

constexpr Glyph kBlank{};

bool isBlank(const Glyph& glyph) {
    return glyph == kBlank;
}

// The lines of a well-formed font whose glyphs are all blank; glyph g's header is line 9g + 1.
std::vector<std::string> blankFontLines() {
    std::vector<std::string> lines;
    for (int code = 0; code < 256; ++code) {
        char header[16];
        std::snprintf(header, sizeof header, "glyph 0x%02X", code);
        lines.emplace_back(header);
        lines.insert(lines.end(), 8, "........");
    }
    return lines;
}

// Ends the last line with a newline too, so lines[n] is line n + 1 of the text.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Equal addresses show that both calls return the same object instead of parsing again. The first
// assertion stops the test if the embedded source does not parse.
TEST(Font, EmbeddedFontParsesOnce) {
    ASSERT_NO_THROW(cp437Font());
    EXPECT_EQ(&cp437Font(), &cp437Font());
}

TEST(Font, GlyphsWithExactShapes) {
    const struct {
        std::uint8_t code;
        Glyph rows;
    } cases[] = {
        {0x00, kBlank},
        {0x20, kBlank},
        {0xFF, kBlank},
        {0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // █
        {0xDC, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},  // ▄
        {0xDD, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},  // ▌
        {0xDE, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},  // ▐
        {0xDF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}},  // ▀
        {0xC4, {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}},  // ─
        {0xB3, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},  // │
        {0xCD, {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00}},  // ═
        {0xBA, {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66}},  // ║
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437Font()[c.code], c.rows) << "glyph " << int{c.code};
    }
}

// The dots a glyph has in one column, as a byte whose bit r is row r.
std::uint8_t columnDots(const Glyph& glyph, int column) {
    unsigned dots = 0;
    for (int row = 0; row < 8; ++row) {
        // Column 0 is bit 7 of a row. In glyph 0xC4 only row 3 is 0xFF, so each of its columns
        // gives 1 << 3 = 0x08.
        if ((glyph[row] >> (7 - column)) & 1) dots |= 1u << row;
    }
    return static_cast<std::uint8_t>(dots);
}

// Lines of neighbouring cells join only if every glyph leaves the cell at the same places: a
// single line at columns 3-4 or row 3, a double one at columns 1-2 and 5-6 or rows 2 and 4.
TEST(Font, BoxDrawingLinesLeaveTheCellWhereTheirNeighboursMeetThem) {
    // Arms up, down, left, right: '0' none, '1' single, '2' double.
    const struct {
        std::uint8_t code;
        const char* arms;
    } cases[] = {
        {0xB3, "1100"}, {0xB4, "1110"}, {0xB5, "1120"}, {0xB6, "2210"}, {0xB7, "0210"},
        {0xB8, "0120"}, {0xB9, "2220"}, {0xBA, "2200"}, {0xBB, "0220"}, {0xBC, "2020"},
        {0xBD, "2010"}, {0xBE, "1020"}, {0xBF, "0110"}, {0xC0, "1001"}, {0xC1, "1011"},
        {0xC2, "0111"}, {0xC3, "1101"}, {0xC4, "0011"}, {0xC5, "1111"}, {0xC6, "1102"},
        {0xC7, "2201"}, {0xC8, "2002"}, {0xC9, "0202"}, {0xCA, "2022"}, {0xCB, "0222"},
        {0xCC, "2202"}, {0xCD, "0022"}, {0xCE, "2222"}, {0xCF, "1022"}, {0xD0, "2011"},
        {0xD1, "0122"}, {0xD2, "0211"}, {0xD3, "2001"}, {0xD4, "1002"}, {0xD5, "0102"},
        {0xD6, "0201"}, {0xD7, "2211"}, {0xD8, "1122"}, {0xD9, "1010"}, {0xDA, "0101"},
    };
    // Indexed by the arm's digit: 0x18 sets columns 3 and 4, 0x66 sets columns 1, 2, 5 and 6.
    constexpr std::uint8_t kVerticalArm[] = {0x00, 0x18, 0x66};           // a row's dots
    constexpr std::uint8_t kHorizontalArm[] = {0x00, 1u << 3, 0b10100u};  // a column's dots
    for (const auto& c : cases) {
        const Glyph& glyph = cp437Font()[c.code];
        SCOPED_TRACE(testing::Message() << "glyph " << int{c.code} << " arms " << c.arms);
        // Each edge is compared whole, so a stray dot on it fails as well as a missing one. For
        // 0xB5, "1120", rows 0 and 7 must be 0x18, column 0 must be 0x14 (rows 2 and 4) and column
        // 7 empty.
        EXPECT_EQ(glyph[0], kVerticalArm[c.arms[0] - '0']);
        EXPECT_EQ(glyph[7], kVerticalArm[c.arms[1] - '0']);
        EXPECT_EQ(columnDots(glyph, 0), kHorizontalArm[c.arms[2] - '0']);
        EXPECT_EQ(columnDots(glyph, 7), kHorizontalArm[c.arms[3] - '0']);
    }
}

TEST(Font, PrintableCharactersAreDrawnWithDescendersOnlyWhereLettersHaveThem) {
    const Font8x8& font = cp437Font();
    // Starts after the space, which is blank by design.
    for (int code = 0x21; code <= 0x7E; ++code) {
        EXPECT_FALSE(isBlank(font[code])) << "glyph " << code;
    }
    const std::string descenders = "gjpqy";
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        // Row 7 is the bottom line of the cell. Only descenders may reach it, which keeps a gap
        // between text rows that are eight lines high.
        const bool descends = font[static_cast<std::uint8_t>(letter)][7] != 0;
        EXPECT_EQ(descends, descenders.find(letter) != std::string::npos) << letter;
    }
    for (const char* c = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"; *c; ++c) {
        EXPECT_EQ(font[static_cast<std::uint8_t>(*c)][7], 0) << *c;
    }
}

TEST(Font, ParsesRowsTopFirstWithTheLeftmostDotAsBit7) {
    std::vector<std::string> lines = blankFontLines();
    // Index of the header of glyph 0x41, 585. Its rows follow at a + 1 to a + 8.
    const std::size_t a = 9 * 0x41;
    lines[a] = "glyph 0x41 A (free text after the number)";
    lines[a + 1] = "X.......";
    lines[a + 2] = ".......X";
    lines[a + 8] = "XX..X.XX";
    // Inserted last because it moves the lines from a onwards down by three, which would make the
    // indexes used above wrong.
    lines.insert(lines.begin() + a, {"# a comment between glyphs", "", "   "});
    const Font8x8 font = parseFont(joined(lines));
    // The last row, "XX..X.XX", is 11001011 in binary, 0xCB.
    EXPECT_EQ(font[0x41], (Glyph{0x80, 0x01, 0, 0, 0, 0, 0, 0xCB}));
    // Blank neighbours show that the extra lines and the edited rows did not spill into another
    // glyph.
    EXPECT_TRUE(isBlank(font[0x40]));
    EXPECT_TRUE(isBlank(font[0x42]));
}

TEST(Font, MalformedSourcesAreRejectedNamingTheLine) {
    using Lines = std::vector<std::string>;
    // Number of lines in a complete source, 2304, and so also the number of its last line.
    const std::size_t last = 256 * 9;
    const struct {
        const char* what;
        std::function<void(Lines&)> edit;
        std::size_t line;
        const char* message;
    } cases[] = {
        {"misspelt header", [](Lines& l) { l[0] = "glyf 0x00"; }, 1, "glyph header"},
        {"number not hex", [](Lines& l) { l[9] = "glyph 0x0G"; }, 10, "two hex digits"},
        {"one digit", [](Lines& l) { l[9] = "glyph 0x1"; }, 10, "glyph header"},
        {"no space before the comment", [](Lines& l) { l[9] = "glyph 0x01x"; }, 10, "glyph header"},
        {"a glyph left out", [](Lines& l) { l.erase(l.begin() + 45, l.begin() + 54); }, 46,
         "glyph 0x06 where glyph 0x05 was expected"},
        {"a glyph twice", [](Lines& l) { l[45] = "glyph 0x04"; }, 46,
         "glyph 0x04 where glyph 0x05 was expected"},
        {"short row", [](Lines& l) { l[1] = "......."; }, 2, "row of 8 dots"},
        {"long row", [](Lines& l) { l[1] = "........."; }, 2, "row of 8 dots"},
        {"wrong dot", [](Lines& l) { l[2] = "...#...."; }, 3, "'#'"},
        {"blank line inside a glyph", [](Lines& l) { l[3] = ""; }, 4, "row of 8 dots"},
        {"stray row between glyphs", [](Lines& l) { l.insert(l.begin() + 9, "........"); }, 10,
         "glyph header"},
        {"last glyph cut short", [](Lines& l) { l.resize(last - 5); }, last - 5,
         "3 of the 8 rows of glyph 0xFF"},
        {"last glyph missing", [](Lines& l) { l.resize(last - 9); }, last - 9, "255 glyphs"},
        {"glyph after 0xFF",
         [](Lines& l) {
             l.push_back("glyph 0x00");
             l.insert(l.end(), 8, "........");
         },
         last + 1, "after the last glyph"},
    };
    for (const auto& c : cases) {
        Lines lines = blankFontLines();
        c.edit(lines);
        // A source that parses is reported without ending the loop, so the remaining cases still
        // run. An exception of another type is not caught here and fails the test.
        try {
            parseFont(joined(lines));
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("line " + std::to_string(c.line) + ":"), std::string::npos)
                << c.what << ": " << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        }
    }
    // The unedited source must parse, or the rejections above would prove nothing about the edits.
    EXPECT_NO_THROW(parseFont(joined(blankFontLines())));
}

}  // namespace
}  // namespace pc
