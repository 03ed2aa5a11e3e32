/*
 * Checks the text form of a window's place and the file that keeps it. Formatting and parsing are
 * tested on strings alone: a place must survive both, and a text with a missing or bad line gives
 * none as a whole. The last test goes through the real file, with XDG_STATE_HOME set to a folder
 * named after the process so that parallel runs do not meet.
 */
#include "host/desktop/window_state_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "host/desktop/user_folders.h"

namespace host {
namespace {

namespace fs = std::filesystem;

TEST(WindowStateFile, APlaceReadsBackAsItWasWritten) {
    for (const WindowPlace& place :
         {WindowPlace{{151, 140, 900, 700}, false}, WindowPlace{{-1920, 0, 704, 528}, true}}) {
        const std::string text = formatWindowState(place);
        EXPECT_EQ(parseWindowState(text), place) << text;
    }
    EXPECT_EQ(formatWindowState({{1, 2, 3, 4}, true}),
              "# The window as it was when Vortane last closed; rewritten each time it closes.\n"
              "x = 1\ny = 2\nwidth = 3\nheight = 4\nfullscreen = yes\n");
}

TEST(WindowStateFile, AFileMissingALineOrOutOfRangeIsNone) {
    const std::string full = "x = 5\ny = 6\nwidth = 700\nheight = 500\nfullscreen = no\n";
    // Unknown and blank lines are passed over, so they do not spoil a full set.
    EXPECT_EQ(parseWindowState("colour = red\n" + full + "\n\n"),
              (WindowPlace{{5, 6, 700, 500}, false}));
    // After the empty text, each one differs from the full set in a single line, so each refusal
    // has one cause.
    for (const char* text : {
             "",
             "x = 5\ny = 6\nwidth = 700\nheight = 500\n",
             "x = 5\ny = 6\nwidth = 0\nheight = 500\nfullscreen = no\n",
             "x = 5\ny = 6\nwidth = 40000\nheight = 500\nfullscreen = no\n",
             "x = 5000000\ny = 6\nwidth = 700\nheight = 500\nfullscreen = no\n",
             "x = 5px\ny = 6\nwidth = 700\nheight = 500\nfullscreen = no\n",
             "x = 5\ny = 6\nwidth = 700\nheight = 500\nfullscreen = maybe\n",
         }) {
        EXPECT_EQ(parseWindowState(text), std::nullopt) << text;
    }
}

TEST(WindowStateFile, IsWrittenInTheStateFolderAndReadBack) {
    const fs::path dir = fs::temp_directory_path() / ("vortane-state-" + std::to_string(getpid()));
    fs::remove_all(dir);
    setenv("XDG_STATE_HOME", dir.c_str(), 1);
    EXPECT_EQ(stateFolder(), dir);
    EXPECT_EQ(windowStatePath(), dir / "vortane" / "window.state");
    EXPECT_EQ(readWindowState(), std::nullopt);
    const WindowPlace place{{10, 20, 800, 600}, true};
    // Here nullopt means that no error came back. The folders do not exist yet, so the write has
    // to make them too.
    EXPECT_EQ(writeWindowState(place), std::nullopt);
    EXPECT_EQ(readWindowState(), place);
    // A relative XDG_STATE_HOME is no folder of the convention's: the home's is taken.
    setenv("XDG_STATE_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    // Skipped where HOME is unset or relative, as it may be under a build runner.
    if (home && *home == '/') {
        EXPECT_EQ(stateFolder(), fs::path(home) / ".local" / "state");
    }
    unsetenv("XDG_STATE_HOME");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace host
