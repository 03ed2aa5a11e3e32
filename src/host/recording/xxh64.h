#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace host {

// XXH64, the 64-bit xxHash of seed 0, fed in pieces: the same value as the whole input at once.
// It takes eight bytes a step in four independent lanes, so a state check costs a few
// microseconds where a byte-at-a-time hash costs a hundred.
class Xxh64 {
  public:
    Xxh64();
    void add(std::span<const std::uint8_t> bytes);
    void add(std::uint8_t byte) { add(std::span<const std::uint8_t>(&byte, 1)); }
    std::uint64_t value() const;

  private:
    static constexpr std::size_t kStripe = 32;
    void addStripes(const std::uint8_t* bytes, std::size_t stripes);

    std::array<std::uint64_t, 4> lanes_;
    std::array<std::uint8_t, kStripe> buffered_{};
    std::size_t bufferedBytes_ = 0;
    std::uint64_t length_ = 0;
};

}  // namespace host
