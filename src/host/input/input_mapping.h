#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "host/input/gamepad_map.h"
#include "host/input/held_keys.h"
#include "host/input/host_actions.h"
#include "host/keys/key_bindings.h"

namespace host {

// The inputs of a host, as its player made them, before anything is decided about them. Keys are
// named by position (SDL's scan code), controller buttons and stick axes as SDL numbers them, and
// a controller by a number of the host's own.
struct KeyInput {
    int scancode;
    bool down;
    bool repeat = false;  // the host's keyboard repeating a key it holds down
    bool ctrl = false;    // Ctrl was held
    bool alt = false;     // Alt was held
};
struct ButtonInput {
    int controller;
    int button;
    bool down;
};
struct AxisInput {
    int controller;
    int axis;
    int value;  // -32768..32767
};
struct ControllerGone {
    int controller;
};
struct FocusLost {};

using RawInput = std::variant<KeyInput, ButtonInput, AxisInput, ControllerGone, FocusLost>;

// What inputs come to: the PC's key presses and releases in order, and what the host itself is
// to do.
struct MappedInput {
    std::vector<KeyChange> keys;
    bool toggleFullscreen = false;
    int screenshots = 0;                    // presses of the screenshot key
    std::vector<HostActionChange> actions;  // presses and releases of the host's action keys
};

// The keys a host keeps for itself. Every host has the full-screen switch, Alt+Enter and F11;
// F12 takes a screenshot where the host can save one, and is the PC's own key elsewhere.
struct HostKeys {
    bool screenshot = true;
    // The time-travel keys (F3 to F7) are the host's; watching a recording, the film controls
    // are, and no other key reaches the PC. Bindings give these actions to other keys and
    // buttons too.
    bool timeTravel = false;
    bool watching = false;
};

// Decides what each raw input of the keyboard and the game controllers does, the same for every
// host: keys by position, controllers by their mapping (gamepad_map.h), both through the player's
// key bindings; a controller's leaving, or the host's losing focus, as the release of what it
// held. The host's own keys never reach the PC, and nor does a key or button bound to a host
// action, even where the host has not got that action (it then does nothing).
//
// A host action's own key keeps it unless, while playing, the key is bound to a PC key; watching,
// no key reaches the PC, so the film keys keep theirs whatever PC keys they are bound to. Two
// keys or buttons held for one action hold it until both are let go.
//
// A lone Alt press (of the host's Alt, whatever it is bound to, or of a key bound to the PC's
// Alt) is held back, so that Alt+Enter reaches the
// PC not at all: the next input that arrives decides. A full-screen switch drops the Alt (and
// later its release); any other key press, or the Alt's own release, lets the Alt press through
// first, in the same batch of changes as the input that decided, so the host queues it at that
// input's moment. Losing focus drops it unseen (Alt+Tab).
class InputMapping {
  public:
    explicit InputMapping(KeyBindings bindings = {}, HostKeys hostKeys = {})
        : bindings_(std::move(bindings)), hostKeys_(hostKeys) {}

    void take(const RawInput& input, MappedInput& mapped);
    // The PC keys held down now, in the order of their codes.
    std::vector<std::uint8_t> heldCodes() const { return held_.codes(); }

  private:
    void on(const KeyInput& input, MappedInput& mapped);
    void on(const ButtonInput& input, MappedInput& mapped);
    void on(const AxisInput& input, MappedInput& mapped);
    void on(const ControllerGone& input, MappedInput& mapped);
    void on(const FocusLost& input, MappedInput& mapped);
    void release(HeldKeys::Source source, MappedInput& mapped);
    // Every press goes through here: a held-back Alt goes first.
    void press(HeldKeys::Source source, std::uint8_t code, MappedInput& mapped);
    void letHeldBackAltThrough(MappedInput& mapped);
    // Takes a press that is the host's: true when the source does an action, or is bound to one
    // (it is then never the PC's).
    bool pressForHost(HeldKeys::Source source, const std::optional<KeyBindings::Target>& bound,
                      std::optional<HostAction> own, bool repeat, MappedInput& mapped);
    // A release of a source held for an action: true when it was one.
    bool releaseForHost(HeldKeys::Source source, MappedInput& mapped);
    bool hostHas(HostAction action) const;
    std::optional<HostAction> ownAction(int scancode) const;

    KeyBindings bindings_;
    HostKeys hostKeys_;
    HeldKeys held_;
    std::map<HeldKeys::Source, HostAction> heldActions_;
    bool screenshotKeyDown_ = false;
    // Each controller's stick: the direction of each of axisKeys().
    std::map<int, std::array<int, kStickAxes>> sticks_;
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
