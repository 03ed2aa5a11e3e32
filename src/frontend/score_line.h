#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The red top band of the attract screen with the last game's score as six digits (the score
// counts hundreds, so two fixed zeros follow its last four digits) and its round as two.
void drawScoreLine(Context& ctx);

// The status icon that shows a character of a score or round text: a blank shows as 0.
std::uint16_t digitIcon(std::uint8_t character);

}  // namespace vortane
