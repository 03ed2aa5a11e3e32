#pragma once

#include "pc/renderer.h"
#include "vortane-data/block_builder.h"

namespace vortane::data_tool {

// One picture of every icon of a block, enlarged, for review: the status icons over the red band
// (and over black, as the round banner shows its letters and digits), then a row per formation
// with each slot the set-up fills, drawn as the game draws it (bouncers at their row offsets,
// colour-masked steppers under each of their masks) inside the outline of the formation's hit
// box.
pc::Picture drawIconSheet(const BlockBytes& bytes);

}  // namespace vortane::data_tool
