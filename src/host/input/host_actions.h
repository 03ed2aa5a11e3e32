#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace host {

// What the host's own keys do, beside the game: time travel while playing, and the film controls
// of a recording watched. They never reach the PC or a recording.
enum class HostAction {
    NextSlot,     // the save slot the next save and load use: 1, 2, ... 9, 1
    Save,         // to the slot
    Load,         // from the slot
    Rewind,       // held
    FastForward,  // held
    Pause,        // watching: pause or play on
    Back,         // watching: 10 s back
    Forward,      // watching: 10 s on
    ToStart,      // watching
    ToEnd,        // watching
    Slower,       // watching: half the speed, down to a quarter
    Faster,       // watching: twice the speed, up to 8 times
};

struct HostActionChange {
    HostAction action;
    bool down;

    bool operator==(const HostActionChange&) const = default;
};

// A host action's name, for bindings and --help ("rewind"), and its key while playing or
// watching, by SDL scan code.
struct HostActionKey {
    HostAction action;
    std::string_view name;
    int scancode;
    bool watching;  // a key of the film controls, not of play
};

std::span<const HostActionKey> hostActionKeys();
std::optional<HostAction> hostActionNamed(std::string_view name);

}  // namespace host
