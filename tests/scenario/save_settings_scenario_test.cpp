// vortane --save-settings run for real, into a config folder of the test's own (not the
// player's): what it writes into the settings folder, what it says and its exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1. A count of
// 1 therefore also shows that the message was ended.
std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The members are initialised in the order they are declared, each path built from the one above
// it, so that order must stay. Nothing here creates the config folder: a test that needs it
// beforehand makes it itself, and otherwise its existence shows that a save made it.
struct SaveSettings : ::testing::Test {
    TemporaryDirectory dir;
    fs::path config = dir.path() / "config";
    fs::path folder = config / "vortane";
    fs::path settingsFile = folder / "vortane.conf";
    // Stays empty when the variable was not set, so that TearDown can tell unset from set to an
    // empty string.
    std::optional<std::string> oldConfigHome;

    void SetUp() override {
        // Copied into a string before the setenv below, which may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfigHome = old;
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    void TearDown() override {
        if (oldConfigHome)
            setenv("XDG_CONFIG_HOME", oldConfigHome->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    // Takes its arguments by value, so putting the option in front leaves the caller's list
    // unchanged.
    ProgramRun save(std::vector<std::string> args) const {
        args.insert(args.begin(), "--save-settings");
        return runProgram(VORTANE_BINARY, args, dir.path());
    }

    // Saves started all at once, each with its arguments, and run to their ends.
    std::vector<ProgramRun> saveAtOnce(const std::vector<std::vector<std::string>>& argsOfEach) {
        // Every child is forked before the first is waited for; waiting inside this loop would run
        // the saves one after another and test no overlap.
        std::vector<pid_t> started;
        for (std::size_t i = 0; i < argsOfEach.size(); ++i) {
            std::vector<std::string> words{VORTANE_BINARY, "--save-settings"};
            words.insert(words.end(), argsOfEach[i].begin(), argsOfEach[i].end());
            // argv points into the strings of words, so it is filled only once words is complete:
            // a later insertion could move the strings and leave the pointers dangling. execv
            // needs the null pointer at its end.
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            // Built before the fork, so that the child allocates nothing between fork and exec.
            const std::string errors = errorsOf(i).string();
            const pid_t child = ::fork();
            if (child == 0) {
                const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (fd >= 0) ::dup2(fd, 2);
                ::execv(argv[0], argv.data());
                ::_exit(127);
            }
            // A failed fork is kept too, as -1, so that index i still matches argsOfEach[i] and
            // its error file.
            started.push_back(child);
        }
        std::vector<ProgramRun> runs;
        for (std::size_t i = 0; i < started.size(); ++i) {
            int status = 0;
            ProgramRun run;
            // A child ended by a signal gets 128 plus the signal's number, as in a shell: signal 9
            // gives 137. A failed fork or wait leaves exitStatus as ProgramRun sets it up.
            if (started[i] > 0 && ::waitpid(started[i], &status, 0) == started[i])
                run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            // Read only after the wait, when the child has finished writing.
            run.standardError = readFile(errorsOf(i));
            runs.push_back(run);
        }
        return runs;
    }
    fs::path errorsOf(std::size_t i) const {
        return dir.path() / ("stderr-" + std::to_string(i) + ".txt");
    }
};

TEST_F(SaveSettings, NothingToSaveIsAUsageErrorAndWritesNothing) {
    // Two cases: no arguments at all, and a lone "--" with nothing after it.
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
        // A relative target is resolved from the link's own folder: "../real/v.conf" in
        // config/vortane names config/real/v.conf.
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
        // Each case starts afresh; otherwise the file made through the link in the first case
        // would already exist in the second.
        fs::remove_all(config);
        fs::create_directories(folder);
        fs::create_directories(real.parent_path());
        for (const auto& [link, holds] : c.links) fs::create_symlink(holds, link);
        const ProgramRun run = save({"--scale", "2"});
        EXPECT_EQ(run.exitStatus, c.exitStatus) << c.what;
        EXPECT_EQ(run.standardError, c.message) << c.what;
        // read_symlink returns the text a link holds without following it, so it must equal what
        // was put in. A save that renamed its new file over the link would leave a regular file
        // here.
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

// Saves at once take turns: none writes the file without the settings of another.
TEST_F(SaveSettings, SavesAtOnceKeepEachOnesSettings) {
    std::vector<std::vector<std::string>> argsOfEach;
    // Twenty saves, for the keys a to t, each binding a different key so that a lost one can be
    // named.
    for (char key = 'a'; key < 'a' + 20; ++key)
        argsOfEach.push_back({"--bind", std::string(1, key) + ":f1"});
    for (const ProgramRun& run : saveAtOnce(argsOfEach)) {
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(run.standardError, "vortane: settings saved in " + settingsFile.string() + "\n");
    }
    const std::string text = readFile(settingsFile);
    for (char key = 'a'; key < 'a' + 20; ++key)
        EXPECT_NE(text.find("bind = " + std::string(1, key) + " f1\n"), std::string::npos)
            << key << " in\n"
            << text;
    // With the twenty bindings found above, exactly 20 lines means that none is doubled and
    // nothing else was written.
    EXPECT_EQ(lineCount(text), 20u) << text;
}

// A save killed before its rename leaves its new file behind; the next save removes it, and
// nothing else.
TEST_F(SaveSettings, NewFilesLeftByKilledSavesAreRemovedByTheNext) {
    fs::create_directories(folder);
    const std::vector<std::string> left = {".vortane.conf.new-999999-0", ".vortane.conf.new-1-12"};
    // Near misses, each failing the pattern in one way: no numbers, no second number, no leading
    // dot, another file's name.
    const std::vector<std::string> others = {".vortane.conf.new-notes", ".vortane.conf.new-1-",
                                             "vortane.conf.new-1-0", ".other.conf.new-1-0"};
    for (const std::string& name : left) writeFile(folder / name, "scale = 9\n");
    for (const std::string& name : others) writeFile(folder / name, "mine\n");
    const ProgramRun run = save({"--scale", "2"});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    // The leftovers hold scale = 9, so this also shows that their content was not taken up.
    EXPECT_EQ(readFile(settingsFile), "scale = 2\n");
    for (const std::string& name : left) EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const std::string& name : others) EXPECT_EQ(readFile(folder / name), "mine\n") << name;
}

}  // namespace
