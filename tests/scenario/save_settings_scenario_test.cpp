// vortane --save-settings run for real, into a config folder of the test's own (not the
// player's): what it writes into the settings folder, what it says and its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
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

// A symlink in place of the settings file stays one: the file it names is written, and made when
// it does not exist yet, though not the folder it names.
TEST_F(SaveSettings, ASymlinkInPlaceOfTheFileIsWrittenThrough) {
    const fs::path real = config / "real" / "v.conf";
    const fs::path lost = config / "lost" / "v.conf";
    const struct {
        const char* what;
        std::vector<std::pair<fs::path, fs::path>> links;  // each link and what it holds
        int exitStatus;
        std::string message;
    } cases[] = {
        {"to a file not yet made",
         {{settingsFile, "../real/v.conf"}},
         0,
         "vortane: settings saved in " + settingsFile.string() + "\n"},
        {"to a symlink to a file not yet made",
         {{settingsFile, "other.conf"}, {folder / "other.conf", real}},
         0,
         "vortane: settings saved in " + settingsFile.string() + "\n"},
        {"into a folder that does not exist",
         {{settingsFile, lost}},
         4,
         "vortane: cannot save the settings in " + lost.string() +
             ": its folder does not exist (the symlink " + settingsFile.string() + " names it)\n"},
    };
    for (const auto& c : cases) {
        fs::remove_all(config);
        fs::create_directories(folder);
        fs::create_directories(real.parent_path());
        for (const auto& [link, holds] : c.links) fs::create_symlink(holds, link);
        const ProgramRun run = save({"--scale", "2"});
        EXPECT_EQ(run.exitStatus, c.exitStatus) << c.what;
        EXPECT_EQ(run.standardError, c.message) << c.what;
        for (const auto& [link, holds] : c.links)
            EXPECT_EQ(fs::is_symlink(link) ? fs::read_symlink(link) : "not a symlink", holds)
                << c.what;
        EXPECT_EQ(fs::exists(real), c.exitStatus == 0) << c.what;
        if (c.exitStatus == 0) {
            EXPECT_EQ(readFile(real), "scale = 2\n") << c.what;
        }
        EXPECT_FALSE(fs::exists(lost.parent_path())) << c.what;
    }
}

}  // namespace
