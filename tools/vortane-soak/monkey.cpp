#include "monkey.h"

#include <algorithm>
#include <array>

#include "pc/keyboard_controller.h"
#include "pc/scan_codes.h"

namespace soak {

namespace sc = pc::scan_code;

namespace {

constexpr std::uint8_t kReleased = 0x80;

// The keys of play with their weights out of the sum, and how long each is held.
struct PlayKey {
    std::uint8_t code;
    std::uint32_t weight;
    std::uint32_t minHeldMs;
    std::uint32_t maxHeldMs;
};
constexpr std::array kPlayKeys{
    PlayKey{sc::kLeft, 20, 50, 1500}, PlayKey{sc::kRight, 20, 50, 1500},
    PlayKey{sc::kUp, 10, 50, 1000},   PlayKey{sc::kDown, 10, 50, 1000},
    PlayKey{sc::kF1, 25, 30, 2000},   PlayKey{sc::kF2, 4, 30, 120},
    PlayKey{sc::kSpace, 2, 30, 200},  PlayKey{sc::kBackspace, 2, 30, 120},
    PlayKey{sc::kF9, 1, 30, 120},     PlayKey{sc::kF10, 2, 30, 120},
    PlayKey{sc::kEnter, 1, 30, 120},
};
// One press in this many in play is Esc, which ends the game.
constexpr std::uint32_t kEscOneIn = 600;
// The keys that start a game from the attract screen (any key but F9, F10 and Esc).
constexpr std::array kStartKeys{sc::kEnter, sc::kF1, sc::kSpace, sc::kLeft, sc::kA};

}  // namespace

pc::Ticks Monkey::millis(std::uint32_t lowMs, std::uint32_t highMs) {
    return pc::millisecondsToTicks(lowMs + below(highMs - lowMs + 1));
}

void Monkey::press(pc::KeyboardController& keyboard, pc::Ticks at, std::uint8_t code,
                   pc::Ticks held) {
    keyboard.queue(at, code);
    keyboard.queue(at + held, static_cast<std::uint8_t>(code | kReleased));
}

void Monkey::play(pc::KeyboardController& keyboard, pc::Ticks now, Phase phase) {
    if (keyboard.hasQueued()) return;
    const pc::Ticks at = std::max(now, keyboard.lastQueuedAt());
    switch (phase) {
        case Phase::startUp:
        case Phase::menu:
            press(keyboard, at + millis(200, 500), sc::kEnter, millis(30, 100));
            break;
        case Phase::attract:
            playAttract(keyboard, at);
            break;
        case Phase::play:
            playInGame(keyboard, at);
            break;
        case Phase::title:
        case Phase::arrival:
            break;
    }
}

void Monkey::playAttract(pc::KeyboardController& keyboard, pc::Ticks at) {
    const pc::Ticks wait = millis(300, 4000);
    if (below(4) == 0) {
        press(keyboard, at + wait, below(2) == 0 ? sc::kF9 : sc::kF10, millis(30, 120));
        return;
    }
    press(keyboard, at + wait, kStartKeys[below(kStartKeys.size())], millis(30, 120));
}

void Monkey::playInGame(pc::KeyboardController& keyboard, pc::Ticks at) {
    const pc::Ticks start = at + millis(0, 400);
    if (below(kEscOneIn) == 0) {
        press(keyboard, start, sc::kEsc, millis(30, 120));
        return;
    }
    std::uint32_t total = 0;
    for (const PlayKey& k : kPlayKeys) total += k.weight;
    std::uint32_t pick = below(total);
    const PlayKey* chosen = &kPlayKeys.front();
    for (const PlayKey& k : kPlayKeys) {
        if (pick < k.weight) {
            chosen = &k;
            break;
        }
        pick -= k.weight;
    }
    const pc::Ticks held = millis(chosen->minHeldMs, chosen->maxHeldMs);
    // An arrow is often steered with F1 held around it: F1 down, the arrow, F1 up.
    const bool arrow = chosen->code == sc::kLeft || chosen->code == sc::kRight ||
                       chosen->code == sc::kUp || chosen->code == sc::kDown;
    if (arrow && below(2) == 0) {
        keyboard.queue(start, sc::kF1);
        press(keyboard, start + millis(10, 50), chosen->code, held);
        keyboard.queue(keyboard.lastQueuedAt() + millis(10, 50),
                       static_cast<std::uint8_t>(sc::kF1 | kReleased));
        return;
    }
    press(keyboard, start, chosen->code, held);
}

}  // namespace soak
