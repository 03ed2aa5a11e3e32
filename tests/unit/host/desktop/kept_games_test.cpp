#include "host/desktop/kept_games.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace host {
namespace {

TEST(KeptGames, NamesReadBackAndOtherNamesAreNone) {
    const KeptGameName names[] = {
        {"20261231-215106", 1, 2, 12300, true},
        {"20261231-215106", 3, 1, 0, true},
        {"20270101-000000", 1, 3, 3276700, false},
        {"20270101-000000", 12, 3, 100, false},
    };
    for (const KeptGameName& name : names)
        EXPECT_EQ(parseKeptGameName(keptGameFileName(name)), name) << keptGameFileName(name);
    EXPECT_EQ(keptGameFileName(names[0]), "20261231-215106-medium-12300.rec");
    EXPECT_EQ(keptGameFileName(names[3]), "20270101-000000-12-original-100-travel.rec");
    for (const char* other :
         {"table.txt", "20261231-215106-medium-12300.rec.new", "20261231-215106-hard-1.rec",
          "2026123-215106-easy-1.rec", "20261231-215106-1-easy-1.rec", "20261231-215106-easy-.rec",
          "20261231-215106-easy-1-x.rec", "20261231-215106-easy--1.rec", "slot-1.rec"})
        EXPECT_EQ(parseKeptGameName(other), std::nullopt) << other;
}

std::vector<std::string> namesOf(int count, int difficulty, bool straight, int firstScore,
                                 int minuteBase) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "20260101-%02d%02d00", minuteBase / 60 + i / 60,
                      (minuteBase + i) % 60);
        names.push_back(keptGameFileName({stamp, 1, difficulty, firstScore + 100 * i, straight}));
    }
    return names;
}

TEST(KeptGames, TheBestOfEachDifficultyAndPlayAndTheLatestStay) {
    // 25 straight Medium games with rising scores, oldest first.
    std::vector<std::string> medium = namesOf(25, 2, true, 100, 0);
    std::vector<std::string> removed = keptGamesToRemove(medium);
    // The 20 latest are also the 20 best: the 5 oldest (lowest) go.
    EXPECT_EQ(removed, std::vector<std::string>(medium.begin(), medium.begin() + 5));

    // Scores falling with time: the 10 best are the oldest, the 20 latest the newest; of 35,
    // the 5 between go.
    std::vector<std::string> falling;
    for (int i = 0; i < 35; ++i) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "20260102-00%02d00", i);
        falling.push_back(keptGameFileName({stamp, 1, 1, 10000 - 100 * i, true}));
    }
    removed = keptGamesToRemove(falling);
    EXPECT_EQ(removed, std::vector<std::string>(falling.begin() + 10, falling.begin() + 15));

    // Each difficulty and each play keeps its own best: a game not played straight never takes
    // the place of a straight one, and the other files are never removed.
    std::vector<std::string> mixed = namesOf(30, 3, false, 50000, 0);  // high, old, not straight
    const std::vector<std::string> straight = namesOf(10, 3, true, 100, 100);
    const std::vector<std::string> easy = namesOf(25, 1, true, 100, 200);  // the latest
    mixed.insert(mixed.end(), straight.begin(), straight.end());
    mixed.insert(mixed.end(), easy.begin(), easy.end());
    mixed.push_back("table.txt");
    removed = keptGamesToRemove(mixed);
    for (const std::string& name : straight)
        EXPECT_EQ(std::ranges::count(removed, name), 0) << name;
    EXPECT_EQ(std::ranges::count(removed, "table.txt"), 0);
    // Of the travelled Original games the 10 best stay; the 20 latest are Easy ones, so of those
    // the 5 oldest go only if they are not among Easy's best 10 (they are the lowest).
    EXPECT_EQ(std::ranges::count_if(mixed,
                                    [&](const std::string& n) {
                                        return n.ends_with("-travel.rec") &&
                                               std::ranges::count(removed, n) == 0;
                                    }),
              10);
    EXPECT_EQ(removed.size(), 20u + 5u);
}

}  // namespace
}  // namespace host
