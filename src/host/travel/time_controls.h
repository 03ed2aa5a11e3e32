#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/input/held_keys.h"
#include "host/input/host_actions.h"
#include "host/recording/key_script.h"
#include "pc/ticks.h"

namespace host {

// What the host's keys of time travel decide, the same wherever the run is shown (the window, the
// page): the save slots, a film's seeks and speeds, the fast-forward speed, and what a save read
// back from its slot must be. Where a slot's file lies is the back end's.

// The slots the save and load keys use, chosen in turn: 1, 2, ... kSaveSlots, 1.
inline constexpr int kFirstSaveSlot = 1;
inline constexpr int kSaveSlots = 9;
int nextSaveSlot(int slot);
// "slot 3", as the host's notes name it.
std::string saveSlotName(int slot);
// "slot-3.rec": the slot's file in the back end's folder of saves.
std::string saveSlotFileName(int slot);

// The speed of play while the fast-forward key is held.
inline constexpr double kFastForwardSpeed = 4;
// A seek of a film takes it this far back or on.
inline constexpr double kFilmStep_s = 10;

// Where a film `length` long goes from `at` for a seek action (back, forward, to its start or its
// end), kept inside the film; nothing for any other action.
std::optional<pc::Ticks> filmSeekTarget(HostAction action, pc::Ticks at, pc::Ticks length);
// The speed after a slower (half) or faster (twice) action, kept between kSlowestSpeed and
// kFastestSpeed; nothing for any other action.
std::optional<double> speedAfter(HostAction action, double speed);
// "x0.5", "x4": a speed as the host's note shows it.
std::string speedNote(double speed);

// A save as read back from a slot, or the note that says why it cannot be loaded.
struct SlotSave {
    std::optional<Recording> save;
    std::string note;  // "loading slot 3", or why not
};
// The save in the file at `path` of slot `slot`; a missing file is an empty slot, and a recording
// that does not end with the state it was saved in is no save.
SlotSave readSlotSave(const std::string& path, int slot);

// What the PC's keys must do where a travel goes on, so that the keys down are those the player
// holds: the releases of keys `record` left down that are not held, then the presses of those held
// that it did not leave down (the pause key, a press alone, is never held).
std::vector<KeyChange> keysToHold(const Recording& record, const std::vector<std::uint8_t>& held);

// "rewound to second 12.34".
std::string rewoundNote(pc::Ticks to);

}  // namespace host
