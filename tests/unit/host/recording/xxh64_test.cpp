#include "host/recording/xxh64.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace host {
namespace {

// The reference values are xxhsum -H1's for the first `length` bytes of 0, 1, ..., 255, 0, 1, ...
// (and for "", "a" and "abc"), covering the tail alone, stripes and a tail, and whole stripes.
TEST(Xxh64, GivesTheReferenceValues) {
    std::vector<std::uint8_t> counting(768);
    for (std::size_t i = 0; i < counting.size(); ++i) counting[i] = static_cast<std::uint8_t>(i);
    const std::span<const std::uint8_t> bytes(counting);
    const struct {
        std::size_t length;
        std::uint64_t value;
    } cases[] = {
        {0, 0xef46db3751d8e999},   {31, 0xc346d2b59b4d8ee1},  {45, 0x10fdd84d6409abdf},
        {100, 0x6ac1e58032166597}, {768, 0x8e03c838c596036f},
    };
    for (const auto& c : cases) {
        Xxh64 whole;
        whole.add(bytes.first(c.length));
        EXPECT_EQ(whole.value(), c.value) << c.length;
        // In uneven pieces, as a state check feeds it: the same value.
        Xxh64 pieces;
        for (std::size_t at = 0, piece = 1; at < c.length; at += piece, piece = piece % 37 + 5)
            pieces.add(bytes.subspan(at, std::min(piece, c.length - at)));
        EXPECT_EQ(pieces.value(), c.value) << c.length;
    }
    Xxh64 a;
    a.add('a');
    EXPECT_EQ(a.value(), 0xd24ec4f1a98c6e5b);
    Xxh64 abc;
    for (char c : {'a', 'b', 'c'}) abc.add(static_cast<std::uint8_t>(c));
    EXPECT_EQ(abc.value(), 0x44bc2cf5ad770999);
}

}  // namespace
}  // namespace host
