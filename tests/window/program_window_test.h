#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "legacy_file.h"
#include "own_user_folders.h"
#include "program_run.h"
#include "xvfb_display.h"

// A copy of the program beside the data file, a virtual display for its window, and the
// player's own folders kept out of its runs.
struct ProgramWindowTest : ::testing::Test {
    XvfbDisplay display;
    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};

    void SetUp() override {
        if (!display.ok()) GTEST_SKIP() << "Xvfb is not available";
        writeFile(dir.path() / "VORTANE.EXE", acceptedLegacyFile());
        setenv("DISPLAY", display.name().c_str(), 1);
        useOwnUserFolders(dir.path());
    }
};
