#pragma once

#include <cstdint>
#include <random>

#include "pc/ticks.h"
#include "soak_host.h"

namespace pc {
class KeyboardController;
}

namespace soak {

// A seeded random player. It is asked at every safe point and, when the keys it queued have all
// been sent, queues its next press for the phase the program is in: Enter at the notice and the
// menu; on the attract screen F9 or F10 now and then and, after a while, a key that starts a
// game (never Esc, so the session goes on); in play the arrows and F1 held, F2, space (the next
// press ends the pause), Backspace, F9, F10 and, rarely, Esc. Nothing while a ship arrives.
class Monkey {
  public:
    explicit Monkey(std::uint32_t seed) : random_(seed) {}

    void play(pc::KeyboardController& keyboard, pc::Ticks now, Phase phase);

  private:
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }
    // A random duration of lowMs..highMs milliseconds.
    pc::Ticks millis(std::uint32_t lowMs, std::uint32_t highMs);
    void press(pc::KeyboardController& keyboard, pc::Ticks at, std::uint8_t code, pc::Ticks held);
    void playInGame(pc::KeyboardController& keyboard, pc::Ticks at);
    void playAttract(pc::KeyboardController& keyboard, pc::Ticks at);

    std::mt19937 random_;
};

}  // namespace soak
