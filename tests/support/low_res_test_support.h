#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/low_res_screen.h"
#include "machine/video_modes.h"
#include "pc/host.h"
#include "pc/pc.h"
#include "state/context.h"

// Helpers for the tests of the 160 × 100 screen's drawing operations.
namespace low_res_test {

inline std::uint8_t colourAt(vortane::Context& ctx, std::uint16_t x, std::uint16_t y) {
    return ctx.pc.cga().memoryByte(vortane::cellOffset(x, y));
}

// How many retrace waits, made one after another on a fresh 100-row screen from `from`, end
// exactly at `to`; -1 when no number of waits does. Drawing costs time only in its waits, so an
// operation's duration gives the number of waits it made.
inline long retraceWaitsBetween(pc::Ticks from, pc::Ticks to) {
    vortane::Context reference;
    vortane::enterLowRes(reference);
    reference.pc.advance(from);
    long waits = 0;
    while (reference.pc.now() < to) {
        vortane::waitRetrace(reference);
        ++waits;
    }
    return reference.pc.now() == to ? waits : -1;
}

// A host that notes every change of video memory, in the order the changes were made: each
// access of a drawing operation is followed by a retrace wait, so at most one byte changes
// between two advances of time. flush() picks up the operation's last write.
class ScreenWatcher : public pc::Host {
  public:
    struct Change {
        std::uint16_t offset;
        std::uint8_t value;
        bool operator==(const Change&) const = default;
    };

    void start(const pc::Pc& pc) {
        seen_ = pc.cga().state().memory;
        watching_ = true;
        changes.clear();
    }
    void onAdvance(pc::Pc& pc, pc::Ticks, pc::Ticks) override { look(pc); }
    void flush(const pc::Pc& pc) { look(pc); }

    std::vector<Change> changes;

  private:
    using VideoMemory = std::array<std::uint8_t, pc::kVideoMemoryBytes>;

    void look(const pc::Pc& pc) {
        if (!watching_) return;
        const VideoMemory& now = pc.cga().state().memory;
        findChanges(now, 0, pc::kVideoMemoryBytes);
        seen_ = now;
    }
    // Halves the range down to the differing bytes, so that an unchanged screen costs one
    // comparison.
    void findChanges(const VideoMemory& now, std::size_t begin, std::size_t end) {
        if (std::memcmp(now.data() + begin, seen_.data() + begin, end - begin) == 0) return;
        if (end - begin == 1) {
            changes.push_back({static_cast<std::uint16_t>(begin), now[begin]});
            return;
        }
        const std::size_t middle = begin + (end - begin) / 2;
        findChanges(now, begin, middle);
        findChanges(now, middle, end);
    }

    VideoMemory seen_{};
    bool watching_ = false;
};

// A fresh 100-row screen whose changes are watched.
struct WatchedScreen {
    WatchedScreen() {
        vortane::enterLowRes(ctx);
        host.start(ctx.pc);
    }
    // The changes `draw` makes, in order.
    template <typename Draw>
    std::vector<ScreenWatcher::Change> changesOf(Draw draw) {
        host.start(ctx.pc);
        draw(ctx);
        host.flush(ctx.pc);
        return host.changes;
    }

    ScreenWatcher host;
    vortane::Context ctx{host};
};

}  // namespace low_res_test
