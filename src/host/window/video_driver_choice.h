#pragma once

namespace host {

// Where no Wayland display can be reached (no XDG_RUNTIME_DIR for its socket, and none named by
// a path or handed over), SDL would still try its Wayland driver first, and the Wayland library
// would print a line of its own about XDG_RUNTIME_DIR before the program says what is wrong.
// This leaves that driver out of SDL's choice, keeping SDL's order for the others. A player's
// SDL_VIDEODRIVER stands as it is. To be called before SDL starts its video.
void leaveOutUnreachableWayland();

}  // namespace host
