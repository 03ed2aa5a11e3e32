/*
 * Keeps an ended game as a recording in the user's games folder. keepEndedGame finds the folder
 * and takes the time stamp, keepGame makes sure of the folder, writes the recording under an
 * unused name and then prunes the folder, and problems travel back as text to be printed on
 * standard error. The pruning comes last, so a failed write costs no older game.
 */
#include "host/desktop/kept_games.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include "host/desktop/user_folders.h"
#include "host/files/whole_file.h"

namespace host {

namespace {

constexpr unsigned kPrivateFile = 0600;
constexpr mode_t kPrivateFolder = 0700;

}  // namespace

std::optional<std::filesystem::path> gamesFolder() {
    const std::optional<std::filesystem::path> data = dataFolder();
    if (!data) return std::nullopt;
    return *data / "vortane" / "games";
}

std::optional<std::string> makeGamesFolder(const std::filesystem::path& folder) {
    // Each missing level is made private; the games folder is private whoever made it.
    std::filesystem::path made;
    // Walks down from the top, making each level in turn: for a/b/c it tries a, a/b and a/b/c. A
    // level that is already there gives EEXIST, which is no failure.
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), kPrivateFolder) != 0 && errno != EEXIST)
            return "cannot make the games folder " + made.string() + ": " + std::strerror(errno);
    }
    // EEXIST also comes back when a plain file has the name, so what is there must still be
    // checked.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return "the games folder " + folder.string() + " is not a folder";
    // An existing folder may have another mode, and the umask can take bits from a new one, so the
    // whole mode is compared, special bits included.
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
    // Games with the same stamp, difficulty, score and straight flag would share a name, so the
    // count goes up from 1 until no file has it.
    std::error_code ec;
    while (std::filesystem::exists(folder / keptGameFileName(name), ec)) ++name.sameSecond;
    const std::filesystem::path path = folder / keptGameFileName(name);
    try {
        replaceWholeFile(path, formatRecording(game.recording), "kept game", kPrivateFile);
    } catch (const std::runtime_error& error) {
        return {std::nullopt,
                std::string(error.what()) + " (the games kept before are as they were)"};
    }
    // The names are gathered first, so that nothing is removed while the folder is being read. A
    // failed removal is ignored, as the new game is already kept.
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
