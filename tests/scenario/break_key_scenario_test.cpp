// Ctrl-Break in headless runs: typed before the notice it waits in the system's keyboard buffer
// and ends the program at the notice's first character with the user-break report; typed while a
// screen holds the keyboard latch it never reaches that buffer.
#include <gtest/gtest.h>

#include <string>

#include "headless_outputs.h"
#include "headless_session.h"
#include "key_scripts.h"

namespace {

using headless_outputs::TraceEvent;

constexpr int kCtrl = 29;
constexpr int kScrollLock = 70;  // Break with Ctrl

// Ctrl held, the break key pressed and released, from `atMs` on.
std::string ctrlBreakAt(double atMs) {
    return keyScript({{atMs, "ctrl", 30}, {atMs + 10, "scrolllock", 10}});
}

bool delivered(const std::vector<TraceEvent>& trace, int code) {
    for (const TraceEvent& e : trace)
        if (e.what == "key" && e.value == code) return true;
    return false;
}

TEST(BreakKeyScenario, CtrlBreakTypedBeforeTheNoticeIsAUserBreakAtItsFirstCharacter) {
    HeadlessSession session;
    const HeadlessSession::Run run = session.run(ctrlBreakAt(10), {}, {}, 5);
    EXPECT_EQ(run.exitStatus, 1) << run.standardError;
    EXPECT_TRUE(delivered(run.trace, kCtrl));
    EXPECT_TRUE(delivered(run.trace, kScrollLock));
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back().what, "exit");
    ASSERT_GE(run.atExit.chars.size(), 4u) << run.atExit.state;
    EXPECT_EQ(run.atExit.chars[1], std::string(21, ' ') + "─^C" + std::string(56, ' '));
    EXPECT_EQ(run.atExit.chars[2], "User Break, PC=E47B" + std::string(61, ' '));
    EXPECT_EQ(run.atExit.chars[3], "Program aborted" + std::string(65, ' '));
    EXPECT_EQ(run.standardOutput, "");
}

// In the menu the latch takes every byte: the break never reaches the buffer, so the difficulty
// line that D writes afterwards goes out whole and Esc leaves as usual.
TEST(BreakKeyScenario, CtrlBreakInTheMenuNeverReachesTheBreakCheck) {
    HeadlessSession session;
    const std::string script = keyScript(
        {{300, "space"}, {700, "ctrl", 30}, {710, "scrolllock", 10}, {900, "d"}, {1200, "esc"}});
    const HeadlessSession::Run run = session.run(script, {1100}, {}, 5);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    ASSERT_EQ(run.dumps.size(), 1u);
    bool nextDifficultyShown = false;
    for (const std::string& row : run.dumps[0].chars)
        nextDifficultyShown |= row.find("Difficulty: Original") != std::string::npos;
    EXPECT_TRUE(nextDifficultyShown);
    EXPECT_TRUE(delivered(run.trace, kScrollLock));
    for (const std::string& row : run.atExit.chars)
        EXPECT_EQ(row.find("User Break"), std::string::npos) << row;
}

}  // namespace
