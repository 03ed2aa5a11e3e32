/*
 * Turns the machine's deadlines and keyboard vector changes into a soak run's safe points, end and
 * phase. Each deadline either ends the run or calls the callback, which can read the phase kept
 * here.
 */
#include "soak_host.h"

#include <algorithm>
#include <utility>

#include "machine/program_handlers.h"
#include "pc/exit.h"
#include "pc/interrupt_vectors.h"
#include "pc/pc.h"

namespace soak {

SoakHost::SoakHost(pc::Ticks limit, pc::Ticks interval, std::function<void(pc::Pc&)> onSafePoint)
    : limit_(limit), interval_(interval), next_(interval), onSafePoint_(std::move(onSafePoint)) {}

pc::Ticks SoakHost::nextDeadline() const {
    return std::min(limit_, next_);
}

void SoakHost::onDeadline(pc::Pc& pc) {
    // The limit is tested first, so a safe point due at the same tick is skipped. With limit 12
    // and interval 5, the callback runs at 5 and 10 and the run ends at 12.
    if (pc.now() >= limit_) throw pc::ProgramExit{kLimitCode};
    next_ += interval_;
    onSafePoint_(pc);
}

void SoakHost::onVectorChange(pc::Ticks, std::uint8_t vector, pc::FarAddress handler) {
    if (vector != pc::vector::kKeyboard) return;
    // Any handler other than the key latch counts as its removal.
    const bool installed = handler == vortane::handler_address::kKeyLatch;
    switch (phase_) {
        case Phase::startUp:
            if (installed) phase_ = Phase::menu;
            break;
        case Phase::menu:
            if (!installed) phase_ = Phase::title;
            break;
        case Phase::title:
            if (installed) phase_ = Phase::attract;
            break;
        case Phase::play:
            if (!installed) phase_ = Phase::title;
            break;
        case Phase::attract:
            if (!installed) {
                phase_ = Phase::arrival;
                ++gamesBegun_;
            }
            break;
        case Phase::arrival:
            if (installed) phase_ = Phase::play;
            break;
    }
}

}  // namespace soak
