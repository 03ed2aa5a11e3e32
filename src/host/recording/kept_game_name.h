#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The names of the games the host keeps for the hall of fame, and which of them a games folder
// keeps: the best kBestKept of each difficulty, straight and not apart, and the kLatestKept last
// games. The window keeps them in a folder of the data folder, the page in the browser's store.
inline constexpr std::size_t kBestKept = 10;
inline constexpr std::size_t kLatestKept = 20;

// What a kept game's file name says: `20261231-215106-medium-12300.rec`, with `-2` and on after
// the time for a second game of the same second, and `-travel` after the score for a game not
// played straight.
struct KeptGameName {
    std::string stamp;  // YYYYMMDD-HHMMSS
    int sameSecond = 1;
    int difficulty = 0;
    std::int64_t score = 0;
    bool straight = true;

    bool operator==(const KeptGameName&) const = default;
};
std::string keptGameFileName(const KeptGameName& name);
std::optional<KeptGameName> parseKeptGameName(std::string_view fileName);
// Whether `a` was kept before `b`.
bool keptEarlier(const KeptGameName& a, const KeptGameName& b);

// Of the kept games' file names, those to remove: every one that is neither among the best of
// its difficulty and play nor among the latest. Other names are never among them.
std::vector<std::string> keptGamesToRemove(const std::vector<std::string>& fileNames);

}  // namespace host
