/*
 * Feeds frame costs and time away to a RunStats and looks for exact pieces of text in its report.
 * Each test calls start first, then adds what it measures, then asks for the report at a given
 * virtual time. Costs go in as microseconds and come out as milliseconds.
 */
#include "host/native/run_stats.h"

#include <gtest/gtest.h>

#include <string>

namespace host {
namespace {

// Searching for a part of the report leaves its other lines, such as those that depend on real
// time, free to vary.
bool has(const std::string& report, const std::string& text) {
    return report.find(text) != std::string::npos;
}

TEST(RunStats, ReportsFrameBuildAndPresentApartWithFramesPresentedAndSkipped) {
    RunStats stats;
    stats.start(0);
    // The last argument marks a frame as late; frame 1 alone has it set, hence "1 late".
    stats.addFrame(FrameCost{100, 2'000, true}, false);
    stats.addFrame(FrameCost{300, 4'000, true}, true);
    stats.addFrame(FrameCost{20, 0, false}, false);  // nothing changed: not presented
    stats.addFrame(FrameCost{40, 0, false}, false);
    // Build costs in order are 20, 40, 100 and 300: with an even count the median is the upper
    // middle one, 100, and p99 is the largest.
    const std::string report = stats.report(0);
    EXPECT_TRUE(has(report,
                    "vortane: stats: frames 4: 2 presented, 2 skipped (nothing "
                    "changed), 1 late (over a frame behind)\n"))
        << report;
    // Building counts every frame; presenting only those presented.
    EXPECT_TRUE(has(report,
                    "vortane: stats: frame build median 0.100 ms, p99 0.300 ms, "
                    "max 0.300 ms\n"))
        << report;
    EXPECT_TRUE(has(report,
                    "vortane: stats: frame present median 4.000 ms, p99 4.000 ms, "
                    "max 4.000 ms\n"))
        << report;
    // Which frames took longest, building and presenting together, by their number.
    EXPECT_TRUE(has(report,
                    "vortane: stats: longest frames #1 4.300 ms, #0 2.100 ms, #3 0.040 ms, "
                    "#2 0.020 ms\n"))
        << report;
}

TEST(RunStats, TimeAwayIsNoPartOfTheFigures) {
    RunStats stats;
    stats.start(0);
    // This is far more than the real time between start and report, so plain subtraction would
    // give a negative wall time.
    stats.addTimeAway_us(2'500'000);
    const std::string report = stats.report(0);
    EXPECT_TRUE(has(report, ", 2.500 s away left out")) << report;
    // What is left of the wall time is next to nothing, never below the report's floor.
    EXPECT_TRUE(has(report, " s virtual in 0.000 s wall")) << report;
}

TEST(RunStats, LeavesOutWhatTheBackEndDidNotGather) {
    RunStats stats;
    stats.start(0);
    const std::string report = stats.report(pc::secondsToTicks(1));
    EXPECT_TRUE(has(report, "vortane: stats: virtual/wall ")) << report;
    EXPECT_TRUE(has(report, "vortane: stats: CPU ")) << report;
    EXPECT_FALSE(has(report, "frame")) << report;
    EXPECT_FALSE(has(report, "key event")) << report;
    EXPECT_FALSE(has(report, "largest lag")) << report;
}

}  // namespace
}  // namespace host
