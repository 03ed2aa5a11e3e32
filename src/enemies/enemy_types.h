#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The five behaviour types of enemy, each with its placement, spawn, move and hit operation.
// The round's roundType (1..5) selects the entry; every dispatch on the type reads this table.
struct EnemyType {
    void (*place)(Context&);
    void (*spawn)(Context&, std::uint8_t x, std::uint8_t y);
    void (*move)(Context&, std::uint8_t i);
    void (*hit)(Context&, std::uint8_t i);
};

// The entry of round type 1..5; null for the warp round (6) and any other value.
const EnemyType* enemyTypeFor(std::uint8_t roundType);

}  // namespace vortane
