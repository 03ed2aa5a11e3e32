#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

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

// What a binding makes a host key or a controller button give the PC instead of its own key. A
// host key is named by the PC key in its position, as the window's key map takes it (so the
// separate arrow keys and the keypad's are one), by its key script name; a controller button by
// its pad- name.
class KeyBindings {
  public:
    using Source = std::variant<std::uint8_t, PadButton>;  // a PC make code (or kPauseKey)

    void bind(Source source, std::uint8_t makeCode) { targets_[source] = makeCode; }
    // The PC key that a host key in the position of PC key `makeCode` gives.
    std::uint8_t forKey(std::uint8_t makeCode) const;
    // The PC key a button gives when it is bound; nothing when it keeps its own.
    std::optional<std::uint8_t> forButton(PadButton button) const;
    bool empty() const { return targets_.empty(); }

    bool operator==(const KeyBindings&) const = default;

  private:
    std::map<Source, std::uint8_t> targets_;
};

struct Binding {
    KeyBindings::Source source;
    std::uint8_t makeCode;
};

// `KEY PCKEY` or `KEY:PCKEY`, upper or lower case; nothing when it is not a binding. The window's
// own keys, F11 (full screen) and F12 (screenshot), cannot be bound: the PC never sees them.
std::optional<Binding> parseBinding(std::string_view text);

}  // namespace host
