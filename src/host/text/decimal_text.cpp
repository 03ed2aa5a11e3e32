/*
 * Reads plain decimal numbers strictly: isDigits vets the form before any conversion, and bad or
 * unrepresentable input gives nothing.
 */
#include "host/text/decimal_text.h"

#include <algorithm>
#include <charconv>
#if defined(__wasi__)
#include <cstdlib>
#include <string>
#endif

namespace host {

bool isDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<double> parseDecimal(std::string_view text) {
    std::size_t point = text.find('.');
    // Without a point, `substr` takes the whole text. "1.2.3" fails on its second part, "2.3".
    if (!isDigits(text.substr(0, point))) return std::nullopt;
    if (point != std::string_view::npos && !isDigits(text.substr(point + 1))) return std::nullopt;
#if defined(__wasi__)
    // The browser build's libc++ has no floating-point from_chars; plain digits read the same
    // through strtod, in the one locale there is.
    return std::strtod(std::string(text).c_str(), nullptr);
#else
    double value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{}) {
        return std::nullopt;
    }
    return value;
#endif
}

std::optional<int> parseWholeNumber(std::string_view text, int lowest, int highest) {
    int value = 0;
    // from_chars would accept a minus sign and stop quietly at a stray letter, so the digit test
    // comes first. Too many digits for an int fail through `ec`; "007" reads as 7.
    if (!isDigits(text) ||
        std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{} ||
        value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

}  // namespace host
