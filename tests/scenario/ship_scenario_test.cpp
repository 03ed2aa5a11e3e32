// The player's ship in play, from headless runs: held arrow keys against the side bound, and the
// pause with space.
#include <gtest/gtest.h>

#include <sstream>

#include "headless_outputs.h"
#include "legacy_file.h"
#include "program_run.h"
#include "ship_cells.h"

namespace {

namespace fs = std::filesystem;
using headless_outputs::LowResDump;

// Space at the notice, Enter in the menu, F1 on the attract screen: the first ship has arrived
// by 4.5 s.
constexpr double kArrivedMs = 4500;

struct Key {
    double downMs;
    double upMs;
    std::string name;
};

std::string scriptWith(std::vector<Key> keys) {
    keys.insert(keys.begin(), {{300, 450, "space"}, {1000, 1150, "enter"}, {2000, 2150, "f1"}});
    std::ostringstream script;
    for (const Key& k : keys)
        script << k.downMs << " down " << k.name << '\n' << k.upMs << " up " << k.name << '\n';
    return script.str();
}

struct ShipScenario : ::testing::Test {
    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};
    void SetUp() override { writeFile(dir.path() / "VORTANE.EXE", acceptedLegacyFile()); }

    std::vector<LowResDump> dumpsOf(const std::string& script, const std::vector<double>& atMs) {
        writeFile(dir.path() / "keys.txt", script);
        std::vector<std::string> args{"--headless", "--until", "20", "--keys",
                                      (dir.path() / "keys.txt").string()};
        std::vector<fs::path> files;
        for (double t : atMs) {
            files.push_back(dir.path() / ("dump" + std::to_string(files.size()) + ".txt"));
            args.insert(args.end(),
                        {"--dump", std::to_string(t / 1000) + ":" + files.back().string()});
        }
        const ProgramRun r = runProgram(copy.program, args, dir.path());
        EXPECT_EQ(r.standardError, "");
        std::vector<LowResDump> dumps;
        for (const fs::path& file : files)
            dumps.push_back(headless_outputs::parseDump(readFile(file)));
        return dumps;
    }
};

bool shipAt(const LowResDump& shown, int x, int y) {
    for (const ship_cells::Cell& cell : ship_cells::kShip)
        if (shown.colour(static_cast<std::uint16_t>(x + cell.dx),
                         static_cast<std::uint16_t>(y + cell.dy)) != cell.colour)
            return false;
    return true;
}

TEST_F(ShipScenario, HeldLeftTakesTheShipToColumn2AndNoFurther) {
    const auto dumps = dumpsOf(scriptWith({{kArrivedMs, kArrivedMs + 6000, "left"}}),
                               {kArrivedMs - 10, kArrivedMs + 4000, kArrivedMs + 6000});
    EXPECT_TRUE(shipAt(dumps[0], 38, 92));
    EXPECT_TRUE(shipAt(dumps[1], 2, 92));
    EXPECT_TRUE(shipAt(dumps[2], 2, 92));
}

TEST_F(ShipScenario, SpaceStandsTheGameStillUntilTheNextKeyPress) {
    constexpr double kSpaceMs = kArrivedMs + 500;
    constexpr double kResumeMs = kSpaceMs + 3000;
    const auto dumps = dumpsOf(
        scriptWith({{kSpaceMs, kSpaceMs + 150, "space"}, {kResumeMs, kResumeMs + 150, "f10"}}),
        {kSpaceMs + 500, kSpaceMs + 2500, kResumeMs + 1000});
    // Nothing moves while the game stands, the formation included.
    EXPECT_EQ(dumps[0].attrs, dumps[1].attrs);
    // Any key resumes it.
    EXPECT_NE(dumps[1].attrs, dumps[2].attrs);
}

}  // namespace
