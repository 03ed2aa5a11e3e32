// Output files under failure: a full disk, a device or symlink as the path, signals that end the
// run, requests whose time never comes, and one file named for two outputs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "file_size_limit.h"
#include "key_scripts.h"
#include "legacy_file.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

std::uint32_t le32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b.at(at + i));
    return v;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A record's key events, without its game and its state checks.
std::vector<std::string> events(const std::string& record) {
    std::vector<std::string> out = lines(record);
    std::erase_if(out, [](const std::string& line) {
        return line.starts_with("args ") || line.starts_with("version ") ||
               line.starts_with("data ") || line.find(" check ") != std::string::npos ||
               line.find(" end ") != std::string::npos;
    });
    return out;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The program started in the background, to be sent signals.
class Started {
  public:
    Started(const fs::path& program, std::vector<std::string> args, const fs::path& dir)
        : errPath_(dir / "stderr.txt") {
        pid_ = ::fork();
        if (pid_ == 0) {
            std::FILE* err = std::fopen(errPath_.c_str(), "w");
            ::dup2(::fileno(err), 2);
            std::FILE* out = std::fopen((dir / "stdout.txt").c_str(), "w");
            ::dup2(::fileno(out), 1);
            if (::chdir(dir.c_str()) != 0) ::_exit(126);
            args.insert(args.begin(), program.string());
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
    }
    ~Started() {
        if (pid_ > 0 && !done_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    void signal(int number) const { ::kill(pid_, number); }
    bool running() {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
        done_ = true;
        status_ = status;
        return false;
    }
    // The exit status, as a shell gives it (128 + n for a signal that killed it); a program that
    // has not ended within half a minute is killed.
    int wait() {
        for (int i = 0; i < 300 && running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done_) {
            ADD_FAILURE() << "the program did not end";
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status_, 0);
            done_ = true;
        }
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
    }
    std::string standardError() const { return readFile(errPath_); }

  private:
    fs::path errPath_;
    pid_t pid_ = -1;
    bool done_ = false;
    int status_ = 0;
};

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Waits (at most half a minute) until the record holds `count` events: the run is then well
// under way, however loaded the machine.
bool recorded(const fs::path& record, std::size_t count) {
    for (int i = 0; i < 300; ++i) {
        if (events(readFile(record)).size() >= count) return true;
        pause(0.1);
    }
    return false;
}

struct OutputsScenario : ::testing::Test {
    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};
    void SetUp() override {
        writeFile(dir.path() / "VORTANE.EXE", acceptedLegacyFile());
        writeFile(at("attract.keys"), attractScript({}));
    }
    ProgramRun run(std::vector<std::string> args) {
        return runProgram(copy.program, args, dir.path());
    }
    std::string at(const std::string& name) const { return (dir.path() / name).string(); }
    // A long run through the attract screen: its four key events are delivered by 1.2 s.
    std::vector<std::string> longRun() const {
        return {"--headless", "--until", "100000",    "--keys",   at("attract.keys"), "--wav",
                at("s.wav"),  "--trace", at("t.txt"), "--record", at("r.keys")};
    }
};

TEST_F(OutputsScenario, AFullDiskIsToldForEachOutputAndInTheExitStatus) {
    const struct {
        std::vector<std::string> args;
        std::string told;
        rlim_t limit;
    } kCases[] = {
        {{"--trace", at("t.txt")}, "trace file " + at("t.txt") + ": cannot write", 20000},
        {{"--wav", at("s.wav")}, "sound file " + at("s.wav") + ": cannot write", 20000},
        {{"--record", at("r.keys")}, "key record " + at("r.keys") + ": cannot write", 400},
        {{"--dump", "exit:" + at("d.txt")}, "dump file " + at("d.txt") + ": cannot write", 400},
        {{"--screenshot", "2:" + at("p.png")},
         "picture file " + at("p.png") + ": cannot write",
         400},
    };
    // Enough key events for a record longer than its limit; the limits leave room for the
    // program's own messages on standard error.
    std::vector<KeyPress> presses;
    for (int i = 0; i < 20; ++i) presses.push_back({2000.0 + 40 * i, "lshift", 20});
    writeFile(at("many.keys"), attractScript(presses));
    for (const auto& c : kCases) {
        std::vector<std::string> args{"--headless", "--until", "3", "--keys", at("many.keys")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProgramRun r;
        {
            const FileSizeLimit full(c.limit);
            r = run(args);
        }
        EXPECT_EQ(r.exitStatus, 4) << c.told;
        EXPECT_EQ(count(r.standardError, c.told), 1u) << r.standardError;
        EXPECT_EQ(lines(r.standardError).size(), 1u) << r.standardError;
    }
    // The sound that was written is a valid WAV file of what it holds.
    const std::string wav = readFile(at("s.wav"));
    ASSERT_EQ(wav.size(), 20000u);
    EXPECT_EQ(le32(wav, 40), wav.size() - 44);
}

TEST_F(OutputsScenario, AFileSizeLimitIsToldAsAFullDiskIs) {
    // The shell's limit, with the signal it sends at its default, which would end the run.
    const ProgramRun r = runProgram("/bin/sh",
                                    {"-c", "ulimit -f 20; exec '" + copy.program.string() +
                                               "' --headless --until 3 --wav s.wav"},
                                    dir.path());
    EXPECT_EQ(r.exitStatus, 4);
    EXPECT_NE(r.standardError.find("sound file s.wav: cannot write"), std::string::npos)
        << r.standardError;
    const std::string wav = readFile(at("s.wav"));
    ASSERT_GE(wav.size(), 20u * 512);  // the shell counts blocks of 512 bytes or more
    EXPECT_EQ(le32(wav, 40), wav.size() - 44);
}

TEST_F(OutputsScenario, AScreenshotThatFailsLeavesItsSymlinkAndDevice) {
    writeFile(at("target.png"), "old");
    fs::create_symlink(at("target.png"), at("link.png"));
    if (fs::exists("/dev/full")) fs::create_symlink("/dev/full", at("device.png"));
    for (const std::string name : {"link.png", "device.png"}) {
        if (!fs::exists(fs::symlink_status(at(name)))) continue;
        ProgramRun r;
        {
            const FileSizeLimit full(1000);
            r = run({"--headless", "--until", "0.5", "--screenshot", "exit:" + at(name)});
        }
        EXPECT_EQ(r.exitStatus, 4) << name;
        EXPECT_NE(r.standardError.find("picture file " + at(name)), std::string::npos)
            << r.standardError;
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(at(name)))) << name;
    }
    EXPECT_TRUE(fs::is_regular_file(at("target.png")));
}

TEST_F(OutputsScenario, HelpAndVersionThatCannotBePrintedFail) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    for (const char* option : {"--help", "--version"}) {
        const ProgramRun r = runProgram(
            "/bin/sh", {"-c", "exec '" + copy.program.string() + "' " + option + " >/dev/full"},
            dir.path());
        EXPECT_EQ(r.exitStatus, 4) << option;
        EXPECT_NE(r.standardError.find("standard output"), std::string::npos) << r.standardError;
    }
}

TEST_F(OutputsScenario, RequestsWhoseTimeNeverComesMakeNoFileAndAreNamed) {
    const ProgramRun r = run({"--headless", "--until", "1", "--dump", "5:" + at("late.txt"),
                              "--screenshot", "7.5:" + at("late.png"), "--dump",
                              "0.5:" + at("early.txt"), "--dump", "exit:" + at("end.txt")});
    EXPECT_EQ(r.exitStatus, 124);
    EXPECT_FALSE(fs::exists(at("late.txt")));
    EXPECT_FALSE(fs::exists(at("late.png")));
    EXPECT_TRUE(fs::exists(at("early.txt")));
    EXPECT_TRUE(fs::exists(at("end.txt")));
    EXPECT_NE(r.standardError.find("--dump 5:" + at("late.txt") + ": not written"),
              std::string::npos)
        << r.standardError;
    EXPECT_NE(r.standardError.find("--screenshot 7.5:" + at("late.png") + ": not written"),
              std::string::npos)
        << r.standardError;
    EXPECT_EQ(lines(r.standardError).size(), 2u) << r.standardError;
}

TEST_F(OutputsScenario, OneFileForTwoOutputsIsRefusedBeforeTheRun) {
    const ProgramRun r = run({"--headless", "--trace", at("same"), "--wav", at("same")});
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_NE(r.standardError.find("--trace and --wav"), std::string::npos) << r.standardError;
    EXPECT_FALSE(fs::exists(at("same")));
}

// A trace on a pipe whose reader stops early fails as that output's write, told and in the exit
// status; the run goes on to its end and every other output is finished.
TEST_F(OutputsScenario, ABrokenPipeIsAFailedOutputAndTheOthersAreFinished) {
    std::vector<std::string> args = {
        "-c",
        "\"$0\" \"$@\" | head -c 1000 >/dev/null; exit ${PIPESTATUS[0]}",
        copy.program.string(),
        "--headless",
        "--until",
        "3",
        "--keys",
        at("attract.keys"),
        "--trace",
        "/dev/stdout",
        "--wav",
        at("s.wav"),
        "--record",
        at("r.keys"),
        "--dump",
        "exit:" + at("d.txt")};
    const ProgramRun r = runProgram("/bin/bash", args, dir.path());
    EXPECT_EQ(r.exitStatus, 4) << r.standardError;
    EXPECT_NE(r.standardError.find("trace file /dev/stdout: cannot write"), std::string::npos)
        << r.standardError;
    const std::string wav = readFile(at("s.wav"));
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(le32(wav, 40), wav.size() - 44);
    EXPECT_TRUE(readFile(at("d.txt")).starts_with("time 3.000000\n"));
    EXPECT_TRUE(lines(readFile(at("r.keys"))).back().ends_with(" end limit"));
}

// A replay that runs towards its recording's end and is stopped on the way ends as a stop does,
// not as a replay that differs.
TEST_F(OutputsScenario, AStoppedReplayEndsAsAStop) {
    const ProgramRun base = run(
        {"--headless", "--until", "2", "--keys", at("attract.keys"), "--record", at("base.rec")});
    ASSERT_EQ(base.exitStatus, 124) << base.standardError;
    std::vector<std::string> record = lines(readFile(at("base.rec")));
    ASSERT_TRUE(record.back().ends_with(" end limit"));
    record.back() = "100000000 end limit";
    std::string text;
    for (const std::string& line : record) text += line + "\n";
    writeFile(at("far.rec"), text);
    Started program(copy.program, {"--headless", "--keys", at("far.rec"), "--record", at("r.keys")},
                    dir.path());
    ASSERT_TRUE(recorded(at("r.keys"), 4));
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 128 + SIGTERM);
    EXPECT_EQ(program.standardError(), "");
}

TEST_F(OutputsScenario, SigtermAndSighupFinishEveryOutput) {
    for (const int number : {SIGTERM, SIGHUP}) {
        fs::remove(at("r.keys"));
        Started program(copy.program, longRun(), dir.path());
        ASSERT_TRUE(recorded(at("r.keys"), 4));
        ASSERT_TRUE(program.running());
        program.signal(number);
        EXPECT_EQ(program.wait(), 128 + number);
        EXPECT_EQ(program.standardError(), "");
        const std::string wav = readFile(at("s.wav"));
        ASSERT_GT(wav.size(), 44u + 48000u * 2) << "at least a second of sound";
        EXPECT_EQ(le32(wav, 4), wav.size() - 8);
        EXPECT_EQ(le32(wav, 40), wav.size() - 44);
        const std::string trace = readFile(at("t.txt"));
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.back(), '\n');
        EXPECT_NE(lines(trace).back().find(" exit " + std::to_string(128 + number)),
                  std::string::npos)
            << lines(trace).back();
        EXPECT_EQ(events(readFile(at("r.keys"))).size(), 4u);
    }
}

TEST_F(OutputsScenario, AKilledRunLeavesARecordOfEveryDeliveredEvent) {
    Started program(copy.program, longRun(), dir.path());
    ASSERT_TRUE(recorded(at("r.keys"), 4));
    ASSERT_TRUE(program.running());
    program.signal(SIGKILL);
    EXPECT_EQ(program.wait(), 128 + SIGKILL);
    const std::string record = readFile(at("r.keys"));
    EXPECT_EQ(events(record).size(), 4u) << record;
    // It replays, its state checks agreeing: the same events again, at the same moments.
    const ProgramRun replay =
        run({"--headless", "--until", "2", "--keys", at("r.keys"), "--record", at("again.keys")});
    EXPECT_EQ(replay.exitStatus, 124) << replay.standardError;
    EXPECT_EQ(events(readFile(at("again.keys"))), events(record));
}

TEST_F(OutputsScenario, ASecondInterruptWithinTwoSecondsEndsTheRun) {
    Started program(copy.program, longRun(), dir.path());
    ASSERT_TRUE(recorded(at("r.keys"), 4));
    program.signal(SIGINT);  // the PC's Ctrl-Break, which the game ignores
    pause(2.5);
    ASSERT_TRUE(program.running());
    program.signal(SIGINT);
    pause(0.2);
    program.signal(SIGINT);
    EXPECT_EQ(program.wait(), 128 + SIGINT);
    const std::string wav = readFile(at("s.wav"));
    EXPECT_EQ(le32(wav, 40), wav.size() - 44);
    // Each lone interrupt says in one line how to quit (standard error is not a terminal here, so
    // no line break comes first); the one that ends the run says nothing.
    const std::string note =
        "vortane: Ctrl+C is the PC's Ctrl-Break, which the game ignores; a second Ctrl+C within "
        "two seconds quits\n";
    EXPECT_EQ(program.standardError(), note + note);
}

TEST_F(OutputsScenario, HeadlessOutputsAreRefusedForTheWindow) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--trace", "t.txt"},
                                                 {"--wav", "s.wav"},
                                                 {"--dump", "1:d.txt"},
                                                 {"--screenshot", "exit:p.png"}}) {
        const ProgramRun r = run(args);
        EXPECT_EQ(r.exitStatus, 2) << args[0];
        EXPECT_NE(r.standardError.find("are for headless runs: add --headless"), std::string::npos)
            << r.standardError;
        EXPECT_FALSE(fs::exists(at(args[1].substr(args[1].find(':') + 1))));
    }
}

}  // namespace
