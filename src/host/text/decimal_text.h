#pragma once

#include <optional>
#include <string_view>

namespace host {

// The number forms of the command line and of key scripts: plain decimal digits, no sign, no
// exponent, no spaces.

bool isDigits(std::string_view text);  // false when empty

// Digits with an optional fraction: "12", "12.5"; not "12.", ".5" or "1e3".
std::optional<double> parseDecimal(std::string_view text);

// Digits whose value lies in lowest..highest.
std::optional<int> parseWholeNumber(std::string_view text, int lowest, int highest);

}  // namespace host
