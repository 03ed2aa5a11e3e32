#pragma once

namespace vortane {

struct Context;

// The note to programmers: white on blue on a black screen with a black border, until a
// keystroke.
void showProgrammersNote(Context& ctx);

}  // namespace vortane
