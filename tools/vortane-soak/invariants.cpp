#include "invariants.h"

#include <algorithm>
#include <cstdio>

#include "state/context.h"
#include "state/game_state_variables.h"
#include "state/image_variables.h"
#include "state/records.h"

namespace soak {

namespace var = vortane::var;

namespace {

// The ship's move step keeps its centre column and top row inside the playfield's walls.
constexpr int kShipLeft = 2;
constexpr int kShipRight = 77;
constexpr int kShipTop = 2;
constexpr int kShipBottom = 95;
constexpr int kWarpRound = 6;
constexpr int kEnemyShotCapacity = 30;
constexpr int kDebrisCapacity = 100;
constexpr int kMostReserveShips = 8;
constexpr int kMostPhasorCharges = 8;
constexpr int kLastRound = 42;
// A finding seen again in its run is not printed again; the summary counts them all.
constexpr int kPrintedRepeats = 1;

std::string typeName(int roundType) {
    return "type " + std::to_string(roundType);
}

}  // namespace

void Range::add(int v) {
    low = seen ? std::min(low, v) : v;
    high = seen ? std::max(high, v) : v;
    seen = true;
}

std::string Range::text() const {
    return std::to_string(low) + ".." + std::to_string(high);
}

void InvariantChecker::newGame() {
    lastShots_ = 0;
    lastHits_ = 0;
    lastEnemyCount_ = 0;
}

int InvariantChecker::roundsPlayed(int difficulty) const {
    const auto played = roundsPlayed_.find(difficulty);
    return played == roundsPlayed_.end() ? 0 : static_cast<int>(played->second.count());
}

void InvariantChecker::report(const RunLabel& label, double at_s, const std::string& what) {
    ++findings_;
    // The same kind of finding in the same run, whatever its numbers, is printed once.
    std::string kind = std::to_string(label.seed) + ":";
    for (const char c : what)
        if (c < '0' || c > '9') kind += c;
    if (++repeats_[kind] > kPrintedRepeats) return;
    std::printf("FINDING seed=%u difficulty=%d round=%d t=%.2fs: %s\n", label.seed,
                label.difficulty, label.startRound, at_s, what.c_str());
    std::fflush(stdout);
}

void InvariantChecker::expect(bool holds, const RunLabel& label, double at_s,
                              const std::string& what) {
    if (!holds) report(label, at_s, what);
}

void InvariantChecker::check(vortane::Context& ctx, Phase phase, const RunLabel& label,
                             double at_s) {
    if (phase != Phase::arrival && phase != Phase::play) return;
    const vortane::LegacyImage& image = ctx.image;
    const int enemies = image.get(var::enemyCount);
    const int debris = image.get(var::debrisCount);
    const int shots = image.get(var::enemyShotCount);
    const int round = image.get(var::round);
    const int type = image.get(var::roundType);
    expect(enemies <= vortane::EnemyRecord::kCapacity, label, at_s,
           "enemyCount " + std::to_string(enemies) + " beyond its 100 records");
    expect(debris <= kDebrisCapacity, label, at_s,
           "debrisCount " + std::to_string(debris) + " beyond its 100 records");
    expect(shots <= kEnemyShotCapacity, label, at_s,
           "enemyShotCount " + std::to_string(shots) + " beyond its 30 records");
    expect(image.get(var::phasorCharges) <= kMostPhasorCharges, label, at_s,
           "phasorCharges " + std::to_string(image.get(var::phasorCharges)) + " above 8");
    expect(round >= 1 && round <= kLastRound, label, at_s,
           "round " + std::to_string(round) + " outside 1..42");
    expect(type <= kWarpRound, label, at_s, "roundType " + std::to_string(type) + " above 6");
    if (round >= 1 && round <= kLastRound)
        roundsPlayed_[label.difficulty].set(static_cast<std::size_t>(round - 1));

    const int score = image.get(var::score);
    expect(score >= 0, label, at_s, "score " + std::to_string(score) + " below zero");
    ranges_["score"].add(score);

    // Shots only grow in a game. Hits grow too, except while a self-destruct's own kills are
    // counted and taken back again, which happens while the ship explodes.
    const int shotsFired = image.get(var::shots);
    expect(shotsFired >= lastShots_, label, at_s,
           "shots fell from " + std::to_string(lastShots_) + " to " + std::to_string(shotsFired));
    lastShots_ = shotsFired;
    if (image.get(var::shipExploding) == 0) {
        const int hits = image.get(var::hits);
        expect(hits >= lastHits_, label, at_s,
               "hits fell from " + std::to_string(lastHits_) + " to " + std::to_string(hits));
        lastHits_ = hits;
    }

    for (int i = 0; i < std::min(enemies, int{vortane::EnemyRecord::kCapacity}); ++i) {
        const vortane::EnemyRecord rec(ctx.image, static_cast<std::uint8_t>(i));
        ranges_["enemy x, " + typeName(type)].add(rec.x());
        ranges_["enemy y, " + typeName(type)].add(rec.y());
    }
    for (int i = 0; i < std::min(shots, kEnemyShotCapacity); ++i) {
        const vortane::MovingObject shot =
            vortane::readMovingObject(image, var::enemyShots.offset, static_cast<std::uint8_t>(i));
        ranges_["enemy shot x"].add(shot.x);
        ranges_["enemy shot y"].add(shot.y);
    }
    for (int i = 0; i < std::min(debris, kDebrisCapacity); ++i) {
        const vortane::MovingObject piece =
            vortane::readMovingObject(image, var::debris.offset, static_cast<std::uint8_t>(i));
        ranges_["debris x"].add(piece.x);
        ranges_["debris y"].add(piece.y);
    }
    // The enemy moved next is a live one: the move cycle wraps only when the cursor meets the
    // count, so a cursor past it would walk through dead records until it wrapped at 256. A
    // round keeps the cursor of the round before, so while a formation is being placed (its
    // count still growing) the cursor may lie past it; once the count stands, it must not.
    const int cursor = image.get(var::enemyCursor);
    expect(enemies == 0 || cursor < enemies || enemies > lastEnemyCount_, label, at_s,
           "enemyCursor " + std::to_string(cursor) + " at or past enemyCount " +
               std::to_string(enemies) + ", " + typeName(type));
    lastEnemyCount_ = enemies;

    if (phase != Phase::play) return;
    const int reserve = image.get(var::reserveShips);
    expect(reserve >= 0 && reserve <= kMostReserveShips, label, at_s,
           "reserveShips " + std::to_string(reserve) + " outside 0..8");
    const int x = image.get(var::shipX);
    const int y = image.get(var::shipY);
    if (type == kWarpRound) {
        ranges_["ship x, warp round"].add(x);
        ranges_["ship y, warp round"].add(y);
        return;
    }
    ranges_["ship x"].add(x);
    ranges_["ship y"].add(y);
    expect(x >= kShipLeft && x <= kShipRight && y >= kShipTop && y <= kShipBottom, label, at_s,
           "ship at (" + std::to_string(x) + ", " + std::to_string(y) + ") off the playfield");
}

}  // namespace soak
