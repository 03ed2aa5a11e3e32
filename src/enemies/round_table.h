#pragma once

#include <cstdint>

namespace vortane {

struct Context;

// The round table and the formation set-ups A..O and W.

// Runs the set-up the round table names; any other value runs nothing.
void setUpRound(Context& ctx, std::uint8_t round);
// Points the four enemy icon slots at their buffers.
void pointEnemyIcons(Context& ctx);

// The set-up letter of a round, 'A'..'O' or 'W' for 1..42; 0 for any other value.
char roundSetUpLetter(std::uint8_t round);

}  // namespace vortane
