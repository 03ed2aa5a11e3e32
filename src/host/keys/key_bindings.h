#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "host/keys/host_action.h"

namespace host {

// A game controller's button, in the numbering of SDL's game controller buttons
// (SDL_GameControllerButton), which the window checks against SDL's own.
enum class PadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    Up,
    Down,
    Left,
    Right,
};

struct PadButtonName {
    std::string_view name;  // lower case, such as "pad-a" or "pad-leftshoulder"
    PadButton button;
};

std::span<const PadButtonName> padButtonNames();

// What a binding makes a host key or a controller button do instead of its own: give the PC
// another key, or do one of the host's actions (then it never reaches the PC). A host key is
// named by the PC key in its position, as the window's key map takes it (so the separate arrow
// keys and the keypad's are one), by its key script name; a controller button by its pad- name.
// A source has one binding: a later one takes the place of an earlier.
class KeyBindings {
  public:
    using Source = std::variant<std::uint8_t, PadButton>;   // a PC make code (or kPauseKey)
    using Target = std::variant<std::uint8_t, HostAction>;  // a PC make code, or an action

    void bind(Source source, Target target) { targets_[source] = target; }
    // What the source is bound to; nothing when it keeps its own.
    std::optional<Target> targetOf(Source source) const;
    bool empty() const { return targets_.empty(); }

    bool operator==(const KeyBindings&) const = default;

  private:
    std::map<Source, Target> targets_;
};

struct Binding {
    KeyBindings::Source source;
    KeyBindings::Target target;
};

// `KEY TARGET` or `KEY:TARGET`, upper or lower case, TARGET a PC key's name or a host action's;
// nothing when it is not a binding. The window's own keys, F11 (full screen) and F12
// (screenshot), cannot be bound: the PC never sees them.
std::optional<Binding> parseBinding(std::string_view text);

}  // namespace host
