#pragma once

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

// `FILE:LINE: what is wrong`.
struct KeyScriptError {
    std::string message;
};

using KeyScript = std::variant<std::vector<KeyEvent>, KeyScriptError>;

// A key script has one event a line, `TIME down|up KEY`: TIME in milliseconds since the program
// started (decimals allowed, never decreasing), KEY a key name or a make code 1..127 in decimal.
// `#` starts a comment; blank lines are ignored. The first bad line ends the parse.
KeyScript parseKeyScript(std::istream& in, std::string_view fileName);
KeyScript readKeyScriptFile(const std::string& path);

// One script line for the event, without a line break. The time has six decimals, which is
// finer than a tick, so parsing the line gives back the same tick.
std::string formatKeyEvent(const KeyEvent& event);

// Writes key events to a file as key script lines, so that the file replays them.
class KeyRecorder {
  public:
    explicit KeyRecorder(const std::string& path);
    ~KeyRecorder();
    KeyRecorder(const KeyRecorder&) = delete;
    KeyRecorder& operator=(const KeyRecorder&) = delete;

    // False when the file could not be opened or a write failed.
    bool good() const;
    void record(const KeyEvent& event);
    // Flushes and closes the file; nothing is recorded after this.
    void close();

  private:
    std::ofstream out_;
};

}  // namespace host
