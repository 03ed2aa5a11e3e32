#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pc/ticks.h"

namespace host {

// One line of the trace, made without printf: the moment's time, then what the caller adds, then
// a newline. The time is the moment's microseconds of virtual time computed in floating point,
// ticksToSeconds(at) * 1e6, as "%.0f" prints them (rounded to whole microseconds); hex() and
// decimal() print as "%0*X" and "%lld" do.
class TraceLine {
  public:
    explicit TraceLine(pc::Ticks at);

    TraceLine& text(std::string_view text);
    // Upper-case hex digits, at least `digits` of them.
    TraceLine& hex(std::uint32_t value, int digits = 1);
    TraceLine& decimal(std::int64_t value);

    // The line with its newline.
    std::string_view line() const;

  private:
    // The time, its space and the longest line the trace writes fit with room to spare; what
    // would go past the end is left out. The newline follows what is written so far.
    std::array<char, 96> chars_;
    std::size_t length_ = 0;
};

}  // namespace host
