// Games as the player meets them from the attract screen, from headless runs: the first screen
// of a game, Esc in play, a second game, and practice starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <sstream>

#include "frontend/status_icons.h"
#include "graphics/icons.h"
#include "graphics/low_res_screen.h"
#include "headless_outputs.h"
#include "legacy_file.h"
#include "machine/video_modes.h"
#include "program_run.h"
#include "state/context.h"

namespace {

namespace fs = std::filesystem;
using headless_outputs::LowResDump;
using headless_outputs::TraceEvent;

constexpr double kHeldMs = 150;
// Space at the notice, Enter in the menu: the attract screen is painted by about 1.9 s.
constexpr double kAttractMs = 1950;
// F1 on the attract screen starts a game when it is released; the ship has arrived well
// within two seconds.
constexpr double kGameKeyMs = 2000;
constexpr double kArrivedMs = 4500;

struct Press {
    double atMs;
    std::string key;
};
std::string scriptWith(std::vector<Press> presses) {
    presses.insert(presses.begin(), {{300, "space"}, {1000, "enter"}});
    std::ostringstream script;
    for (const Press& p : presses)
        script << p.atMs << " down " << p.key << '\n'
               << p.atMs + kHeldMs << " up " << p.key << '\n';
    return script.str();
}

struct GameScenario : ::testing::Test {
    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};
    void SetUp() override { writeFile(dir.path() / "VORTANE.EXE", acceptedLegacyFile()); }

    struct Run {
        int exitStatus;
        std::vector<TraceEvent> trace;
        std::vector<LowResDump> dumps;
    };
    Run run(const std::string& script, const std::vector<double>& dumpTimesMs,
            std::vector<std::string> options = {}) {
        writeFile(dir.path() / "keys.txt", script);
        std::vector<std::string> args{"--headless",
                                      "--until",
                                      "40",
                                      "--keys",
                                      (dir.path() / "keys.txt").string(),
                                      "--trace",
                                      (dir.path() / "trace.txt").string()};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<fs::path> files;
        for (double t : dumpTimesMs) {
            files.push_back(dir.path() / ("dump" + std::to_string(files.size()) + ".txt"));
            args.insert(args.end(),
                        {"--dump", std::to_string(t / 1000) + ":" + files.back().string()});
        }
        const ProgramRun r = runProgram(copy.program, args, dir.path());
        EXPECT_EQ(r.standardError, "");
        Run result{
            r.exitStatus, headless_outputs::parseTrace(readFile(dir.path() / "trace.txt")), {}};
        for (const fs::path& file : files)
            result.dumps.push_back(headless_outputs::parseDump(readFile(file)));
        return result;
    }
};

// A 100-row screen with the status band in red and the status icons built from the data file.
void statusBand(vortane::Context& ctx) {
    const std::string file = acceptedLegacyFile();
    const auto* bytes =
        reinterpret_cast<const std::uint8_t*>(file.data()) + vortane::DataBlock::kFileOffset;
    ctx.block.fill(
        std::span<const std::uint8_t, vortane::DataBlock::kSize>(bytes, vortane::DataBlock::kSize));
    vortane::enterLowRes(ctx);
    vortane::buildStatusIcons(ctx);
    for (std::uint16_t y = 0; y < 6; ++y) vortane::fillCellRow(ctx, 0, 79, y, 0x44);
}

// The status line a game starts with on Medium: score 000000, one phasor charge, three reserve
// ships (of four, one being the ship in play), round 01; drawn here from the data file's own
// status icons onto the red band.
std::vector<std::string> expectedStatusRows() {
    vortane::Context ctx;
    statusBand(ctx);
    auto item = [&](std::uint16_t x, std::uint16_t k) {
        vortane::xorIcon(ctx, x, 0, vortane::statusIcon(ctx.image, k));
    };
    for (int x : {2, 5, 8, 11, 14, 17}) item(static_cast<std::uint16_t>(x), 0);
    item(22, vortane::status_icon::kPhasorCharge);
    for (std::uint16_t n = 1; n <= 3; ++n) {
        item(static_cast<std::uint16_t>(70 - 4 * n), vortane::status_icon::kShipLeft);
        item(static_cast<std::uint16_t>(72 - 4 * n), vortane::status_icon::kShipRight);
    }
    item(73, 0);
    item(76, 1);
    // Read back through a dump's format: two hex digits a cell.
    std::vector<std::string> rows;
    for (std::uint16_t y = 0; y < 6; ++y) {
        std::string row;
        for (std::uint16_t x = 0; x < 80; ++x) {
            static const char* hex = "0123456789ABCDEF";
            const std::uint8_t c = vortane::readCell(ctx, x, y);
            row += hex[c >> 4];
            row += hex[c & 15];
        }
        rows.push_back(row);
    }
    return rows;
}

void expectGameStartScreen(const LowResDump& shown) {
    // The ship, assembled from its six pieces at (38, 92), and nothing else near it.
    EXPECT_EQ(shown.colour(38, 92), 0xBB);
    EXPECT_EQ(shown.colour(37, 93), 0xAB);
    EXPECT_EQ(shown.colour(38, 93), 0xFF);
    EXPECT_EQ(shown.colour(39, 93), 0xBA);
    EXPECT_EQ(shown.colour(37, 94), 0xBF);
    EXPECT_EQ(shown.colour(39, 94), 0xFB);
    for (auto [x, y] : {std::pair{37, 92}, {39, 92}, {38, 94}, {38, 91}, {38, 95}})
        EXPECT_EQ(shown.colour(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)), 0)
            << x << ',' << y;
    // The status line, and the walls around the playfield.
    const std::vector<std::string> status = expectedStatusRows();
    for (std::uint16_t y = 0; y < 6; ++y) EXPECT_EQ(shown.attrs.at(y), status[y]) << "row " << y;
    EXPECT_EQ(shown.attrs.at(6), std::string(160, '1'));
    EXPECT_EQ(shown.attrs.at(99), std::string(160, '1'));
    for (std::uint16_t y = 7; y < 99; ++y) {
        EXPECT_EQ(shown.colour(0, y), 0x10) << y;
        EXPECT_EQ(shown.colour(79, y), 0x01) << y;
    }
}

TEST_F(GameScenario, AGameStartsWithTheShipAssembledAndTheStatusLineAtZeroAndRoundOne) {
    const Run r = run(scriptWith({{kGameKeyMs, "f1"}}), {kArrivedMs});
    ASSERT_EQ(r.exitStatus, 124);
    const LowResDump& shown = r.dumps[0];
    ASSERT_EQ(
        shown.state.rfind("crtc rows 100 cols 80 scanlines 2\ndisplay on blink off border 4", 0),
        0u)
        << shown.state;
    expectGameStartScreen(shown);
}

// The first `out` events from the moment `fromUs`, as (port, value), with their times.
std::vector<TraceEvent> outsFrom(const std::vector<TraceEvent>& trace, long fromUs,
                                 std::size_t count) {
    std::vector<TraceEvent> outs;
    for (const TraceEvent& e : trace)
        if (e.what == "out" && e.us >= fromUs && outs.size() < count &&
            (e.port == 0x3D8 || e.port == 0x3D9))
            outs.push_back(e);
    return outs;
}

TEST_F(GameScenario, EscInPlayEndsTheGameAndASecondGameRestoresThePlayfieldInOneCopy) {
    constexpr double kEscMs = 6000;
    constexpr double kSecondGameMs = 8000;
    constexpr double kSecondArrivedMs = kSecondGameMs + kArrivedMs - kGameKeyMs;
    constexpr double kLeaveMs = 12000;
    const Run r = run(scriptWith({{kGameKeyMs, "f1"},
                                  {kEscMs, "esc"},
                                  {kSecondGameMs, "f1"},
                                  {kSecondGameMs + 2500, "esc"},
                                  {kLeaveMs, "esc"}}),
                      {kAttractMs, kEscMs + 1000, kSecondArrivedMs});
    // Esc on the attract screen after the second game leaves the program.
    ASSERT_EQ(r.exitStatus, 0);

    // After Esc in play the attract picture is back (the band of the scrolling banner, rows 85 on,
    // is left out), with the finished game's score band on top.
    const LowResDump& before = r.dumps[0];
    const LowResDump& after = r.dumps[1];
    for (std::uint16_t y = 6; y < 85; ++y) EXPECT_EQ(after.attrs.at(y), before.attrs.at(y)) << y;
    EXPECT_EQ(after.colour(30, 3), 0x44);

    // The first game builds the playfield on a cleared screen, then saves it; the second game
    // only switches the display off, copies the saved playfield in and switches it on again, all
    // at one moment.
    auto gameStart = [&](double keyMs) {
        for (const TraceEvent& e : r.trace)
            if (e.what == "key" && e.value == 59 + 128 && static_cast<double>(e.us) >= keyMs * 1000)
                return e.us;
        return -1L;
    };
    const auto borderAt = [&](long fromUs) {
        for (const TraceEvent& e : r.trace)
            if (e.what == "out" && e.us >= fromUs && e.port == 0x3D9 && e.value == 4) return e.us;
        return -1L;
    };
    const long first = borderAt(gameStart(kGameKeyMs));
    const long second = borderAt(gameStart(kSecondGameMs));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    const std::vector<TraceEvent> firstOuts = outsFrom(r.trace, first, 5);
    ASSERT_EQ(firstOuts.size(), 5u);
    EXPECT_GT(firstOuts[3].us, firstOuts[2].us);  // the cells are drawn between clear and copy
    const std::vector<TraceEvent> secondOuts = outsFrom(r.trace, second, 3);
    ASSERT_EQ(secondOuts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::pair<int, int> expected[] = {{0x3D9, 4}, {0x3D8, 1}, {0x3D8, 9}};
        EXPECT_EQ(std::pair(secondOuts[i].port, secondOuts[i].value), expected[i]) << i;
        EXPECT_EQ(secondOuts[i].us, second) << i;
    }
    expectGameStartScreen(r.dumps[2]);
}

// The round number the status line shows: the digit icons at (73, 0) and (76, 0), each two
// cells by five rows, matched against the ten digits; '?' where none matches.
std::string roundShown(const LowResDump& dump) {
    static const std::vector<std::vector<std::uint8_t>> digits = [] {
        std::vector<std::vector<std::uint8_t>> cells;
        for (std::uint16_t d = 0; d < 10; ++d) {
            vortane::Context ctx;
            statusBand(ctx);
            vortane::xorIcon(ctx, 0, 0, vortane::statusIcon(ctx.image, d));
            std::vector<std::uint8_t> icon;
            for (std::uint16_t y = 0; y < 5; ++y)
                for (std::uint16_t x = 0; x < 2; ++x) icon.push_back(vortane::readCell(ctx, x, y));
            cells.push_back(icon);
        }
        return cells;
    }();
    std::string shown;
    for (std::uint16_t at : {std::uint16_t{73}, std::uint16_t{76}}) {
        std::vector<std::uint8_t> icon;
        for (std::uint16_t y = 0; y < 5; ++y)
            for (std::uint16_t x = 0; x < 2; ++x)
                icon.push_back(dump.colour(static_cast<std::uint16_t>(at + x), y));
        const auto found = std::find(digits.begin(), digits.end(), icon);
        shown += found == digits.end() ? '?' : static_cast<char>('0' + (found - digits.begin()));
    }
    return shown;
}

// The rows of the formation's area (7..84) that hold an enemy: two lit cells side by side, which
// a shot or a piece of debris, one cell each, does not make.
std::vector<std::uint16_t> formationRows(const LowResDump& dump) {
    std::vector<std::uint16_t> rows;
    for (std::uint16_t y = 7; y < 85; ++y)
        for (std::uint16_t x = 1; x < 78; ++x)
            if (dump.colour(x, y) != 0 && dump.colour(static_cast<std::uint16_t>(x + 1), y) != 0) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// The first of the dumps that shows the round's formation: the status line shows `round` and
// the banner (its stripes at column 10) is gone.
const LowResDump* firstFormationOf(const std::vector<LowResDump>& dumps, const std::string& round) {
    for (const LowResDump& d : dumps)
        if (roundShown(d) == round && d.colour(10, 32) == 0 && !formationRows(d).empty()) return &d;
    return nullptr;
}

std::vector<double> everyHalfSecond(double fromMs, double toMs) {
    std::vector<double> times;
    for (double t = fromMs; t <= toMs; t += 500) times.push_back(t);
    return times;
}

TEST_F(GameScenario, APracticeStartAtRoundFortyTwoGoesOnAtRoundOneInHardMode) {
    // Round 2's steppers (formation B) start in one row at row 25, all on the same path step;
    // in hard mode each starts at a place and step of its own. Medium's hard round is 24, so a
    // game that has passed round 42 plays round 2 in hard mode.
    const Run plain =
        run(scriptWith({{kGameKeyMs, "f1"}}), everyHalfSecond(3000, 8000), {"--round", "2"});
    const LowResDump* inARow = firstFormationOf(plain.dumps, "02");
    ASSERT_NE(inARow, nullptr);
    const std::vector<std::uint16_t> rowOfSteppers = formationRows(*inARow);
    EXPECT_LE(rowOfSteppers.back() - rowOfSteppers.front(), 8);

    // Backspace destroys the formation with the ship: once in round 42, once in round 1.
    const Run hard =
        run(scriptWith({{kGameKeyMs, "f1"}, {5000, "backspace"}, {12000, "backspace"}}),
            everyHalfSecond(3000, 20000), {"--round", "42"});
    EXPECT_EQ(roundShown(hard.dumps.front()), "42");
    EXPECT_NE(firstFormationOf(hard.dumps, "01"), nullptr);
    const LowResDump* scattered = firstFormationOf(hard.dumps, "02");
    ASSERT_NE(scattered, nullptr);
    const std::vector<std::uint16_t> rows = formationRows(*scattered);
    EXPECT_GT(rows.back() - rows.front(), 20);
}

}  // namespace
