// The warble on the attract screen before the first game, from a headless run's trace: eight
// runs of its 32 steps, every tone the data file's base tone of the step at the scale in force,
// the border flashing the step's colour after each.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "headless_outputs.h"
#include "headless_session.h"
#include "key_scripts.h"
#include "legacy_file.h"

namespace {

using headless_outputs::TraceEvent;

constexpr int kSteps = 32;
// From the attract screen's start (step 32, scale 2, direction 1) the first step already changes
// the scale; each scale then lasts the 32 steps: same, half, same, double, and again.
constexpr int kScales[] = {-1, -2, -1, 2, -1, -2, -1, 2};
constexpr int kWalkedTones = kSteps * static_cast<int>(std::size(kScales));  // 256
constexpr int kTimerInput_hz = 1193181;

// The tables the warble reads from the data file's block (a byte's block address is its file
// offset plus 256).
struct WarbleTables {
    const std::string file = acceptedLegacyFile();
    std::uint8_t blockByte(int address) const {
        return static_cast<std::uint8_t>(file.at(static_cast<std::size_t>(address - 256)));
    }
    std::int16_t blockWord(int address) const {
        return static_cast<std::int16_t>(blockByte(address) | blockByte(address + 1) << 8);
    }
    std::int16_t baseTone(int step) const { return blockWord(11481 + 2 * blockByte(11494 + step)); }
    std::uint8_t border(int step) const { return blockByte(11526 + step); }
};

// A warble step as the trace shows it: the tone's divisor, and the border colour written after
// it (-1 when none is).
struct Step {
    int divisor = 0;
    int border = -1;
    bool operator==(const Step&) const = default;
};
void PrintTo(const Step& s, std::ostream* os) {
    *os << "divisor " << s.divisor << " border " << s.border;
}

std::vector<Step> expectedWalk(const WarbleTables& tables) {
    std::vector<Step> walk;
    for (int i = 0; i < kWalkedTones; ++i) {
        const int step = i % kSteps + 1;
        const int scale = kScales[i / kSteps];
        const int base = tables.baseTone(step);
        const int tone = scale > 0 ? (base * scale) & 0xFFFF : base / std::abs(scale);
        walk.push_back({kTimerInput_hz / tone, tables.border(step)});
    }
    return walk;
}

// Each tone of the trace (the two writes of its divisor to port 42h) with the colour-select
// write that follows it before the next tone.
std::vector<Step> stepsShown(const std::vector<TraceEvent>& trace) {
    std::vector<Step> steps;
    int lowByte = -1;
    for (const TraceEvent& e : trace) {
        if (e.what != "out") continue;
        if (e.port == 0x42 && lowByte < 0) {
            lowByte = e.value;
        } else if (e.port == 0x42) {
            steps.push_back({lowByte | e.value << 8, -1});
            lowByte = -1;
        } else if (e.port == 0x3D9 && !steps.empty() && steps.back().border < 0) {
            steps.back().border = e.value;
        }
    }
    return steps;
}

TEST(WarbleWalkScenario, AttractScreenPlaysEightRunsOfTheStepsAtTheirScalesWithTheirBorders) {
    const WarbleTables tables;
    if (tables.baseTone(1) == 0) GTEST_SKIP() << "the accepted data file has no warble tones";

    HeadlessSession session;
    const HeadlessSession::Run run = session.run(attractScript({}), {}, {}, 40);
    ASSERT_EQ(run.exitStatus, 124) << run.standardError;
    std::vector<Step> shown = stepsShown(run.trace);
    ASSERT_GE(shown.size(), static_cast<std::size_t>(kWalkedTones));
    shown.resize(kWalkedTones);
    EXPECT_EQ(shown, expectedWalk(tables));
}

}  // namespace
