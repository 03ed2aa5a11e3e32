// Loss of a ship in play, from a headless run: Backspace destroys the ship and the formation with
// it, flashes the border light red, scores nothing, and the next ship arrives for the next round.
#include <gtest/gtest.h>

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

// Space at the notice, Enter in the menu, F1 on the attract screen: the first ship has arrived
// by 4.5 s. Backspace a while later; by 3 s after it the explosion has played out and the new
// ship has arrived.
constexpr double kBackspaceMs = 6000;
constexpr double kBeforeMs = kBackspaceMs - 100;
constexpr double kAfterMs = kBackspaceMs + 3000;

std::string script() {
    std::ostringstream s;
    for (auto [ms, key] : {std::pair{300.0, "space"},
                           {1000.0, "enter"},
                           {2000.0, "f1"},
                           {kBackspaceMs, "backspace"}})
        s << ms << " down " << key << '\n' << ms + 150 << " up " << key << '\n';
    return s.str();
}

bool shipAt(const LowResDump& shown, std::uint16_t x, std::uint16_t y) {
    return shown.colour(x, y) == 0xBB && shown.colour(x - 1, y + 1) == 0xAB &&
           shown.colour(x, y + 1) == 0xFF && shown.colour(x + 1, y + 1) == 0xBA &&
           shown.colour(x - 1, y + 2) == 0xBF && shown.colour(x + 1, y + 2) == 0xFB;
}

// The cells (x0..x1, rows 0..5) of the status band with the data file's status icon k drawn at
// each of `places`, as hex colour pairs of a dump.
std::vector<std::string> bandWith(std::uint16_t x0, std::uint16_t x1,
                                  std::vector<std::pair<std::uint16_t, std::uint16_t>> places) {
    vortane::Context ctx;
    const std::string file = acceptedLegacyFile();
    const auto* bytes =
        reinterpret_cast<const std::uint8_t*>(file.data()) + vortane::DataBlock::kFileOffset;
    ctx.block.fill(
        std::span<const std::uint8_t, vortane::DataBlock::kSize>(bytes, vortane::DataBlock::kSize));
    vortane::enterLowRes(ctx);
    vortane::buildStatusIcons(ctx);
    for (std::uint16_t y = 0; y < 6; ++y) vortane::fillCellRow(ctx, 0, 79, y, 0x44);
    for (auto [x, k] : places) vortane::xorIcon(ctx, x, 0, vortane::statusIcon(ctx.image, k));
    std::vector<std::string> rows;
    for (std::uint16_t y = 0; y < 6; ++y) {
        std::string row;
        for (std::uint16_t x = x0; x <= x1; ++x) {
            static const char* hex = "0123456789ABCDEF";
            const std::uint8_t c = vortane::readCell(ctx, x, y);
            row += hex[c >> 4];
            row += hex[c & 15];
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> bandOf(const LowResDump& shown, std::uint16_t x0, std::uint16_t x1) {
    std::vector<std::string> rows;
    for (std::uint16_t y = 0; y < 6; ++y)
        rows.push_back(shown.attrs.at(y).substr(2u * x0, 2u * (x1 - x0 + 1)));
    return rows;
}

struct ShipLossScenario : ::testing::Test {
    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};
    std::vector<TraceEvent> trace;
    std::vector<LowResDump> dumps;

    void SetUp() override {
        writeFile(dir.path() / "VORTANE.EXE", acceptedLegacyFile());
        writeFile(dir.path() / "keys.txt", script());
        std::vector<std::string> args{"--headless",
                                      "--until",
                                      "10",
                                      "--keys",
                                      (dir.path() / "keys.txt").string(),
                                      "--trace",
                                      (dir.path() / "trace.txt").string()};
        std::vector<fs::path> files;
        for (double t : {kBeforeMs, kAfterMs}) {
            files.push_back(dir.path() / ("dump" + std::to_string(files.size()) + ".txt"));
            args.insert(args.end(),
                        {"--dump", std::to_string(t / 1000) + ":" + files.back().string()});
        }
        const ProgramRun r = runProgram(copy.program, args, dir.path());
        EXPECT_EQ(r.standardError, "");
        EXPECT_EQ(r.exitStatus, 124);
        trace = headless_outputs::parseTrace(readFile(dir.path() / "trace.txt"));
        for (const fs::path& file : files)
            dumps.push_back(headless_outputs::parseDump(readFile(file)));
    }
};

TEST_F(ShipLossScenario, BackspaceFlashesTheBorderLightRedWhileTheFormationGoes) {
    constexpr int kBackspace = 14;
    std::vector<int> borders;
    bool pressed = false;
    for (const TraceEvent& e : trace) {
        if (e.what == "key" && e.value == kBackspace) pressed = true;
        if (pressed && e.what == "out" && e.port == 0x3D9) borders.push_back(e.value);
    }
    ASSERT_GE(borders.size(), 2u);
    EXPECT_EQ(borders[0], 12);
    EXPECT_EQ(borders[1], 4);
}

TEST_F(ShipLossScenario, TheNextShipArrivesForTheNextRoundWithOneReserveShipFewer) {
    ASSERT_EQ(dumps.size(), 2u);
    const LowResDump& before = dumps[0];
    const LowResDump& after = dumps[1];
    EXPECT_TRUE(shipAt(before, 38, 92));
    EXPECT_TRUE(shipAt(after, 38, 92));

    // Reserve ships 3, 2, 1 stand at columns 58, 62 and 66; the third is gone.
    using vortane::status_icon::kShipLeft;
    using vortane::status_icon::kShipRight;
    EXPECT_EQ(bandOf(before, 58, 69), bandWith(58, 69,
                                               {{58, kShipLeft},
                                                {60, kShipRight},
                                                {62, kShipLeft},
                                                {64, kShipRight},
                                                {66, kShipLeft},
                                                {68, kShipRight}}));
    EXPECT_EQ(
        bandOf(after, 58, 69),
        bandWith(58, 69, {{62, kShipLeft}, {64, kShipRight}, {66, kShipLeft}, {68, kShipRight}}));
    // The destroyed formation scored nothing, and no penalty takes a score of 0 lower; the
    // round is over and the next one, 02, has begun.
    EXPECT_EQ(bandOf(after, 0, 20), bandOf(before, 0, 20));
    EXPECT_EQ(bandOf(after, 73, 78), bandWith(73, 78, {{73, 0}, {76, 2}}));
}

}  // namespace
