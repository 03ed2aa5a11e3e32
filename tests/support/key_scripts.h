#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Esc at the notice opens the menu, Esc in the menu leaves the program: a run that ends by
// itself, a moment after start-up.
inline constexpr const char* kLeaveAtTheMenu =
    "300 down esc\n350 up esc\n600 down esc\n650 up esc\n";

// Into a game from the notice (Space, then Enter in the menu and on the attract screen), then
// steering, firing and the phasor, keys overlapping as a player's do.
inline const std::string kSteeringAndFiringGame =
    "300 down space\n350 up space\n1000 down enter\n1050 up enter\n"
    "2500 down enter\n2550 up enter\n"
    "9000 down right\n9400 down f1\n10500 up right\n11000 down left\n12000 up f1\n"
    "12500 down f2\n12560 up f2\n13000 up left\n";

// A key pressed at its time and released `heldMs` later.
struct KeyPress {
    double atMs;
    std::string key;
    double heldMs = 150;
};

// The key script of the presses, its lines in time order (presses at one moment in the order
// given).
inline std::string keyScript(const std::vector<KeyPress>& presses) {
    std::vector<std::pair<double, std::string>> events;
    for (const KeyPress& p : presses) {
        events.emplace_back(p.atMs, "down " + p.key);
        events.emplace_back(p.atMs + p.heldMs, "up " + p.key);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::ostringstream script;
    for (const auto& [atMs, event] : events) script << atMs << ' ' << event << '\n';
    return script.str();
}

// The presses after Space at the notice and Enter in the menu, which open the attract screen;
// it is painted by about 1.9 s.
inline std::string attractScript(const std::vector<KeyPress>& presses) {
    std::vector<KeyPress> all{{300, "space"}, {1000, "enter"}};
    all.insert(all.end(), presses.begin(), presses.end());
    return keyScript(all);
}

// The presses after the attract screen's Enter (or F1) too, which starts a game when released at
// 2.15 s.
inline std::string gameScript(const std::vector<KeyPress>& presses,
                              const std::string& startKey = "enter") {
    std::vector<KeyPress> all{{2000, startKey}};
    all.insert(all.end(), presses.begin(), presses.end());
    return attractScript(all);
}
