#pragma once

namespace vortane {

struct Context;

// The screen between games: the picture, the last game's score and round (after a game), and a
// scrolling banner, the credit or the last game's statistics. F9 and F10 switch the sound off
// and on and restart the scroll; any other key ends the screen once released. Sets
// quitRequested when that key was Esc. The keyboard latch is installed throughout.
void attractScreen(Context& ctx);

}  // namespace vortane
