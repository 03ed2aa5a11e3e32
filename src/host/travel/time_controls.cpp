/*
 * Works out what the time-travel keys lead to, as plain values: each function takes all it needs
 * as arguments and keeps nothing between calls. The seek and speed functions answer nullopt to an
 * action that isn't theirs, so a caller can offer one action to both. Reading a slot is the one
 * step that touches files, and its failures come back as a note for the player.
 */
#include "host/travel/time_controls.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>

#include "host/cli/options.h"
#include "host/keys/key_names.h"

namespace host {

int nextSaveSlot(int slot) {
    // The remainder comes before the step, so a slot from 1 to 9 stays in that range: 3 % 9 + 1 is
    // 4, and 9 % 9 + 1 is 1.
    return slot % kSaveSlots + 1;
}

std::string saveSlotName(int slot) {
    return "slot " + std::to_string(slot);
}

std::string saveSlotFileName(int slot) {
    return "slot-" + std::to_string(slot) + ".rec";
}

std::optional<pc::Ticks> filmSeekTarget(HostAction action, pc::Ticks at, pc::Ticks length) {
    const pc::Ticks step = pc::secondsToTicks(kFilmStep_s);
    switch (action) {
        case HostAction::Back:
            // Compared before subtracting, so a seek back from second 4 lands on 0 and never
            // before the start.
            return at > step ? at - step : 0;
        case HostAction::Forward:
            return std::min(length, at + step);
        case HostAction::ToStart:
            return 0;
        case HostAction::ToEnd:
            return length;
        default:
            return std::nullopt;
    }
}

std::optional<double> speedAfter(HostAction action, double speed) {
    switch (action) {
        case HostAction::Slower:
            return std::max(kSlowestSpeed, speed / 2);
        case HostAction::Faster:
            return std::min(kFastestSpeed, speed * 2);
        default:
            return std::nullopt;
    }
}

std::string speedNote(double speed) {
    char text[32];
    std::snprintf(text, sizeof text, "x%g", speed);
    return text;
}

SlotSave readSlotSave(const std::string& path, int slot) {
    const std::string name = saveSlotName(slot);
    // Looked for as the C library sees files, which the browser build has and std::filesystem
    // not; a file that is there but cannot be read is left to the reader to say why.
    if (std::FILE* file = std::fopen(path.c_str(), "rb"))
        std::fclose(file);
    else if (errno == ENOENT)
        return {std::nullopt, name + " is empty"};
    RecordingScript read = readRecordingFile(path);
    if (const auto* error = std::get_if<KeyScriptError>(&read))
        return {std::nullopt, name + ": not loaded: " + error->message};
    Recording save = std::get<Recording>(std::move(read));
    // A file can parse as a recording and still have no end, or one of another kind; `end` is
    // tested first because it may be absent.
    if (!save.end || save.end->kind != RunEnd::Kind::Saved)
        return {std::nullopt, name + ": not loaded: " + path + " is no save"};
    return {std::move(save), "loading " + name};
}

std::vector<KeyChange> keysToHold(const Recording& record, const std::vector<std::uint8_t>& held) {
    // The last event of each code wins, which leaves the state the record ends in. Pressing 30,
    // releasing 30 and pressing 42 leaves only 42 down; if the player holds 30, the result is a
    // release of 42, then a press of 30.
    std::map<std::uint8_t, bool> down;
    for (const KeyEvent& event : record.events)
        if (event.code != kPauseKey) down[event.code] = event.down;
    std::vector<KeyChange> changes;
    for (const auto& [code, isDown] : down)
        if (isDown && std::ranges::find(held, code) == held.end()) changes.push_back({code, false});
    for (const std::uint8_t code : held) {
        // A held key the record never mentions counts as up, so it gets its press too.
        const auto event = down.find(code);
        if (event == down.end() || !event->second) changes.push_back({code, true});
    }
    return changes;
}

std::string rewoundNote(pc::Ticks to) {
    char second[32];
    std::snprintf(second, sizeof second, "%.2f", pc::ticksToSeconds(to));
    return std::string("rewound to second ") + second;
}

}  // namespace host
