#pragma once

#include <string>

namespace vortane {

struct Context;

// "Shots: 00040 Hits: 00010 Percent: 025" between 20 blanks on each side, from the last game's
// shots and hits, rendered into the statistics banner. Called only when shots > 0; a percentage
// of 32768 or more is a real-number fault.
void buildStatsBanner(Context& ctx);

}  // namespace vortane
