#pragma once

#include <SDL_events.h>

#include <optional>

namespace host {

// A key press or release as the X server sent it, seen in SDL's window-system messages.
//
// SDL's X11 back end takes a key's release for autorepeat, and drops it, whenever a press of the
// same key stamped within 2 ms is waiting anywhere in X's queue; keys typed quickly (a burst of
// arrows, a key tapped twice in one frame) then lose their releases and the key stays down. The X
// server itself sends no release for autorepeat (SDL asks it for detectable autorepeat), so every
// release it sends is one the player made, and the window takes releases from here.
struct X11KeyEvent {
    bool press;
    unsigned keycode;  // the X server's key number, not a scan code
};

// Asks SDL to pass on the window system's messages (after SDL_Init).
void receiveWindowSystemMessages();

// Nothing unless the message is an X key press or release.
std::optional<X11KeyEvent> x11KeyEvent(const SDL_SysWMEvent& event);

}  // namespace host
