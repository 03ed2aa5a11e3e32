#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace host {

// A press or release of a PC key, by its set-1 make code (or kPauseKey).
struct KeyChange {
    std::uint8_t code;
    bool down;

    bool operator==(const KeyChange&) const = default;
};

// The PC keys held down, and what holds each: a key of the host's keyboard, a controller button,
// a stick direction, each named by a number its owner chooses. Two sources may hold the same PC
// key; it is released when the last of them lets go.
class HeldKeys {
  public:
    using Source = std::uint32_t;

    // A press; pressing a source already held repeats its make code, as a PC keyboard's
    // typematic repeat does.
    KeyChange press(Source source, std::uint8_t code);
    // Nothing when the source was not held, or when another source still holds its key.
    std::optional<KeyChange> release(Source source);
    // Lets go of everything, in the order of the codes (when the window loses focus, so that no
    // key stays down on the PC while the host's keyboard is elsewhere).
    std::vector<KeyChange> releaseAll();

    bool empty() const { return bySource_.empty(); }
    // The PC keys held, each once, in the order of their codes.
    std::vector<std::uint8_t> codes() const;
    bool holds(Source source) const { return bySource_.contains(source); }

  private:
    bool heldByAnother(Source source, std::uint8_t code) const;

    std::map<Source, std::uint8_t> bySource_;
};

}  // namespace host
