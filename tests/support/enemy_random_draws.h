#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "enemy_field.h"
#include "runtime/random.h"
#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/records.h"

// The random numbers of the enemy types' operations: each operation draws its own, in its order,
// and no others.
namespace vortane::enemy_test {

inline std::uint32_t seedOf(const Context& c) {
    return static_cast<std::uint32_t>(c.image.get(var::randSeedHigh)) << 16 |
           c.image.get(var::randSeedLow);
}

inline void setSeed(Context& c, std::uint32_t seed) {
    c.image.set(var::randSeedLow, static_cast<std::uint16_t>(seed));
    c.image.set(var::randSeedHigh, static_cast<std::uint16_t>(seed >> 16));
}

struct DrawCase {
    const char* what;
    void (*arrange)(Context&);
    void (*act)(Context&);
    std::vector<std::uint16_t> bounds;  // the randomBelow calls, in order
    // What the record must hold for the numbers drawn; empty when only their count matters.
    void (*check)(const EnemyRecord&, const std::vector<int>&);
};

inline int unit(bool forward) {
    return forward ? 1 : -1;
}

// For each case and three seeds: the operation leaves the seed where the case's draws leave a
// fresh one, and the enemy it made or moved holds what those numbers give.
inline void expectDrawsInOrder(std::span<const DrawCase> cases) {
    for (const std::uint32_t seed : {0x12345678u, 0x9ABCDEF0u, 0x0F0F1234u}) {
        for (const DrawCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << ", seed " << seed);
            Context fresh;
            prepare(fresh);
            fresh.data.difficulty = Difficulty::Original;  // shots draw nothing
            c.arrange(fresh);
            setSeed(fresh, seed);
            Context reference;
            setSeed(reference, seed);
            std::vector<int> values;
            for (const std::uint16_t n : c.bounds) values.push_back(randomBelow(reference, n));
            c.act(fresh);
            EXPECT_EQ(seedOf(fresh), seedOf(reference)) << "a draw too many or too few";
            c.check(EnemyRecord(fresh.image, 0), values);
        }
    }
}

}  // namespace vortane::enemy_test
