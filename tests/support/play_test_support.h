#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "low_res_test_support.h"
#include "machine/speaker.h"
#include "machine/video_modes.h"
#include "state/context.h"
#include "state/game_state_variables.h"

// A fresh 160 × 100 screen for the tests of play, whose changes and tones are recorded.
namespace play_test {

// The timer divisor that playTone programs for a tone value.
constexpr std::uint16_t divisorOf(std::uint16_t value) {
    return static_cast<std::uint16_t>(vortane::kTimerInput_hz / value);
}

// Notes screen changes (as ScreenWatcher does) and every divisor written to the speaker's timer
// channel, one entry per tone played, repeats included.
class PlayHost : public low_res_test::ScreenWatcher {
  public:
    void onPortWrite(pc::Ticks, std::uint16_t port, std::uint8_t value) override {
        if (port != kPitChannel2) return;
        if (!lowByte_) {
            lowByte_ = value;
            return;
        }
        divisors.push_back(static_cast<std::uint16_t>(*lowByte_ | value << 8));
        lowByte_.reset();
    }

    void onSpeaker(const pc::SpeakerEvent& event) override { speaker.push_back(event); }

    std::vector<std::uint16_t> divisors;
    std::vector<pc::SpeakerEvent> speaker;

  private:
    static constexpr std::uint16_t kPitChannel2 = 0x42;
    std::optional<std::uint8_t> lowByte_;
};

struct Playfield {
    Playfield() {
        vortane::enterLowRes(ctx);
        ctx.image.set(vortane::var::backgroundTone, kBackgroundTone);
        host.start(ctx.pc);
    }
    // The changes `draw` makes to the screen, in order.
    template <typename Draw>
    std::vector<low_res_test::ScreenWatcher::Change> changesOf(Draw draw) {
        host.start(ctx.pc);
        draw(ctx);
        host.flush(ctx.pc);
        return host.changes;
    }
    // The tones played from now on, as divisors.
    void forgetTones() { host.divisors.clear(); }
    const std::vector<std::uint16_t>& tones() const { return host.divisors; }
    std::uint8_t colourAt(std::uint16_t x, std::uint16_t y) {
        return low_res_test::colourAt(ctx, x, y);
    }

    // An audible background tone, so that the tests can tell when an effect ends on it.
    static constexpr std::uint16_t kBackgroundTone = 440;

    PlayHost host;
    vortane::Context ctx{host};
};

}  // namespace play_test
