#pragma once

#include <string>
#include <string_view>

namespace host {

// Text from an input file as an error message may echo it: a byte that is not printable ASCII
// (a NUL, a control character, a byte of a multi-byte character) is written \xNN, so nothing
// cuts the message short or garbles the terminal, and text longer than `longest` characters is
// cut there and marked with "...".
std::string shownText(std::string_view text, std::size_t longest = 40);

}  // namespace host
