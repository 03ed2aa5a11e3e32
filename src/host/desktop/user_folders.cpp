#include "host/desktop/user_folders.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "host/files/regular_file.h"

namespace host {

namespace {

// A user-dirs.dirs is a dozen lines; anything much larger is not one.
constexpr std::int64_t kLargestUserDirs_bytes = 1 << 16;

std::optional<std::filesystem::path> absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || *value == '\0' || *value != '/') return std::nullopt;
    return std::filesystem::path(value);
}

// A shell word in double quotes, as xdg-user-dirs writes it: a backslash keeps the next character.
std::optional<std::string> quotedWord(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
    text = text.substr(1, text.size() - 2);
    std::string word;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        word += text[i];
    }
    return word;
}

}  // namespace

std::optional<std::filesystem::path> configFolder() {
    if (auto folder = absoluteFromEnvironment("XDG_CONFIG_HOME")) return folder;
    if (auto home = absoluteFromEnvironment("HOME")) return *home / ".config";
    return std::nullopt;
}

std::optional<std::filesystem::path> dataFolder() {
    if (auto folder = absoluteFromEnvironment("XDG_DATA_HOME")) return folder;
    if (auto home = absoluteFromEnvironment("HOME")) return *home / ".local" / "share";
    return std::nullopt;
}

std::optional<std::filesystem::path> stateFolder() {
    if (auto folder = absoluteFromEnvironment("XDG_STATE_HOME")) return folder;
    if (auto home = absoluteFromEnvironment("HOME")) return *home / ".local" / "state";
    return std::nullopt;
}

std::optional<std::filesystem::path> picturesFolderIn(std::string_view text,
                                                      const std::filesystem::path& home) {
    constexpr std::string_view kName = "XDG_PICTURES_DIR=";
    constexpr std::string_view kHome = "$HOME";
    std::optional<std::filesystem::path> folder;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(kName)) continue;
        const std::optional<std::string> word =
            quotedWord(std::string_view(line).substr(kName.size()));
        if (!word) continue;
        if (word->starts_with(std::string(kHome) + "/") || *word == kHome)
            folder = home / word->substr(std::min(word->size(), kHome.size() + 1));
        else if (word->starts_with('/'))
            folder = *word;
    }
    return folder;
}

std::optional<std::filesystem::path> picturesFolder() {
    if (auto folder = absoluteFromEnvironment("XDG_PICTURES_DIR")) return folder;
    const std::optional<std::filesystem::path> config = configFolder();
    const std::optional<std::filesystem::path> home = absoluteFromEnvironment("HOME");
    if (!config || !home) return std::nullopt;
    // Read as a regular file only, so that a FIFO or a device in its place cannot hold up the
    // window; what cannot be read is taken as no file.
    const RegularFileText file = readRegularFile((*config / "user-dirs.dirs").string(),
                                                 kLargestUserDirs_bytes, "a user-dirs.dirs file");
    if (file.openError || file.problem) return std::nullopt;
    return picturesFolderIn(file.text, *home);
}

}  // namespace host
