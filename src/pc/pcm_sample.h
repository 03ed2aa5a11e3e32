#pragma once

#include <algorithm>
#include <cstdint>

namespace pc {

// A level in units of the 16-bit range (any double but NaN) as the nearest 16-bit sample: clamped
// to the range and rounded half away from zero, exactly as std::lround rounds, without a library
// call a sample. Adding a half and truncating would not do: 0.49999999999999994 + 0.5 rounds up
// to 1.
constexpr std::int16_t pcmSample(double level) {
    const double clamped = std::min(std::max(level, -32768.0), 32767.0);
    // The conversion truncates toward zero, and what it drops is exact: the fraction of a double
    // always is.
    const int whole = static_cast<int>(clamped);
    const double fraction = clamped - whole;
    return static_cast<std::int16_t>(whole + (fraction >= 0.5 ? 1 : 0) -
                                     (fraction <= -0.5 ? 1 : 0));
}

}  // namespace pc
