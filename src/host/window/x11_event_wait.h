#pragma once

#include <SDL_video.h>

#include <cstdint>
#include <memory>

namespace host {

// Waits for what the window system sends on the X connection of the window itself. SDL's own
// wait reads the connection twice before it sleeps and sleeps in whole milliseconds; this one
// sends what is still to go, looks at what is already read, sleeps on the connection to the
// microsecond and reads it once, when something came (and else a few times a second, for SDL to
// notice a game controller plugged in). It serves while no game controller is attached: SDL
// reads those only as it pumps its events, and its own wait then pumps every millisecond.
// SDL wakes a wait for events by sending a message to the window over an X connection of its
// own; one sent as the window closes reaches the server after the window is gone, and the error
// that comes back, read as SDL closes that connection, would end the program. From this call on,
// that error alone is taken as the nothing it is. Called before SDL starts, so that SDL, which
// puts back the handler it found when it ends, puts back this one.
void ignoreLateWakeUpErrors();

class X11EventWait {
  public:
    // Nothing when `window` is no X window (another video driver).
    static std::unique_ptr<X11EventWait> of(SDL_Window* window);
    virtual ~X11EventWait() = default;

    // Waits at most `wait_us` for the window system; true when it sent something, which is then
    // in SDL's queue.
    virtual bool wait(std::int64_t wait_us) = 0;
    // The same without waiting: what has come is read, and put in SDL's queue when there is any.
    virtual bool take() = 0;
};

}  // namespace host
