/*
 * Tests the program from start to end: taking the difficulty argument, loading the data file,
 * setting up the machine, reporting run-time errors and leaving to DOS. Exits arrive as a thrown
 * pc::ProgramExit, so the tests catch it to read the code and then inspect the machine held in the
 * Context. Tests that compare interrupt vectors read them before setupEnvironment replaces them.
 * The loader tests share a fixture with a directory of their own and a host that stops a run which
 * gets past loading.
 */
#include "startup/entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "machine/console.h"
#include "machine/delay.h"
#include "machine/dos_services.h"
#include "machine/key_latch.h"
#include "machine/program_handlers.h"
#include "machine/video_modes.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "recording_host.h"
#include "runtime/random.h"
#include "startup/loader.h"
#include "startup/run_time_error.h"
#include "state/context.h"
#include "state/data_block.h"
#include "state/image_variables.h"

namespace vortane {
namespace {

namespace fs = std::filesystem;

TEST(TakeDifficulty, OnlyASingleDigitAsTheFirstArgumentCounts) {
    // Later arguments do not count: "x" before "3" gives Medium, and "3" before "1" gives
    // Original.
    const struct {
        std::vector<std::string> args;
        Difficulty difficulty;
    } cases[] = {
        {{}, Difficulty::Medium},           {{"1"}, Difficulty::Easy},
        {{"2"}, Difficulty::Medium},        {{"3"}, Difficulty::Original},
        {{"0"}, Difficulty::Medium},        {{"4"}, Difficulty::Medium},
        {{"12"}, Difficulty::Medium},       {{"x"}, Difficulty::Medium},
        {{"-1"}, Difficulty::Medium},       {{"x", "3"}, Difficulty::Medium},
        {{"3", "1"}, Difficulty::Original}, {{""}, Difficulty::Medium},
    };
    for (const auto& c : cases) {
        Context ctx;
        takeDifficulty(ctx, c.args);
        EXPECT_EQ(ctx.data.difficulty, c.difficulty) << (c.args.empty() ? "(none)" : c.args[0]);
    }
}

TEST(SetupEnvironment, HooksCalibratesAndSelectsTextMode) {
    RecordingHost host;
    Context ctx(host);
    // Read before the setup, which hooks this vector and saves the old one in the image.
    const pc::FarAddress dosDivide = getInterruptVector(ctx, interrupt::kDivideError);
    const pc::FarAddress timer = getInterruptVector(ctx, interrupt::kUserTimer);
    setupEnvironment(ctx);
    EXPECT_EQ(getInterruptVector(ctx, interrupt::kCtrlBreak), handler_address::kIgnoreBreak);
    EXPECT_EQ(getInterruptVector(ctx, interrupt::kDivideError), handler_address::kDivideError);
    // The timer vector has to be the same after the delay calibration as before it.
    EXPECT_EQ(getInterruptVector(ctx, interrupt::kUserTimer), timer);
    EXPECT_EQ(ctx.image.get(var::savedDivideVectorOffset), dosDivide.offset);
    EXPECT_EQ(ctx.image.get(var::savedDivideVectorSegment), dosDivide.segment);
    EXPECT_EQ(ctx.image.get(var::breakCheck), 1);
    EXPECT_EQ(ctx.image.get(var::pendingScanCode), 0);
    EXPECT_EQ(ctx.image.get(var::textAttr), 0x0E);
    EXPECT_EQ(ctx.image.get(var::normAttr), 0x0E);
    EXPECT_NEAR(ctx.image.get(var::delayUnit), 14298, 4);
    EXPECT_EQ(ctx.data.faultCallback, &onRealFault);
    EXPECT_EQ(ctx.data.reportError, &reportRunTimeError);
    EXPECT_FALSE(ctx.pc.speaker().sounding());
}

TEST(ExitProgram, RestoresTheDivideVectorAndKeepsTheLowByteOfTheCode) {
    Context ctx;
    const pc::FarAddress dosDivide = getInterruptVector(ctx, interrupt::kDivideError);
    setupEnvironment(ctx);
    try {
        // The low byte of 0x0100 is 0, so the exit code is 0.
        exitProgram(ctx, 0x0100);
        FAIL();
    } catch (const pc::ProgramExit& exit) {
        EXPECT_EQ(exit.code, 0);
    }
    EXPECT_EQ(getInterruptVector(ctx, interrupt::kDivideError), dosDivide);
}

TEST(SetupEnvironment, CtrlCFromTheTerminalIsIgnored) {
    Context ctx;
    setupEnvironment(ctx);
    ctx.pc.signalBreak();
    // The break is signalled first and the machine then runs on, which gives it time to take
    // effect.
    EXPECT_NO_THROW(ctx.pc.advance(1000));
}

// Ends a run that goes on past its loader after a few virtual seconds.
struct TimeLimitHost : RecordingHost {
    // Tells a run stopped by the time limit from one that ended by itself.
    static constexpr int kStopped = 124;
    pc::Ticks nextDeadline() const override { return pc::secondsToTicks(3); }
    // Leaves through the same exception as an ordinary exit, so run() needs no second path.
    void onDeadline(pc::Pc&) override { throw pc::ProgramExit{kStopped}; }
};

struct ProgramTest : ::testing::Test {
    // Includes the test's name, so that tests running side by side do not delete each other's
    // files.
    fs::path dir = fs::temp_directory_path() /
                   (std::string("vortane-entry-") +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TimeLimitHost host;
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // A file of zeros; the tests that expect it to load pass 0 as the checksum.
    void writeLegacyFile(std::size_t size) {
        std::ofstream(dir / "VORTANE.EXE", std::ios::binary) << std::string(size, '\0');
    }
    int run(Context& ctx, const std::vector<std::string>& args = {}) {
        try {
            runMain(ctx, args);
        } catch (const pc::ProgramExit& exit) {
            return exit.code;
        }
        // Reached when runMain returns without an exit; no test accepts this value.
        return -1;
    }
    pc::DosSetup setup(const std::string& programPath) { return {programPath, dir}; }
};

TEST_F(ProgramTest, WithoutTheFileThreeLinesAndExitCode1) {
    Context ctx(host, setup((dir / "vortane").string()), 0);
    EXPECT_EQ(run(ctx), 1);
    EXPECT_EQ(host.standardOutput,
              "VORTANE v2: VORTANE.EXE not found.\n"
              "It reads the game's data from the original shareware VORTANE.EXE (60416 bytes),\n"
              "which has to be in the same directory.\n");
}

TEST_F(ProgramTest, WrongChecksumIsReported) {
    // The size is right, so the refusal comes from the checksum.
    writeLegacyFile(60416);
    Context ctx(host, setup((dir / "vortane").string()), 12345);
    EXPECT_EQ(run(ctx), 1);
    EXPECT_EQ(host.standardOutput.substr(0, host.standardOutput.find('\n')),
              "VORTANE v2: this VORTANE.EXE is not the version v2 was made from.");
}

// The loader's rule on what it read, which the page also asks before it keeps a file.
TEST(BlockRefusal, TheBlockHasToBeWholeWithTheChecksumExpected) {
    const std::vector<std::uint8_t> block(DataBlock::kSize, 7);
    const std::span<const std::uint8_t> whole(block);
    const std::uint32_t sum = blockChecksum(whole.first<DataBlock::kSize>());
    // Flipping 0x10000 changes only the upper half of the sum, which a 16-bit comparison would
    // miss. The empty block is refused for its length, whatever sum is expected.
    const struct {
        std::span<const std::uint8_t> read;
        std::uint32_t expected;
        std::optional<std::string_view> refusal;
    } cases[] = {
        {whole, sum, std::nullopt},
        {whole, sum + 1, "this VORTANE.EXE is not the version v2 was made from."},
        {whole, sum ^ 0x10000, "this VORTANE.EXE is not the version v2 was made from."},
        {whole.first(DataBlock::kSize - 1), sum, "VORTANE.EXE could not be read."},
        {{}, 0, "VORTANE.EXE could not be read."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blockRefusal(c.read, c.expected), c.refusal)
            << c.read.size() << " " << c.expected;
}

TEST_F(ProgramTest, DosStylePathsFindTheFileAndTheRunGoesOn) {
    writeLegacyFile(60416);
    // The paths mix drive letters, backslashes, a parent directory and a missing extension; the
    // file is in the current directory throughout.
    for (const std::string& path :
         std::vector<std::string>{"A:vortane.exe", "vortane", "C:\\GAMES\\..\\vortane.exe",
                                  (dir / "vortane").string()}) {
        TimeLimitHost quiet;
        Context ctx(quiet, setup(path), 0);
        const int code = run(ctx);
        // Either ending shows that loading succeeded, since a refusal exits with 1.
        EXPECT_TRUE(code == 0 || code == TimeLimitHost::kStopped) << path << " " << code;
        EXPECT_EQ(quiet.standardOutput, "") << path;
        // The delay unit is set during setup, so a nonzero value shows that the run went beyond
        // the loader.
        EXPECT_NE(ctx.image.get(var::delayUnit), 0) << path;
    }
}

TEST_F(ProgramTest, TheProgramsDirectoryIsTriedFirstThenTheCurrentOne) {
    const struct {
        std::string programPath;
        std::string fileDirectory;  // under the current directory
        bool found;
    } cases[] = {
        {"GAMES\\vortane.exe", "GAMES", true},
        {"GAMES\\vortane.exe", ".", true},
        {"A:GAMES\\vortane.exe", "GAMES", true},
        {"vortane.exe", "GAMES", false},
    };
    for (const auto& c : cases) {
        // Cleared for each case, or a file left by the one before could be found instead.
        fs::remove_all(dir);
        fs::create_directories(dir / c.fileDirectory);
        std::ofstream(dir / c.fileDirectory / "VORTANE.EXE", std::ios::binary)
            << std::string(60416, '\0');
        TimeLimitHost quiet;
        Context ctx(quiet, setup(c.programPath), 0);
        bool loaded = true;
        try {
            // A failed search leaves by ProgramExit; a normal return means that the block was
            // loaded.
            loadDataBlock(ctx);
        } catch (const pc::ProgramExit&) {
            loaded = false;
        }
        EXPECT_EQ(loaded, c.found) << c.programPath << " " << c.fileDirectory;
    }
}

// Reads the top rows of the 80-column text screen. Each cell is a character byte followed by an
// attribute byte, hence the step of two. Trailing spaces are cut and each row ends in "|", so an
// empty row is a bare "|".
std::string screenText(Context& ctx, int rows) {
    std::string text;
    for (int row = 0; row < rows; ++row) {
        std::string line;
        for (int column = 0; column < 80; ++column)
            line += static_cast<char>(
                ctx.pc.cga().memoryByte(static_cast<std::uint32_t>((row * 80 + column) * 2)));
        // For a blank row the search returns npos, and adding one wraps to 0, which gives an empty
        // string.
        text += line.substr(0, line.find_last_not_of(' ') + 1) + "|";
    }
    return text;
}

TEST(RunTimeError, RandomBelowZeroReportsError04AtItsAddress) {
    Context ctx;
    setupEnvironment(ctx);
    try {
        randomBelow(ctx, 0);
        FAIL();
    } catch (const pc::ProgramExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    // The address shown is three below the recorded one: 0x10C3 becomes 10C0.
    EXPECT_EQ(screenText(ctx, 4), "|Run-time error 04, PC=10C0|Program aborted||");
}

TEST(RunTimeError, DivisionFaultGoesThroughVectorZero) {
    Context ctx;
    setupEnvironment(ctx);
    // The third argument is the address to report, again shown less three: 0x1234 becomes 1231.
    EXPECT_THROW(ctx.pc.divideSigned(1, 0, 0x1234), pc::ProgramExit);
    EXPECT_EQ(screenText(ctx, 3), "|Run-time error 04, PC=1231|Program aborted|");
}

TEST(RunTimeError, LegacyPcZeroShowsFFFDAndCodesPrintAsHex) {
    Context ctx;
    setupEnvironment(ctx);
    EXPECT_THROW(reportRunTimeError(ctx, error_code::kRealToIntegerRange), pc::ProgramExit);
    // No address was recorded, so 0 less three wraps in 16 bits to FFFD.
    EXPECT_EQ(screenText(ctx, 3), "|Run-time error 92, PC=FFFD|Program aborted|");
}

TEST(RunTimeError, RealFaultShowsTheRealOperationsAddress) {
    Context ctx;
    setupEnvironment(ctx);
    // 20904 is 0x51A8 and appears unchanged in the report, without three taken off.
    ctx.data.realPc = 20904;
    EXPECT_THROW(ctx.data.faultCallback(ctx, error_code::kRealOverflow), pc::ProgramExit);
    EXPECT_EQ(screenText(ctx, 3), "|Run-time error 01, PC=51A8|Program aborted|");
}

TEST(RunTimeError, WrittenAtTheCursorInTheCurrentColoursAndDeafToCtrlS) {
    Context ctx;
    setupEnvironment(ctx);
    // Scan codes with their delays; advancing the machine afterwards lets both keys arrive.
    ctx.pc.keyboard().queue(0, 0x1D);   // ctrl
    ctx.pc.keyboard().queue(10, 0x1F);  // s
    ctx.pc.advance(100000);
    // Without a key waiting beforehand, the last check of this test would prove nothing.
    ASSERT_TRUE(consoleKeyPressed(ctx));
    textColor(ctx, 3);
    textBackground(ctx, 1);
    // Row 6 counts from one. The report first moves to a new line, so its text is in row 6 counted
    // from zero.
    gotoXY(ctx, 11, 6);
    ctx.image.set(var::legacyPc, 0x10C3);
    EXPECT_THROW(reportRunTimeError(ctx, error_code::kDivisionFault), pc::ProgramExit);
    EXPECT_EQ(screenText(ctx, 8), "||||||Run-time error 04, PC=10C0|Program aborted|");
    // The odd byte of the cell is its attribute: background 1 in the high half, foreground 3 in
    // the low.
    EXPECT_EQ(ctx.pc.cga().memoryByte((6 * 80 + 0) * 2 + 1), 0x13);
    // Scan code 0x1F with character 0x13.
    EXPECT_EQ(ctx.pc.bios().readKey(), 0x1F13);  // the Ctrl-S is still waiting
}

TEST(RunTimeError, RaisedOnTheGameScreenIsWrittenOnARestoredTextScreenWithTheLatchRemoved) {
    Context ctx;
    setupEnvironment(ctx);
    // Has to be read before the latch takes the keyboard vector over.
    const pc::FarAddress systemKeyboard = getInterruptVector(ctx, interrupt::kKeyboard);
    enterLowRes(ctx);
    installKeyLatch(ctx);
    ctx.image.set(var::legacyPc, 0x10C3);
    EXPECT_THROW(reportRunTimeError(ctx, error_code::kDivisionFault), pc::ProgramExit);
    EXPECT_FALSE(lowResShowing(ctx));
    // CRTC register 9 holds the last scan line of a character row, so 7 means the eight-line rows
    // of text mode.
    EXPECT_EQ(ctx.pc.cga().state().crtc[9], 7);
    EXPECT_EQ(getInterruptVector(ctx, interrupt::kKeyboard), systemKeyboard);
    EXPECT_EQ(screenText(ctx, 3), "|Run-time error 04, PC=10C0|Program aborted|");
}

TEST(LeaveToDos, FromTheGameScreenPutsTheKeyboardAndTextScreenBack) {
    Context ctx;
    const pc::FarAddress systemKeyboard = getInterruptVector(ctx, interrupt::kKeyboard);
    const pc::FarAddress dosDivide = getInterruptVector(ctx, interrupt::kDivideError);
    setupEnvironment(ctx);
    // The cursor is hidden first, so that the cursor check at the end shows it was really brought
    // back.
    setCursorVisible(ctx, false);
    enterLowRes(ctx);
    installKeyLatch(ctx);
    try {
        leaveToDos(ctx);
        FAIL();
    } catch (const pc::ProgramExit& exit) {
        EXPECT_EQ(exit.code, 0);
    }
    EXPECT_EQ(getInterruptVector(ctx, interrupt::kKeyboard), systemKeyboard);
    EXPECT_EQ(getInterruptVector(ctx, interrupt::kDivideError), dosDivide);
    EXPECT_FALSE(lowResShowing(ctx));
    // Differs from the 0x0E that setup left, so leaving has set the colour itself.
    EXPECT_EQ(ctx.image.get(var::textAttr), 0x0F);
    // CRTC register 10 is the line on which the cursor starts.
    EXPECT_EQ(ctx.pc.cga().state().crtc[10], 6);
    EXPECT_FALSE(ctx.pc.speaker().sounding());
}

}  // namespace
}  // namespace vortane
