/*
 * Plays sessions one after another until the plan's virtual time is spent. In each, the host's
 * callback checks the invariants and then lets the monkey press keys. The session's end time, exit
 * code and game count then go into the totals.
 */
#include "soak_run.h"

#include <exception>
#include <string>

#include "machine/key_latch.h"
#include "monkey.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "soak_host.h"
#include "startup/entry.h"
#include "state/context.h"

namespace soak {

namespace {

constexpr int kRunTimeErrorExit = 1;

// Here at_s counts from the session's own start, not the run's.
struct SessionEnd {
    double at_s = 0;
    int exitCode = 0;
    int games = 0;
};

// One session on a fresh machine, for at most `seconds`; the monkey and the checker go on from
// one session to the next.
SessionEnd runSession(const RunPlan& plan, double seconds, Monkey& monkey,
                      InvariantChecker& checker, const RunLabel& label, double offset_s) {
    // The callback is built before the host and context it uses, so it reaches them through
    // pointers set before the program starts.
    vortane::Context* running = nullptr;
    SoakHost* hostOf = nullptr;
    int gamesSeen = 0;
    SoakHost host(pc::secondsToTicks(seconds), pc::secondsToTicks(kCheckInterval_s),
                  [&](pc::Pc& pc) {
                      // The checker hears of a new game before it checks that game's state.
                      if (hostOf->gamesBegun() != gamesSeen) {
                          gamesSeen = hostOf->gamesBegun();
                          checker.newGame();
                      }
                      const double at_s = offset_s + pc::ticksToSeconds(pc.now());
                      if (plan.checkInvariants)
                          checker.check(*running, hostOf->phase(), label, at_s);
                      monkey.play(pc.keyboard(), pc.now(), hostOf->phase());
                  });
    hostOf = &host;
    vortane::Context ctx(host);
    running = &ctx;
    ctx.block.fill(*plan.block);
    ctx.data.difficulty = plan.difficulty;
    ctx.data.startRound = plan.startRound;
    SessionEnd end;
    try {
        vortane::setupEnvironment(ctx);
        vortane::runProgram(ctx);
    } catch (const pc::ProgramExit& exit) {
        // Reaching the time limit also lands here, with kLimitCode, and is not counted as an
        // error.
        end.exitCode = exit.code;
    } catch (const std::exception& e) {
        checker.report(label, offset_s + pc::ticksToSeconds(ctx.pc.now()),
                       std::string("exception: ") + e.what());
        end.exitCode = -1;
    }
    end.at_s = pc::ticksToSeconds(ctx.pc.now());
    end.games = host.gamesBegun();
    return end;
}

}  // namespace

RunTotals runSoak(const RunPlan& plan, InvariantChecker& checker) {
    const RunLabel label{plan.seed, static_cast<int>(plan.difficulty), plan.startRound};
    Monkey monkey(plan.seed);
    RunTotals totals;
    while (totals.virtualSeconds < plan.seconds) {
        // If a 60 s plan's first session ends at 20 s, the next gets 40 s and offset 20, so its
        // fifth second is reported as 25.
        const SessionEnd end = runSession(plan, plan.seconds - totals.virtualSeconds, monkey,
                                          checker, label, totals.virtualSeconds);
        ++totals.sessions;
        totals.games += end.games;
        const double at_s = totals.virtualSeconds + end.at_s;
        if (end.exitCode == kRunTimeErrorExit) {
            ++totals.runTimeErrors;
            if (plan.checkInvariants) checker.report(label, at_s, "run-time error report");
        }
        // A session that ends at once would never spend the time.
        if (end.at_s <= 0 || end.exitCode == -1) {
            // An exception ends the whole run, and the totals then show the full planned time
            // although less was played.
            totals.virtualSeconds = plan.seconds;
            break;
        }
        totals.virtualSeconds = at_s;
    }
    return totals;
}

}  // namespace soak
