/*
 * Turns what is known of a finished game into a file name and back, and picks from a list of such
 * names the games to drop. keptGamesToRemove works from the names alone: parseKeptGameName reads
 * them, keptEarlier puts them in time order, and a pass for the latest and a pass for the best
 * mark what stays. Writer and parser share lowerName, the extension and the travel word, so a
 * change to one of these also decides which existing names still parse.
 */
#include "host/recording/kept_game_name.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "host/recording/game_summary.h"
#include "host/text/decimal_text.h"

namespace host {

namespace {

constexpr std::string_view kExtension = ".rec";
constexpr std::string_view kNotStraight = "travel";

std::string lowerName(int difficulty) {
    std::string name(difficultyName(difficulty));
    // Only A to Z change, by arithmetic rather than through the locale, so a name comes out the
    // same on every machine.
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}

// Empty parts are kept, so "a--b" gives "a", "" and "b", and a stray dash changes the count that
// the parser checks.
std::vector<std::string_view> partsOf(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t dash; (dash = text.find('-')) != std::string_view::npos;) {
        parts.push_back(text.substr(0, dash));
        text.remove_prefix(dash + 1);
    }
    parts.push_back(text);
    return parts;
}

bool digitsOfLength(std::string_view text, std::size_t length) {
    return text.size() == length && isDigits(text);
}

}  // namespace

std::string keptGameFileName(const KeptGameName& name) {
    std::string text = name.stamp;
    if (name.sameSecond > 1) text += "-" + std::to_string(name.sameSecond);
    text += "-" + lowerName(name.difficulty) + "-" + std::to_string(name.score);
    if (!name.straight) text += "-" + std::string(kNotStraight);
    return text + std::string(kExtension);
}

std::optional<KeptGameName> parseKeptGameName(std::string_view fileName) {
    if (!fileName.ends_with(kExtension)) return std::nullopt;
    fileName.remove_suffix(kExtension.size());
    std::vector<std::string_view> parts = partsOf(fileName);
    KeptGameName name;
    if (!parts.empty() && parts.back() == kNotStraight) {
        name.straight = false;
        parts.pop_back();
    }
    // Date, time, difficulty and score make four parts; a count for the same second makes five.
    if (parts.size() != 4 && parts.size() != 5) return std::nullopt;
    if (!digitsOfLength(parts[0], 8) || !digitsOfLength(parts[1], 6)) return std::nullopt;
    name.stamp = std::string(parts[0]) + "-" + std::string(parts[1]);
    if (parts.size() == 5) {
        // The count starts at 2 because the writer leaves out a 1.
        const std::optional<int> count = parseWholeNumber(parts[2], 2, 1000000);
        if (!count) return std::nullopt;
        name.sameSecond = *count;
    }
    // Taken from the end, so the optional count in front does not shift it.
    const std::string_view difficulty = parts[parts.size() - 2];
    for (int d = 1; d <= 3; ++d)
        if (difficulty == lowerName(d)) name.difficulty = d;
    const std::optional<int> score = parseWholeNumber(parts.back(), 0, 1000000000);
    if (name.difficulty == 0 || !score) return std::nullopt;
    name.score = *score;
    return name;
}

// Stamps are digits of fixed width, so comparing them as text compares them in time; the count
// compares as a number, which puts 10 after 2.
bool keptEarlier(const KeptGameName& a, const KeptGameName& b) {
    return std::tie(a.stamp, a.sameSecond) < std::tie(b.stamp, b.sameSecond);
}

std::vector<std::string> keptGamesToRemove(const std::vector<std::string>& fileNames) {
    struct Kept {
        std::string file;
        KeptGameName name;
        bool stays = false;
    };
    std::vector<Kept> kept;
    for (const std::string& file : fileNames)
        if (const std::optional<KeptGameName> name = parseKeptGameName(file))
            kept.push_back({file, *name});
    // Newest first: the latest stay, and of equal scores the earlier game keeps its place.
    std::ranges::sort(kept,
                      [](const Kept& a, const Kept& b) { return keptEarlier(b.name, a.name); });
    for (std::size_t i = 0; i < kept.size() && i < kLatestKept; ++i) kept[i].stays = true;
    // Pointers into `kept`, which must not grow or be sorted again while they are in use.
    std::vector<Kept*> byScore;
    for (Kept& k : kept) byScore.push_back(&k);
    std::ranges::stable_sort(byScore, [](const Kept* a, const Kept* b) {
        if (a->name.score != b->name.score) return a->name.score > b->name.score;
        return keptEarlier(a->name, b->name);
    });
    // Places taken so far for each difficulty and kind of play, starting at 0. A game that already
    // stays as one of the latest still takes a place here.
    std::map<std::pair<int, bool>, std::size_t> best;
    for (Kept* k : byScore)
        if (best[{k->name.difficulty, k->name.straight}]++ < kBestKept) k->stays = true;
    std::vector<std::string> removed;
    for (const Kept& k : kept)
        if (!k.stays) removed.push_back(k.file);
    std::ranges::sort(removed);
    return removed;
}

}  // namespace host
