#pragma once

#include <cstdint>

#include "soak_run.h"

namespace soak {

// Forged data block number `index` of the series of `seed`: the even ones are random bytes
// throughout, the odd ones `base` with a few dozen random bytes changed, so that the program gets
// past its set-up and into the game with values it has never seen.
Block forgedBlock(const Block& base, std::uint32_t seed, std::uint32_t index);

}  // namespace soak
