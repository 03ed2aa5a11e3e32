#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vortane {

// Screen lines of a fixed width, built at compile time so that a line that does not fit its
// width fails to compile. Characters are code page 437 bytes.
template <std::size_t Width>
using FixedWidthLine = std::array<char, Width>;

inline constexpr char kRuleChar = '\xC4';  // the horizontal rule of the boxes

// Width characters: margin blanks at each end and the rule between them.
template <std::size_t Width>
constexpr FixedWidthLine<Width> ruleLine(std::size_t margin = 0) {
    FixedWidthLine<Width> line{};
    line.fill(kRuleChar);
    for (std::size_t i = 0; i < margin; ++i) line[i] = line[Width - 1 - i] = ' ';
    return line;
}

// The text at the given column of the line, blanks around it.
template <std::size_t Width>
constexpr FixedWidthLine<Width> placedLine(std::string_view text, std::size_t column) {
    if (column + text.size() > Width) throw "text wider than its line";
    FixedWidthLine<Width> line{};
    line.fill(' ');
    for (std::size_t i = 0; i < text.size(); ++i) line[column + i] = text[i];
    return line;
}

template <std::size_t Width>
constexpr FixedWidthLine<Width> blankLine() {
    return placedLine<Width>("", 0);
}

template <std::size_t Width>
constexpr FixedWidthLine<Width> paddedLine(std::string_view text) {
    return placedLine<Width>(text, 0);
}

template <std::size_t Width>
constexpr FixedWidthLine<Width> centredLine(std::string_view text) {
    if (text.size() > Width) throw "text wider than its line";
    return placedLine<Width>(text, (Width - text.size()) / 2);
}

template <std::size_t Width>
constexpr std::string_view asText(const FixedWidthLine<Width>& line) {
    return {line.data(), line.size()};
}

}  // namespace vortane
