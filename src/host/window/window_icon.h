#pragma once

#include <SDL_video.h>

namespace host {

// Gives the window the game's reserve ship as its icon: the ship icon of 64 × 64 dots that the
// build draws with vortane-data from the stand-in data set, as it draws the installed icons. A
// picture that cannot be read leaves the window the system's own icon.
void setShipIcon(SDL_Window* window);

}  // namespace host
