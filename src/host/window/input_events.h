#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <optional>

#include "host/input/input_mapping.h"
#include "host/keys/key_bindings.h"

namespace host {

// Turns what SDL reports into the raw inputs of host/input/input_mapping.h, which decides what
// they do: the keyboard by position, game controllers, focus loss; and says what the window
// itself must do besides, from the mapping (Alt+Enter and F11, the full-screen switch; F12, a
// screenshot) and from SDL (closing, uncovering, whether the window is in use: focused and not
// minimised). On X the key releases are taken from the X server's own events (see
// x11_key_event.h).
//
// F12 takes the screenshot because the game has no use for it and it is a key of its own, beside
// the window's F11: a combination such as Ctrl+F5 would press a key that the PC sees first.
class InputEvents {
  public:
    struct Actions : MappedInput {
        bool quit = false;
        bool redraw = false;  // the window was uncovered or resized
        // Whether the window is in use, when that changed: focused and not minimised.
        std::optional<bool> active;
    };

    explicit InputEvents(KeyBindings bindings = {}, HostKeys hostKeys = {})
        : mapping_(std::move(bindings), hostKeys) {}
    ~InputEvents();
    InputEvents(const InputEvents&) = delete;
    InputEvents& operator=(const InputEvents&) = delete;

    // Takes every event waiting in SDL's queue.
    Actions poll();
    void handle(const SDL_Event& event, Actions& actions);
    std::vector<std::uint8_t> heldCodes() const { return mapping_.heldCodes(); }

  private:
    void key(const SDL_KeyboardEvent& event, Actions& actions);
    void windowSystemKey(const SDL_SysWMEvent& event, Actions& actions);
    void window(const SDL_WindowEvent& event, Actions& actions);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id, Actions& actions);

    InputMapping mapping_;
    bool focused_ = true;  // until the window system says otherwise
    bool minimised_ = false;
    // The X server's key numbers and SDL's scan codes for them, learnt as keys are pressed.
    std::map<unsigned, SDL_Scancode> scancodeOfX11Key_;
    std::optional<unsigned> x11Press_;  // an X press whose SDL press is still to come
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace host
