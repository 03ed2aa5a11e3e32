// A window run whose standard error is not a terminal, as from the desktop's menu, that cannot
// start: what it prints is shown in a message box too, until the player closes it; with
// VORTANE_MESSAGE_BOX=no, on standard error only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <set>

#include "legacy_file.h"
#include "program_run.h"
#include "own_user_folders.h"
#include "xvfb_display.h"

namespace {

const std::string kBoxTitle = "Vortane v2: error";

// A copy of the program without its data file, and a virtual display.
struct FailureBoxInWindow : ::testing::Test {
    XvfbDisplay display;
    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};

    void SetUp() override {
        if (!display.ok()) GTEST_SKIP() << "Xvfb is not available";
        if (display.xdotool("version") != 0) GTEST_SKIP() << "xdotool is not available";
        setenv("DISPLAY", display.name().c_str(), 1);
        useOwnUserFolders(dir.path());
    }
    // `timeout` keeps a box that never closes from holding up the test.
    ProgramRun start() const {
        return runProgram("/usr/bin/timeout", {"20", copy.program.string(), "--nosound"},
                          dir.path());
    }
};

TEST_F(FailureBoxInWindow, AMissingDataFileIsToldInABoxUntilItIsClosed) {
    unsetenv("VORTANE_MESSAGE_BOX");
    auto started = std::async(std::launch::async, [&] { return start(); });
    const auto box = display.findWindow(kBoxTitle);
    ASSERT_TRUE(box);
    const auto area = display.windowArea(*box);
    ASSERT_TRUE(area);
    // The text is drawn in it: more than the box's own colours.
    const pc::Picture shown = display.capture(*area);
    const std::set<std::uint32_t> colours(shown.dots.begin(), shown.dots.end());
    EXPECT_GE(colours.size(), 2u);
    // Its lines are broken to fit a screen.
    EXPECT_GT(area->width, 300);
    EXPECT_LT(area->width, 1000);

    // The program waits for the box; Return closes it, as its one button.
    EXPECT_EQ(started.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    ASSERT_EQ(display.xdotool("key --window " + std::to_string(*box) + " Return"), 0);
    const ProgramRun run = started.get();
    EXPECT_EQ(run.exitStatus, 1) << run.standardError;
    EXPECT_NE(run.standardOutput.find("VORTANE v2: "), std::string::npos) << run.standardOutput;
    EXPECT_NE(run.standardError.find("vortane: the data file VORTANE.EXE is looked for in"),
              std::string::npos)
        << run.standardError;
}

TEST_F(FailureBoxInWindow, WithTheBoxTurnedOffTheFailureIsOnStandardErrorOnly) {
    setenv("VORTANE_MESSAGE_BOX", "no", 1);
    const ProgramRun run = start();
    unsetenv("VORTANE_MESSAGE_BOX");
    EXPECT_EQ(run.exitStatus, 1) << run.standardError;
    EXPECT_NE(run.standardError.find("vortane: the data file"), std::string::npos);
    EXPECT_FALSE(display.findWindow(kBoxTitle, 1));
}

}  // namespace
