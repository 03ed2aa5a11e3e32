#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "host/input/gamepad_map.h"
#include "host/input/held_keys.h"
#include "host/input/key_bindings.h"

namespace host {

// Turns what SDL reports into PC key presses and releases, and into what the window itself must
// do: the keyboard by position, game controllers as the keys they stand for, both through the
// player's key bindings; focus loss as the release of every key still held, Alt+Enter and F11 as
// the full-screen switch, F12 as a screenshot (the PC sees neither); whether the window is in use
// (focused and not minimised). On X the key releases are taken from the X server's own events
// (see x11_key_event.h).
//
// F12 takes the screenshot because the game has no use for it and it is a key of its own, beside
// the window's F11: a combination such as Ctrl+F5 would press a key that the PC sees first.
//
// A lone Alt press (of whatever key gives the PC's Alt) is held back, so that Alt+Enter reaches the
// PC not at all: the next key that arrives decides. A full-screen switch drops the Alt (and later
// its release); any other key, or the Alt's own release, lets the Alt press through first, in the
// batch of changes of the key that decided, so the host queues it at that key's moment. Losing
// focus drops it unseen.
class InputEvents {
  public:
    struct Actions {
        std::vector<KeyChange> keys;
        bool quit = false;
        bool toggleFullscreen = false;
        bool redraw = false;  // the window was uncovered or resized
        int screenshots = 0;  // presses of the screenshot key
        // Whether the window is in use, when that changed: focused and not minimised.
        std::optional<bool> active;
    };

    explicit InputEvents(KeyBindings bindings = {}) : bindings_(std::move(bindings)) {}
    ~InputEvents();
    InputEvents(const InputEvents&) = delete;
    InputEvents& operator=(const InputEvents&) = delete;

    // Takes every event waiting in SDL's queue.
    Actions poll();
    void handle(const SDL_Event& event, Actions& actions);

  private:
    struct Controller {
        SDL_GameController* handle = nullptr;
        std::array<int, kStickAxes> stick{};  // direction of each of axisKeys()
    };

    void key(const SDL_KeyboardEvent& event, Actions& actions);
    void windowSystemKey(const SDL_SysWMEvent& event, Actions& actions);
    void window(const SDL_WindowEvent& event, Actions& actions);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id, Actions& actions);
    void button(const SDL_ControllerButtonEvent& event, Actions& actions);
    void axis(const SDL_ControllerAxisEvent& event, Actions& actions);
    void release(HeldKeys::Source source, Actions& actions);
    // Every press goes through here: a held-back Alt goes first.
    void press(HeldKeys::Source source, std::uint8_t code, Actions& actions);
    void letHeldBackAltThrough(Actions& actions);

    KeyBindings bindings_;
    HeldKeys held_;
    bool screenshotKeyDown_ = false;
    bool focused_ = true;  // until the window system says otherwise
    bool minimised_ = false;
    // The X server's key numbers and SDL's scan codes for them, learnt as keys are pressed.
    std::map<unsigned, SDL_Scancode> scancodeOfX11Key_;
    std::optional<unsigned> x11Press_;  // an X press whose SDL press is still to come
    std::map<SDL_JoystickID, Controller> controllers_;
    // A lone Alt whose press has not reached the PC yet; `dropped` once it made a full-screen
    // switch, so that its release is dropped too.
    struct HeldBackAlt {
        HeldKeys::Source source;
        std::uint8_t code;
        bool dropped;
    };
    std::optional<HeldBackAlt> heldBackAlt_;
};

}  // namespace host
