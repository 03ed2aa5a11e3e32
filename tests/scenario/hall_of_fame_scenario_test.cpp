// The hall of fame through the real program: a game played headless to its end with
// --keep-games is kept privately and listed by --scores with its score and round; --verify
// proves a recording, names the second where an edited one differs and refuses what is no
// recording; a game with a rewind is listed apart; bad files and folders are told in a line and
// lose nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "headless_outputs.h"
#include "key_scripts.h"
#include "legacy_file.h"
#include "program_run.h"
#include "status_line_shown.h"

namespace {

namespace fs = std::filesystem;

// Original: fire for a while in round 1, scoring, then Esc ends the game; the attract screen shows
// its score, and Esc there leaves.
const std::vector<KeyPress> kGame{{5600, "f1", 1700}, {9000, "esc"}, {30000, "esc"}};
constexpr double kAttractSeconds = 25;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> found = linesOf(text);
    std::erase_if(found,
                  [&](const std::string& line) { return line.find(part) == std::string::npos; });
    return found;
}

unsigned permissions(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The kept games' files in `folder`, by name.
std::vector<fs::path> keptGames(const fs::path& folder) {
    std::vector<fs::path> kept;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".rec") kept.push_back(entry.path().filename());
    std::ranges::sort(kept);
    return kept;
}

class HallOfFame : public ::testing::Test {
  protected:
    void SetUp() override {
        writeFile(dir.path() / "VORTANE.EXE", acceptedLegacyFile());
        setenv("XDG_DATA_HOME", (dir.path() / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
    }

    ProgramRun run(const std::vector<std::string>& args) {
        return runProgram(copy.program, args, dir.path());
    }
    std::string file(const std::string& name) const { return (dir.path() / name).string(); }

    // Plays the game headless from `script`, keeping it; the score its attract screen shows.
    std::string playKept(const std::string& script) {
        writeFile(file("game.keys"), script);
        const ProgramRun played =
            run({"--headless", "--keep-games", "--keys", file("game.keys"), "--dump",
                 std::to_string(kAttractSeconds) + ":" + file("attract.dump"), "3"});
        EXPECT_EQ(played.exitStatus, 0) << played.standardError;
        EXPECT_NE(played.standardError.find("vortane: game kept as " + games.string()),
                  std::string::npos)
            << played.standardError;
        return status_line_shown::scoreShown(
            headless_outputs::parseDump(readFile(file("attract.dump"))));
    }

    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};
    const fs::path games = dir.path() / "data" / "vortane" / "games";
};

TEST_F(HallOfFame, AGamePlayedToItsEndIsKeptPrivatelyAndListedWithItsScoreAndRound) {
    const std::string shown = playKept(gameScript(kGame));
    ASSERT_EQ(shown.find('?'), std::string::npos) << shown;
    const std::string score = std::to_string(std::stoi(shown));
    ASSERT_NE(score, "0") << "the game scores before its ships are lost";

    const std::vector<fs::path> kept = keptGames(games);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].string().ends_with("-original-" + score + ".rec")) << kept[0];
    EXPECT_EQ(permissions(games), 0700u);
    EXPECT_EQ(permissions(games / kept[0]), 0600u);
    const std::string recording = readFile(games / kept[0]);
    EXPECT_TRUE(recording.starts_with("args --round 1 3\nversion " VORTANE_VERSION "\ndata "))
        << recording.substr(0, 80);
    EXPECT_NE(recording.find(" end saved xxh64 "), std::string::npos);

    const ProgramRun scores = run({"--scores"});
    EXPECT_EQ(scores.exitStatus, 0) << scores.standardError;
    EXPECT_EQ(scores.standardError, "");
    const std::vector<std::string> listed = linesWith(scores.standardOutput, "Original");
    ASSERT_EQ(listed.size(), 1u) << scores.standardOutput;
    // number, difficulty, score, round reached, start round, date, length, play
    const std::string& entry = listed[0];
    EXPECT_TRUE(entry.starts_with("  1  Original")) << entry;
    EXPECT_NE(entry.find(" " + score + "     01     01  "), std::string::npos) << entry;
    EXPECT_TRUE(entry.ends_with("straight")) << entry;
    EXPECT_EQ(permissions(games / "table.txt"), 0600u);
    // A second listing re-runs nothing and shows the same.
    EXPECT_EQ(run({"--scores"}).standardOutput, scores.standardOutput);

    const ProgramRun verified = run({"--verify", (games / kept[0]).string()});
    EXPECT_EQ(verified.exitStatus, 0) << verified.standardError;
    const std::vector<std::string> proven = linesWith(verified.standardOutput, "Original");
    ASSERT_EQ(proven.size(), 1u) << verified.standardOutput;
    const std::string dataLine = linesOf(recording)[2];
    for (const std::string& part :
         {std::string("start round  1"), " " + score + "  reached", std::string("reached round  1"),
          std::string("straight"), std::string(dataLine)})
        EXPECT_NE(proven[0].find(part), std::string::npos) << part << " in " << proven[0];
}

TEST_F(HallOfFame, AnEditedRecordingIsRefusedAndVerifyNamesTheSecondItDiffers) {
    playKept(gameScript(kGame));
    const std::vector<fs::path> kept = keptGames(games);
    ASSERT_EQ(kept.size(), 1u);
    // Fire a tenth of a second later, its release still after it.
    std::string edited = readFile(games / kept[0]);
    const std::string press = "\n5600.000000 down f1\n";
    ASSERT_NE(edited.find(press), std::string::npos);
    edited.replace(edited.find(press), press.size(), "\n5700.000000 down f1\n");
    const fs::path forged = games / ("20300101-000000-" + kept[0].string().substr(16));
    writeFile(forged, edited);

    const ProgramRun verified = run({"--verify", forged.string()});
    EXPECT_EQ(verified.exitStatus, 3);
    EXPECT_NE(verified.standardError.find("vortane: replay differs at second 6: "),
              std::string::npos)
        << verified.standardError;

    const ProgramRun scores = run({"--scores"});
    EXPECT_EQ(scores.exitStatus, 0);
    EXPECT_EQ(linesWith(scores.standardOutput, "Original").size(), 1u) << scores.standardOutput;
    EXPECT_EQ(scores.standardError, "vortane: " + forged.filename().string() +
                                        " is not in the table: replay differs at second 6: "
                                        "image, display, sound; kept as " +
                                        forged.filename().string() + ".refused\n");
    // Set aside, it is kept as it was, and holds no place among the kept games.
    EXPECT_EQ(readFile(forged.string() + ".refused"), edited);
    EXPECT_EQ(keptGames(games), kept);
    // It is told once.
    EXPECT_EQ(run({"--scores"}).standardError, "");

    writeFile(file("plain.keys"), kSteeringAndFiringGame);
    for (const std::string& notRecording : {file("plain.keys"), file("missing.rec")}) {
        const ProgramRun refused = run({"--verify", notRecording});
        EXPECT_EQ(refused.exitStatus, 2) << notRecording;
        EXPECT_EQ(std::ranges::count(refused.standardError, '\n'), 1) << refused.standardError;
    }
}

TEST_F(HallOfFame, AGameWithARewindIsListedApartFromTheStraightOnes) {
    playKept(gameScript(kGame));
    // The same game again, its recording saying it was rewound in the middle of play.
    std::string rewound = keyScript({{300, "space"}, {1000, "enter"}, {2000, "enter"}});
    rewound += "4000 travel rewind\n";
    for (const KeyPress& p : kGame) {
        rewound += std::to_string(p.atMs) + " down " + p.key + "\n";
        rewound += std::to_string(p.atMs + p.heldMs) + " up " + p.key + "\n";
    }
    playKept(rewound);
    const std::vector<fs::path> kept = keptGames(games);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(std::ranges::count_if(kept,
                                    [](const fs::path& path) {
                                        return path.filename().string().ends_with("-travel.rec");
                                    }),
              1);

    const std::string listing = run({"--scores"}).standardOutput;
    const std::vector<std::string> lines = linesOf(listing);
    const auto apart = std::ranges::find_if(
        lines, [](const std::string& line) { return line.starts_with("Apart"); });
    ASSERT_NE(apart, lines.end()) << listing;
    const auto isEntry = [](const std::string& line) {
        return line.find("Original") != std::string::npos;
    };
    ASSERT_EQ(std::count_if(lines.begin(), apart, isEntry), 1) << listing;
    EXPECT_TRUE(std::find_if(lines.begin(), apart, isEntry)->ends_with(" straight")) << listing;
    ASSERT_EQ(std::count_if(apart, lines.end(), isEntry), 1) << listing;
    EXPECT_TRUE(std::find_if(apart, lines.end(), isEntry)->ends_with("not straight")) << listing;
}

TEST_F(HallOfFame, BadTablesAndFoldersAreToldInALineAndLoseNothing) {
    playKept(gameScript(kGame));
    const std::string listing = run({"--scores"}).standardOutput;
    // A damaged table is built again from the kept games.
    writeFile(games / "table.txt", "vortane hall of fame 1\nproven what\n");
    const ProgramRun rebuilt = run({"--scores"});
    EXPECT_EQ(rebuilt.exitStatus, 0);
    EXPECT_EQ(rebuilt.standardOutput, listing);
    EXPECT_EQ(std::ranges::count(rebuilt.standardError, '\n'), 1) << rebuilt.standardError;
    EXPECT_NE(rebuilt.standardError.find("is damaged"), std::string::npos);

    // No entry of that number: bad usage, before any window is asked for.
    const ProgramRun noEntry = run({"--watch", "7"});
    EXPECT_EQ(noEntry.exitStatus, 2);
    EXPECT_NE(noEntry.standardError.find("no entry 7 in the hall of fame"), std::string::npos)
        << noEntry.standardError;

    // A games folder that cannot be written: the game plays on, told once, and what was kept
    // stays.
    const std::vector<fs::path> before = keptGames(games);
    const auto playUnkept = [&] {
        const ProgramRun played =
            run({"--headless", "--keep-games", "--keys", file("game.keys"), "3"});
        EXPECT_EQ(played.exitStatus, 0);
        EXPECT_EQ(std::ranges::count(played.standardError, '\n'), 1) << played.standardError;
        EXPECT_NE(played.standardError.find("vortane: the game is not kept: "), std::string::npos)
            << played.standardError;
    };
    if (::geteuid() != 0) {
        fs::permissions(games, fs::perms::owner_read | fs::perms::owner_exec);
        playUnkept();
        fs::permissions(games, fs::perms::owner_all);
        EXPECT_EQ(keptGames(games), before);
    }
    const fs::path moved = dir.path() / "games-aside";
    fs::rename(games, moved);
    writeFile(games, "a file where the folder was");
    playUnkept();
    EXPECT_EQ(keptGames(moved), before);
}

}  // namespace
