/*
 * Turns the text form of the 8 × 8 font into a table of row bytes. One pass over the lines either
 * fills the glyph in progress or, between glyphs, skips blank and '#' lines and takes the next
 * header. Headers must count up from 0x00 without a gap, so the number of glyphs started is also
 * the next code expected. The first malformed line throws, so no partial font is returned.
 */
#include "pc/font.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

// Generated at build time from data/font/cp437_8x8.txt.
extern const char kFontSource[];

namespace pc {

namespace {

constexpr std::string_view kHeaderKeyword = "glyph 0x";
constexpr std::size_t kGlyphCount = std::tuple_size_v<Font8x8>;
constexpr std::size_t kRowCount = std::tuple_size_v<Glyph>;
constexpr std::size_t kRowWidth = 8;

[[noreturn]] void fail(std::size_t lineNumber, const std::string& what) {
    throw std::runtime_error("font source line " + std::to_string(lineNumber) + ": " + what);
}

std::string glyphName(std::size_t code) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    return std::string("glyph 0x") + kDigits[(code >> 4) & 0xF] + kDigits[code & 0xF];
}

std::optional<std::size_t> hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::size_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<std::size_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<std::size_t>(c - 'a' + 10);
    return std::nullopt;
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// "glyph 0xNN", optionally followed by a space and free text.
std::size_t parseHeader(std::string_view line, std::size_t lineNumber) {
    // Both digits must be there before they are indexed below, and a longer line needs a space
    // right after them: "glyph 0x412" is refused.
    const std::size_t digitsEnd = kHeaderKeyword.size() + 2;
    if (!line.starts_with(kHeaderKeyword) || line.size() < digitsEnd ||
        (line.size() > digitsEnd && line[digitsEnd] != ' ')) {
        fail(lineNumber,
             "expected a glyph header \"glyph 0xNN <comment>\", got \"" + std::string(line) + "\"");
    }
    const auto high = hexDigitValue(line[kHeaderKeyword.size()]);
    const auto low = hexDigitValue(line[kHeaderKeyword.size() + 1]);
    if (!high || !low) fail(lineNumber, "the glyph number is not two hex digits");
    return *high * 16 + *low;
}

std::uint8_t parseRow(std::string_view line, std::size_t lineNumber) {
    if (line.size() != kRowWidth) {
        fail(lineNumber,
             "expected a row of 8 dots ('X' or '.'), got \"" + std::string(line) + "\"");
    }
    unsigned bits = 0;
    for (const char dot : line) {
        if (dot != 'X' && dot != '.') {
            fail(lineNumber, std::string("a dot must be 'X' or '.', not '") + dot + "'");
        }
        // The first dot ends up in bit 7: "X......." gives 0x80 and ".......X" gives 0x01.
        bits = (bits << 1) | (dot == 'X' ? 1u : 0u);
    }
    return static_cast<std::uint8_t>(bits);
}

}  // namespace

Font8x8 parseFont(std::string_view source) {
    Font8x8 font{};
    std::size_t glyphsStarted = 0;
    std::size_t rowsRead = kRowCount;  // rows of the current glyph; kRowCount between glyphs
    std::size_t lineNumber = 0;
    std::size_t position = 0;
    while (position < source.size()) {
        // Without a further newline find returns npos, the largest size_t, so min ends the last
        // line at the end of the source.
        const std::size_t end = std::min(source.find('\n', position), source.size());
        std::string_view line = source.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);

        // Within a glyph each line counts as a row, so a blank or '#' line here is an error and is
        // not skipped.
        if (rowsRead < kRowCount) {
            // glyphsStarted already counts this glyph, hence the index one lower.
            font[glyphsStarted - 1][rowsRead++] = parseRow(line, lineNumber);
            continue;
        }
        if (isBlank(line) || line.front() == '#') continue;
        const std::size_t code = parseHeader(line, lineNumber);
        // Tested before the order check, whose message would name the expected glyph 256 as 0x00,
        // since glyphName keeps only two digits.
        if (glyphsStarted == kGlyphCount) {
            fail(lineNumber, glyphName(code) + " after the last glyph, 0xFF");
        }
        if (code != glyphsStarted) {
            fail(lineNumber,
                 glyphName(code) + " where " + glyphName(glyphsStarted) + " was expected");
        }
        ++glyphsStarted;
        rowsRead = 0;
    }
    if (rowsRead < kRowCount) {
        fail(lineNumber, "the source ends after " + std::to_string(rowsRead) +
                             " of the 8 rows of " + glyphName(glyphsStarted - 1));
    }
    if (glyphsStarted < kGlyphCount) {
        fail(lineNumber, "the source ends after " + std::to_string(glyphsStarted) +
                             " glyphs; all 256 (0x00 to 0xFF) are needed");
    }
    return font;
}

const Font8x8& cp437Font() {
    // Initialised on the first call; if the parse throws, the next call tries again.
    static const Font8x8 font = parseFont(kFontSource);
    return font;
}

}  // namespace pc
