/*
 * Switches on SDL's window-system messages, which are off by default, and picks X key presses and
 * releases out of them.
 */
#include "host/window/x11_key_event.h"

#include <SDL_syswm.h>

namespace host {

void receiveWindowSystemMessages() {
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

std::optional<X11KeyEvent> x11KeyEvent(const SDL_SysWMEvent& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const SDL_SysWMmsg* message = event.msg;
    // The message body is a union, so its X11 member means something only under this subsystem.
    if (!message || message->subsystem != SDL_SYSWM_X11) return std::nullopt;
    const XEvent& x = message->msg.x11.event;
    if (x.type != KeyPress && x.type != KeyRelease) return std::nullopt;
    // Presses and releases share the `xkey` layout.
    return X11KeyEvent{x.type == KeyPress, x.xkey.keycode};
#else
    (void)event;
    return std::nullopt;
#endif
}

}  // namespace host
