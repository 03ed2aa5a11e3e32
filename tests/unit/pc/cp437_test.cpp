/*
 * Checks the code page 437 table by sampled characters, then by properties of the whole range,
 * then by the UTF-8 bytes of codes that need one, two and three bytes. The samples pin exact
 * characters, while the sweep catches a duplicated or unprintable entry among the others.
 */
#include "pc/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pc {
namespace {

TEST(Cp437, MapsCodesToTheCharactersTheAdapterShows) {
    const struct {
        std::uint8_t code;
        char32_t unicode;
    } cases[] = {
        {0x00, U' '}, {0x01, U'☺'}, {0x0A, U'◙'}, {0x1F, U'▼'}, {0x20, U' '},
        {0x41, U'A'}, {0x7E, U'~'}, {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x9E, U'₧'},
        {0xB0, U'░'}, {0xB3, U'│'}, {0xC4, U'─'}, {0xCE, U'╬'}, {0xDA, U'┌'},
        {0xDB, U'█'}, {0xDE, U'▐'}, {0xE1, U'ß'}, {0xE6, U'µ'}, {0xFF, U'\u00A0'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437ToUnicode(c.code), c.unicode) << "code " << int{c.code};
    }
}

TEST(Cp437, EveryCodeShowsADistinctPrintableCharacter) {
    std::set<char32_t> seen;
    // Code 0 is left out because it shows the same space as 0x20 and would fail the distinctness
    // check.
    for (int code = 1; code < 256; ++code) {
        const char32_t u = cp437ToUnicode(static_cast<std::uint8_t>(code));
        // Rejects the control ranges but lets 0xA0 pass, which code 0xFF needs.
        EXPECT_TRUE(u >= 0x20 && u != 0x7F && !(u >= 0x80 && u < 0xA0)) << "code " << code;
        EXPECT_TRUE(seen.insert(u).second) << "code " << code;
    }
    EXPECT_EQ(cp437ToUnicode(0), cp437ToUnicode(' '));
}

TEST(Cp437, EncodesAsUtf8) {
    const struct {
        std::uint8_t code;
        std::string utf8;
    } cases[] = {
        {0x41, "A"},
        {0x00, " "},
        {0xE1, "\xC3\x9F"},      // ß
        {0xFF, "\xC2\xA0"},      // no-break space
        {0xC4, "\xE2\x94\x80"},  // ─
        {0x01, "\xE2\x98\xBA"},  // ☺
        {0x7F, "\xE2\x8C\x82"},  // ⌂
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437ToUtf8(c.code), c.utf8) << "code " << int{c.code};
    }
}

}  // namespace
}  // namespace pc
