#pragma once

namespace vortane {

struct Context;

// The instructions: 25 lines, white on red on a green screen with a red border, until a
// keystroke.
void showInstructions(Context& ctx);

}  // namespace vortane
