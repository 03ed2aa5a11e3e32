// A host that skips the steps in which nothing is due sees the same run as one told of every
// step: the same events at the same moments, however the program polls, queues keys, turns
// interrupts off and on, and whatever its deadlines do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "logging_interrupts.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "state/context.h"

namespace vortane {
namespace {

struct LoggingHost : pc::Host {
    explicit LoggingHost(bool skipping) : skips(skipping) {}
    bool skips;
    pc::Ticks deadline = 50'000;
    std::vector<std::string> log;

    void note(const char* what, pc::Ticks at) { log.push_back(what + std::to_string(at)); }
    bool skipsSteps() const override { return skips; }
    pc::Ticks nextDeadline() const override { return deadline; }
    // Each deadline queues a key a little later and moves on.
    void onDeadline(pc::Pc& pc) override {
        note("deadline ", pc.now());
        pc.keyboard().queue(pc.now() + 3'000, 0x1E);
        deadline += 777'777;
    }
    void onKeyDelivered(pc::Ticks at, std::uint8_t) override { note("key ", at); }
};

// `oneStep`: each retrace wait as the one step awaitRetraceStart takes, else as its two polls.
std::vector<std::string> runPollingProgram(bool skips, bool oneStep = false) {
    LoggingHost host(skips);
    Context ctx(host);
    pc::Pc& pc = ctx.pc;
    installLoggingInterrupts(pc, [&host](const char* what, pc::Ticks at) { host.note(what, at); });
    constexpr std::uint8_t kRetrace = pc::status::kDisplayInactive;
    for (int cell = 0; cell < 60'000; ++cell) {
        if (oneStep) {
            pc.awaitRetraceStart();
        } else {
            pc.awaitStatus(kRetrace, 0);
            pc.awaitStatus(kRetrace, kRetrace);
        }
        if (cell % 7'000 == 0) pc.keyboard().queue(pc.now() + 1, 0x30);  // a key from the program
        if (cell % 9'000 == 100) pc.disableInterrupts();
        if (cell % 9'000 == 4'000) pc.keyboard().queue(pc.now() + 1, 0x2E);  // due while off
        if (cell % 9'000 == 4'100) pc.enableInterrupts();
        if (cell % 5'000 == 0) pc.advance(12'345);
        if (cell % 11'000 == 0) pc.awaitStatusChange(pc::status::kVerticalSync);
    }
    host.note("end ", pc.now());
    return host.log;
}

TEST(SettledTime, SkippingQuietStepsChangesNothingTheProgramOrHostSees) {
    const std::vector<std::string> told = runPollingProgram(false);
    EXPECT_GT(told.size(), 100u);
    EXPECT_EQ(runPollingProgram(true), told);
}

TEST(SettledTime, ARetraceWaitInOneStepIsTheTwoPollsItStandsFor) {
    const std::vector<std::string> told = runPollingProgram(false);
    EXPECT_EQ(runPollingProgram(false, true), told);
    EXPECT_EQ(runPollingProgram(true, true), told);
}

// With the vertical sync moved past the end of the frame, its bit never comes: the wait for it
// lasts until the run's end, on a host that skips steps as on one that does not.
TEST(SettledTime, AWaitForABitThatNeverComesLastsUntilTheEnd) {
    struct EndingHost : pc::Host {
        explicit EndingHost(bool skipping) : skips(skipping) {}
        bool skips;
        bool skipsSteps() const override { return skips; }
        pc::Ticks nextDeadline() const override { return 2'000'000; }
        void onDeadline(pc::Pc&) override { throw pc::ProgramExit{124}; }
    };
    for (bool skips : {false, true}) {
        EndingHost host(skips);
        Context ctx(host);
        ctx.pc.out(pc::Port::CrtcIndex, 7);  // vertical sync position, in character rows
        ctx.pc.out(pc::Port::CrtcData, 0x7F);
        EXPECT_THROW(ctx.pc.awaitStatus(pc::status::kVerticalSync, pc::status::kVerticalSync),
                     pc::ProgramExit)
            << skips;
        EXPECT_EQ(ctx.pc.now(), 2'000'000) << skips;
    }
}

// A deadline a host sets as it is told of a step (a save a key asked for in the window's wait)
// is met where that step ends, before the program goes on, as when the host knew it beforehand
// (the save's replay): the program's writes at that moment come after it in both.
TEST(SettledTime, ADeadlineSetDuringAStepIsMetWhereTheStepEnds) {
    struct StepHost : pc::Host {
        StepHost(bool skipping, pc::Ticks known) : skips(skipping), deadline(known) {}
        bool skips;
        pc::Ticks deadline;
        pc::Ticks setFrom = pc::kNever;  // the first step ending here or later sets the deadline
        std::vector<std::string> log;
        bool skipsSteps() const override { return skips; }
        pc::Ticks nextDeadline() const override { return deadline; }
        void onAdvance(pc::Pc&, pc::Ticks, pc::Ticks to) override {
            if (to < setFrom) return;
            setFrom = pc::kNever;
            deadline = to;
        }
        void onDeadline(pc::Pc& pc) override {
            log.push_back("deadline " + std::to_string(pc.now()));
            deadline = pc::kNever;
        }
    };
    auto run = [](StepHost& host) {
        Context ctx(host);
        for (int step = 0; step < 400; ++step) {
            ctx.pc.advance(1'000 + 37 * (step % 11));
            ctx.pc.out(pc::Port::PicCommand, pc::kEndOfInterrupt);
            host.log.push_back("write " + std::to_string(ctx.pc.now()));
        }
        return host.log;
    };
    for (bool skips : {false, true}) {
        StepHost live(skips, pc::kNever);
        live.setFrom = 123'456;
        const std::vector<std::string> seen = run(live);
        const auto met = std::find_if(seen.begin(), seen.end(), [](const std::string& line) {
            return line.starts_with("deadline");
        });
        ASSERT_NE(met, seen.end()) << skips;
        StepHost replay(skips, std::stoll(met->substr(9)));
        EXPECT_EQ(run(replay), seen) << skips;
    }
}

}  // namespace
}  // namespace vortane
