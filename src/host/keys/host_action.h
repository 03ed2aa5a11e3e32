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

// A host action's name, for key bindings and --help. The film controls' names begin with "film-",
// which also keeps them apart from the PC's key names (pause, end).
struct HostActionName {
    HostAction action;
    std::string_view name;  // lower case
    bool film;              // a control of a recording watched, not of play
};

std::span<const HostActionName> hostActionNames();
// By its lower-case name.
std::optional<HostAction> hostActionNamed(std::string_view name);
bool isFilmAction(HostAction action);

}  // namespace host
