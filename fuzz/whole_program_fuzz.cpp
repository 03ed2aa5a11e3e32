// The whole program, from its environment to its game rounds, on any data block and any keys,
// for a few virtual seconds. The block is filled from the input directly, so no checksum stands
// in the way.
//
// The input: the block's 4844 bytes (a short input leaves the rest zero), then a control part:
//   round byte       the session's start round, 1..42
//   difficulty byte  Easy, Medium or Original
//   flags byte       bit 0: no Enter at the notice and in the menu before the fuzzed keys
//   (gap, code)...   key bytes: each `gap` × 10 ms after the one before, any byte, so make
//                    and break codes, prefixes and nonsense alike
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "pc/exit.h"
#include "pc/host.h"
#include "pc/pc.h"
#include "startup/entry.h"
#include "state/context.h"

namespace {

constexpr double kRun_s = 4;
constexpr std::uint8_t kEnter = 28;
constexpr std::uint8_t kRelease = 0x80;
constexpr double kKeyGap_s = 0.01;

// Ends the run at its virtual time limit, as a headless run does.
struct TimeLimitHost : pc::Host {
    pc::Ticks limit = pc::secondsToTicks(kRun_s);
    pc::Ticks nextDeadline() const override { return limit; }
    void onDeadline(pc::Pc&) override { throw pc::ProgramExit{124}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, vortane::DataBlock::kSize> block{};
    const std::size_t blockBytes = std::min(size, block.size());
    std::copy_n(data, blockBytes, block.begin());
    const std::uint8_t* control = data + blockBytes;
    const std::size_t controlSize = size - blockBytes;
    auto controlByte = [&](std::size_t i) -> std::uint8_t {
        return i < controlSize ? control[i] : 0;
    };

    TimeLimitHost host;
    vortane::Context ctx(host);
    ctx.block.fill(block);
    ctx.data.startRound = static_cast<std::uint8_t>(controlByte(0) % 42 + 1);
    ctx.data.difficulty = static_cast<vortane::Difficulty>(controlByte(1) % 3 + 1);

    double at_s = 0;
    if ((controlByte(2) & 1) == 0) {
        // Enter at the notice and in the menu start a game.
        for (double press_s : {0.3, 0.6}) {
            ctx.pc.keyboard().queue(pc::secondsToTicks(press_s), kEnter);
            ctx.pc.keyboard().queue(pc::secondsToTicks(press_s + 0.05), kEnter | kRelease);
        }
        at_s = 0.7;
    }
    for (std::size_t i = 3; i + 1 < controlSize && at_s < kRun_s; i += 2) {
        at_s += control[i] * kKeyGap_s;
        ctx.pc.keyboard().queue(pc::secondsToTicks(at_s), control[i + 1]);
    }

    try {
        vortane::setupEnvironment(ctx);
        vortane::runProgram(ctx);
    } catch (const pc::ProgramExit&) {
    }
    return 0;
}
