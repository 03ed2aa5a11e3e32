/*
 * Hashes a stream in 32-byte stripes, whatever the sizes of the pieces it comes in. add() passes
 * whole stripes to the lanes and keeps the remainder in buffered_, always fewer than 32 bytes
 * between calls. value() works on copies, so more can be added after it.
 */
#include "host/recording/xxh64.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace host {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4F;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5;

// Little-endian whatever the host's order.
std::uint64_t read64(const std::uint8_t* p) {
    std::uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, p, sizeof value);
    } else {
        for (int i = 7; i >= 0; --i) value = value << 8 | p[i];
    }
    return value;
}

std::uint32_t read32(const std::uint8_t* p) {
    // The top byte is widened apart: shifted as an int, 0x80 or more would reach the sign bit.
    return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) |
           static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t round(std::uint64_t lane, std::uint64_t input) {
    return std::rotl(lane + input * kPrime2, 31) * kPrime1;
}

std::uint64_t mergeLane(std::uint64_t hash, std::uint64_t lane) {
    return (hash ^ round(0, lane)) * kPrime1 + kPrime4;
}

}  // namespace

// Seed 0's starting lanes; the sum and the subtraction wrap modulo 2^64, as unsigned arithmetic
// does.
Xxh64::Xxh64() : lanes_{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1} {}

void Xxh64::addStripes(const std::uint8_t* bytes, std::size_t stripes) {
    // The lanes in locals, so that the four chains run side by side.
    auto [a, b, c, d] = lanes_;
    for (const std::uint8_t* const end = bytes + stripes * kStripe; bytes != end;
         bytes += kStripe) {
        a = round(a, read64(bytes));
        b = round(b, read64(bytes + 8));
        c = round(c, read64(bytes + 16));
        d = round(d, read64(bytes + 24));
    }
    lanes_ = {a, b, c, d};
}

void Xxh64::add(std::span<const std::uint8_t> bytes) {
    length_ += bytes.size();
    if (bufferedBytes_ > 0) {
        // With 20 bytes buffered and 50 coming, 12 fill the stripe; of the other 38, 32 go
        // straight to the lanes and 6 are buffered.
        const std::size_t taken = std::min(kStripe - bufferedBytes_, bytes.size());
        std::copy_n(bytes.begin(), taken, buffered_.begin() + bufferedBytes_);
        bufferedBytes_ += taken;
        bytes = bytes.subspan(taken);
        // Still short of a stripe: going on would reset the count and lose what is buffered.
        if (bufferedBytes_ < kStripe) return;
        addStripes(buffered_.data(), 1);
        bufferedBytes_ = 0;
    }
    const std::size_t stripes = bytes.size() / kStripe;
    addStripes(bytes.data(), stripes);
    bytes = bytes.subspan(stripes * kStripe);
    std::ranges::copy(bytes, buffered_.begin());
    bufferedBytes_ = bytes.size();
}

std::uint64_t Xxh64::value() const {
    std::uint64_t hash = 0;
    // Below 32 bytes in all, no stripe has reached the lanes, so they hold nothing of the input.
    if (length_ >= kStripe) {
        hash = std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) + std::rotl(lanes_[2], 12) +
               std::rotl(lanes_[3], 18);
        for (std::uint64_t lane : lanes_) hash = mergeLane(hash, lane);
    } else {
        hash = kPrime5;
    }
    hash += length_;
    const std::uint8_t* p = buffered_.data();
    const std::uint8_t* const end = p + bufferedBytes_;
    // The buffered tail goes in by eights, then at most one four, then single bytes: 31 is 3 × 8 +
    // 4 + 3.
    for (; end - p >= 8; p += 8)
        hash = std::rotl(hash ^ round(0, read64(p)), 27) * kPrime1 + kPrime4;
    if (end - p >= 4) {
        hash = std::rotl(hash ^ read32(p) * kPrime1, 23) * kPrime2 + kPrime3;
        p += 4;
    }
    for (; p < end; ++p) hash = std::rotl(hash ^ *p * kPrime5, 11) * kPrime1;
    // Shifts and multiplications spread the last bytes' influence over the whole word.
    hash ^= hash >> 33;
    hash *= kPrime2;
    hash ^= hash >> 29;
    hash *= kPrime3;
    hash ^= hash >> 32;
    return hash;
}

}  // namespace host
