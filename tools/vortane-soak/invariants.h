#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <string>

#include "soak_host.h"

namespace vortane {
struct Context;
}

namespace soak {

// The lowest and highest value seen of something the game does not promise to bound, for the
// summary.
struct Range {
    int low = 0;
    int high = 0;
    bool seen = false;
    void add(int v);
    std::string text() const;
};

// Where a run is, for the line of a finding.
struct RunLabel {
    std::uint32_t seed = 0;
    int difficulty = 0;
    int startRound = 0;
};

// The game's invariants, checked at safe points: every count within its table, the round and its
// type within the round table, the reserve and the phasor charges within their limits, the ship
// on the playfield, every live enemy's record in its store, the score never below zero, and the
// statistics of a game never decreasing. What the game does not promise (where the enemies, the
// shots and the debris lie) is gathered as ranges.
class InvariantChecker {
  public:
    // A new game has begun: its statistics start from its own reset.
    void newGame();
    void check(vortane::Context& ctx, Phase phase, const RunLabel& label, double at_s);
    // A finding the run itself reports (an exit or an exception).
    void report(const RunLabel& label, double at_s, const std::string& what);

    int findings() const { return findings_; }
    // How many of the 42 rounds have been played on a difficulty (from any start round).
    int roundsPlayed(int difficulty) const;
    const std::map<std::string, Range>& ranges() const { return ranges_; }

  private:
    void expect(bool holds, const RunLabel& label, double at_s, const std::string& what);

    int findings_ = 0;
    std::map<int, std::bitset<42>> roundsPlayed_;  // by difficulty
    int lastShots_ = 0;
    int lastHits_ = 0;
    int lastEnemyCount_ = 0;
    std::map<std::string, int> repeats_;
    std::map<std::string, Range> ranges_;
};

}  // namespace soak
