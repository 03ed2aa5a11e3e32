#include "host/desktop/kept_games.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <map>
#include <stdexcept>

#include "host/desktop/user_folders.h"
#include "host/files/whole_file.h"
#include "host/text/decimal_text.h"

namespace host {

namespace {

constexpr std::string_view kExtension = ".rec";
constexpr std::string_view kNotStraight = "travel";
constexpr unsigned kPrivateFile = 0600;
constexpr mode_t kPrivateFolder = 0700;

std::string lowerName(int difficulty) {
    std::string name(difficultyName(difficulty));
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}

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

std::optional<std::filesystem::path> gamesFolder() {
    const std::optional<std::filesystem::path> data = dataFolder();
    if (!data) return std::nullopt;
    return *data / "vortane" / "games";
}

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
    if (parts.size() != 4 && parts.size() != 5) return std::nullopt;
    if (!digitsOfLength(parts[0], 8) || !digitsOfLength(parts[1], 6)) return std::nullopt;
    name.stamp = std::string(parts[0]) + "-" + std::string(parts[1]);
    if (parts.size() == 5) {
        const std::optional<int> count = parseWholeNumber(parts[2], 2, 1000000);
        if (!count) return std::nullopt;
        name.sameSecond = *count;
    }
    const std::string_view difficulty = parts[parts.size() - 2];
    for (int d = 1; d <= 3; ++d)
        if (difficulty == lowerName(d)) name.difficulty = d;
    const std::optional<int> score = parseWholeNumber(parts.back(), 0, 1000000000);
    if (name.difficulty == 0 || !score) return std::nullopt;
    name.score = *score;
    return name;
}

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
    std::vector<Kept*> byScore;
    for (Kept& k : kept) byScore.push_back(&k);
    std::ranges::stable_sort(byScore, [](const Kept* a, const Kept* b) {
        if (a->name.score != b->name.score) return a->name.score > b->name.score;
        return keptEarlier(a->name, b->name);
    });
    std::map<std::pair<int, bool>, std::size_t> best;
    for (Kept* k : byScore)
        if (best[{k->name.difficulty, k->name.straight}]++ < kBestKept) k->stays = true;
    std::vector<std::string> removed;
    for (const Kept& k : kept)
        if (!k.stays) removed.push_back(k.file);
    std::ranges::sort(removed);
    return removed;
}

std::optional<std::string> makeGamesFolder(const std::filesystem::path& folder) {
    // Each missing level is made private; the games folder is private whoever made it.
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), kPrivateFolder) != 0 && errno != EEXIST)
            return "cannot make the games folder " + made.string() + ": " + std::strerror(errno);
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return "the games folder " + folder.string() + " is not a folder";
    if ((info.st_mode & 07777) != kPrivateFolder && ::chmod(folder.c_str(), kPrivateFolder) != 0)
        return "cannot make the games folder " + folder.string() +
               " private: " + std::strerror(errno);
    return std::nullopt;
}

KeptGame keepGame(const EndedGame& game, const std::filesystem::path& folder,
                  const std::string& stamp) {
    if (std::optional<std::string> problem = makeGamesFolder(folder))
        return {std::nullopt, *problem};
    KeptGameName name{stamp, 1, game.summary.difficulty, game.summary.score, game.summary.straight};
    std::error_code ec;
    while (std::filesystem::exists(folder / keptGameFileName(name), ec)) ++name.sameSecond;
    const std::filesystem::path path = folder / keptGameFileName(name);
    try {
        replaceWholeFile(path, formatRecording(game.recording), "kept game", kPrivateFile);
    } catch (const std::runtime_error& error) {
        return {std::nullopt,
                std::string(error.what()) + " (the games kept before are as they were)"};
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    for (const std::string& removed : keptGamesToRemove(names))
        std::filesystem::remove(folder / removed, ec);
    return {path, {}};
}

std::string stampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

void keepEndedGame(const EndedGame& game) {
    const std::optional<std::filesystem::path> folder = gamesFolder();
    if (!folder) {
        std::cerr << "vortane: the game is not kept: neither XDG_DATA_HOME nor HOME is set\n";
        return;
    }
    const KeptGame kept = keepGame(game, *folder, stampNow());
    if (kept.path)
        std::cerr << "vortane: game kept as " << kept.path->string() << '\n';
    else
        std::cerr << "vortane: the game is not kept: " << kept.problem << '\n';
}

}  // namespace host
