#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/recording/recorded_game.h"
#include "host/recording/state_hash.h"
#include "pc/ticks.h"

namespace host {

// A key pressed or released at a moment of virtual time. `code` is a set-1 make code, or
// kPauseKey.
struct KeyEvent {
    pc::Ticks at;
    std::uint8_t code;
    bool down;

    bool operator==(const KeyEvent&) const = default;
};

// The machine's state at a whole virtual second of a recorded run.
struct StateCheck {
    std::int64_t second;
    StateHashes hashes;
    CheckHash hash = CheckHash::Xxh64;

    bool operator==(const StateCheck&) const = default;
};

// A moment at which the run left straight play: its player saved, loaded a save, rewound, or
// played on at a speed other than 1x. A recording without one was played straight.
struct TravelMark {
    enum class Kind { Save, Load, Rewind, Speed };
    pc::Ticks at;
    Kind kind;

    bool operator==(const TravelMark&) const = default;
};

// How and when a recorded run ended.
struct RunEnd {
    enum class Kind {
        Exit,     // the program ended, with `code`
        Limit,    // at the run's time limit
        Stop,     // at a stop signal, number `code`
        Differs,  // at the first second where the recording it replayed went another way
        Closed,   // when its window was closed
        Saved,    // a save: the moment its player saved, in `state`
    };
    pc::Ticks at;
    Kind kind;
    int code = 0;
    StateHashes state{};  // of a save

    bool operator==(const RunEnd&) const = default;
};

// The program a recording was made with: its version and the checksum of the data block it
// played, so that a replay can say when it runs on another.
struct RecordingOrigin {
    std::string version;
    std::uint32_t dataChecksum = 0;

    bool operator==(const RecordingOrigin&) const = default;
};

struct Recording {
    std::vector<KeyEvent> events;
    std::vector<StateCheck> checks;         // in order of their seconds
    std::optional<RecordedGame> game;       // none in a hand-written script or an old recording
    std::optional<RunEnd> end;              // none in a hand-written script or an old recording
    std::vector<TravelMark> travels;        // in order of their moments
    std::optional<RecordingOrigin> origin;  // none in a hand-written script or an old recording

    bool playedStraight() const { return travels.empty(); }
    // The moment it ends at: its end, else its last event, check or mark.
    pc::Ticks length() const;

    bool operator==(const Recording&) const = default;
};

// What `recording` holds before moment `at`: its game, and its events, checks and marks before
// it; no end.
Recording recordingBefore(const Recording& recording, pc::Ticks at);

// `FILE:LINE: what is wrong`.
struct KeyScriptError {
    std::string message;
};

using KeyScript = std::variant<std::vector<KeyEvent>, KeyScriptError>;
using RecordingScript = std::variant<Recording, KeyScriptError>;

// A key script has one event a line, `TIME down|up KEY`: TIME in milliseconds since the program
// started (decimals allowed, never decreasing), KEY a key name or a make code 1..127 in decimal.
// `#` starts a comment; blank lines are ignored. The first bad line ends the parse.
//
// A recording (--record) is a key script with two more kinds of line:
//   args ARG...                       before any other: the run's --round and game arguments,
//                                     each written as formatRecordedGame does
//   version VERSION                   after it, before any timed line: the program's version
//   data CHECKSUM                     and its data block's checksum, 8 hex digits
//   TIME check xxh64 IMAGE DISPLAY SOUND
//                                     at a whole second (TIME a multiple of 1000, from 1000, each
//                                     second once): the StateHashes, 16 hex digits each; without
//                                     the `xxh64` (the first recordings) they are FNV-1a hashes
//   TIME travel save|load|rewind|speed
//                                     where the run left straight play (TravelMark)
//   TIME end exit CODE|limit|stop SIGNAL|differs|closed|saved xxh64 IMAGE DISPLAY SOUND
//                                     the last: when and how the run ended (RunEnd); a save
//                                     ends with the state it was saved in
// A hand-written script may hold them too.
RecordingScript parseRecording(std::istream& in, std::string_view fileName);
RecordingScript readRecordingFile(const std::string& path);
// The events alone.
KeyScript parseKeyScript(std::istream& in, std::string_view fileName);
KeyScript readKeyScriptFile(const std::string& path);

// One script line for the event, without a line break. The time has six decimals, which is
// finer than a tick, so parsing the line gives back the same tick.
std::string formatKeyEvent(const KeyEvent& event);
// `12000 check xxh64 0123456789abcdef 0123456789abcdef 0123456789abcdef`, without a line break
// (and without the `xxh64` for FNV-1a hashes).
std::string formatStateCheck(const StateCheck& check);
// `81250.000000 end exit 0`, without a line break.
std::string formatRunEnd(const RunEnd& end);
// `81250.000000 travel rewind`, without a line break.
std::string formatTravelMark(const TravelMark& mark);
// The whole recording as parseRecording reads it, a line each, in time order.
std::string formatRecording(const Recording& recording);
// `version 2.0.0` and `data 0123abcd`, a line each, with their line breaks.
std::string formatRecordingOrigin(const RecordingOrigin& origin);
// `args --round 4 3`, without a line break; game arguments that begin with -- follow a `--` of
// their own, so that they read back as the game's. An argument's byte that is not printable ASCII,
// and a space, '"', '#' or '\\', is written \xNN; an empty argument is "".
std::string formatRecordedGame(const RecordedGame& game);

}  // namespace host
