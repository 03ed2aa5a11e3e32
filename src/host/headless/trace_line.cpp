#include "host/headless/trace_line.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace host {

namespace {

// A microsecond is kTicksPerUnit / kMicrosecondsPerUnit ticks, in lowest terms (715909 / 50000).
constexpr std::uint64_t kTicksPerUnit = 715909;
constexpr std::uint64_t kMicrosecondsPerUnit = 50000;
static_assert(pc::kTicksPerSecond * kMicrosecondsPerUnit == 1000000 * kTicksPerUnit);
// kTicksPerUnit being odd, the exact microseconds are never a whole and a half: rounding them has
// no ties.
static_assert(kTicksPerUnit % 2 == 1);

// The floating-point microseconds come of three roundings of half an ulp at most (the ticks to a
// double, the division, the product), so they lie within 2^-51 of the exact value, relatively.
// They round as the exact value does while that is less than its distance to the nearest half,
// `m / (2 * kTicksPerUnit)` microseconds for an odd m: surely so when the rounded microseconds
// plus one are below m times this.
constexpr std::uint64_t kExactMicrosecondsPerHalfDistance =
    (std::uint64_t{1} << 51) / (2 * kTicksPerUnit);

// Writes the microseconds of `at` as printf's "%.0f" of ticksToSeconds(at) * 1e6 would.
std::to_chars_result writeMicroseconds(char* first, char* last, pc::Ticks at) {
    const std::uint64_t part = at % kTicksPerUnit * kMicrosecondsPerUnit;
    const std::uint64_t whole = at / kTicksPerUnit * kMicrosecondsPerUnit + part / kTicksPerUnit;
    const std::uint64_t twiceFraction = 2 * (part % kTicksPerUnit);  // in units of ticks
    const bool up = twiceFraction > kTicksPerUnit;
    const std::uint64_t rounded = whole + (up ? 1 : 0);
    const std::uint64_t halfDistance =
        up ? twiceFraction - kTicksPerUnit : kTicksPerUnit - twiceFraction;
    if (rounded + 1 < halfDistance * kExactMicrosecondsPerHalfDistance)
        return std::to_chars(first, last, rounded);
    // So near a half that the floating-point value may round the other way: print that one.
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.0f", pc::ticksToSeconds(at) * 1e6);
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    return {std::copy_n(text, length, first), std::errc{}};
}

}  // namespace

TraceLine::TraceLine(pc::Ticks at) {
    // One place is kept for the newline.
    const auto [end, error] =
        writeMicroseconds(chars_.data(), chars_.data() + chars_.size() - 1, at);
    length_ = error == std::errc{} ? static_cast<std::size_t>(end - chars_.data()) : 0;
    text(" ");
}

TraceLine& TraceLine::text(std::string_view text) {
    const std::size_t room = chars_.size() - 1 - length_;
    length_ += text.copy(chars_.data() + length_, std::min(room, text.size()));
    chars_[length_] = '\n';
    return *this;
}

TraceLine& TraceLine::hex(std::uint32_t value, int digits) {
    char text[8];
    int count = 0;
    for (std::uint32_t rest = value; count < 8 && (rest != 0 || count < digits); rest >>= 4)
        text[7 - count++] = "0123456789ABCDEF"[rest & 0xF];
    return this->text({text + 8 - count, static_cast<std::size_t>(count)});
}

TraceLine& TraceLine::decimal(std::int64_t value) {
    char text[20];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return this->text({text, static_cast<std::size_t>(end - text)});
}

std::string_view TraceLine::line() const {
    return {chars_.data(), length_ + 1};
}

}  // namespace host
