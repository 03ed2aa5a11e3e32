#pragma once

namespace vortane {

struct Context;

// Easy, Medium, Original, then Easy again.
void cycleDifficulty(Context& ctx);
// The menu's difficulty line for the current difficulty, at the cursor in the current colours.
void writeDifficultyLine(Context& ctx);

}  // namespace vortane
