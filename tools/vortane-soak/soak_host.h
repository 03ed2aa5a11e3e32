#pragma once

#include <cstdint>
#include <functional>

#include "pc/host.h"
#include "pc/ticks.h"

namespace soak {

// Where the program is, followed through the keyboard vector: the menu installs the key latch
// and removes it; after that the attract screen and the game take turns, each installing it and
// removing it. Between the attract screen's removal and the game's installation the game is
// already reset and its first ship arrives.
enum class Phase : std::uint8_t { startUp, menu, title, attract, arrival, play };

// A host that stops at every check interval (a safe point: the program waits there, so the
// image is consistent) and ends the run at its limit with pc::ProgramExit{kLimitCode}.
class SoakHost : public pc::Host {
  public:
    static constexpr int kLimitCode = 124;

    SoakHost(pc::Ticks limit, pc::Ticks interval, std::function<void(pc::Pc&)> onSafePoint);

    pc::Ticks nextDeadline() const override;
    void onDeadline(pc::Pc& pc) override;
    void onVectorChange(pc::Ticks, std::uint8_t vector, pc::FarAddress handler) override;

    Phase phase() const { return phase_; }
    // Counts the games begun (each move from the attract screen to an arrival).
    int gamesBegun() const { return gamesBegun_; }

  private:
    pc::Ticks limit_;
    pc::Ticks interval_;
    pc::Ticks next_;
    std::function<void(pc::Pc&)> onSafePoint_;
    Phase phase_ = Phase::startUp;
    int gamesBegun_ = 0;
};

}  // namespace soak
