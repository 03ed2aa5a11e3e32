// vortane --save-settings run for real, into a config folder of the test's own (not the
// player's): what it writes into the settings folder, what it says and its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

namespace fs = std::filesystem;

std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

struct SaveSettings : ::testing::Test {
    TemporaryDirectory dir;
    fs::path config = dir.path() / "config";
    fs::path folder = config / "vortane";
    fs::path settingsFile = folder / "vortane.conf";
    std::optional<std::string> oldConfigHome;

    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfigHome = old;
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    void TearDown() override {
        if (oldConfigHome)
            setenv("XDG_CONFIG_HOME", oldConfigHome->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    ProgramRun save(std::vector<std::string> args) const {
        args.insert(args.begin(), "--save-settings");
        return runProgram(VORTANE_BINARY, args, dir.path());
    }
};

TEST_F(SaveSettings, NothingToSaveIsAUsageErrorAndWritesNothing) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--"}}) {
        const ProgramRun run = save(args);
        EXPECT_EQ(run.exitStatus, 2) << testing::PrintToString(args);
        EXPECT_EQ(run.standardError.find("vortane: --save-settings has nothing to save: "), 0u)
            << run.standardError;
        EXPECT_EQ(lineCount(run.standardError), 1u) << run.standardError;
        EXPECT_FALSE(fs::exists(config));
    }
}

}  // namespace
