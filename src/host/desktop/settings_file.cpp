#include "host/desktop/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>

#include "host/desktop/user_folders.h"
#include "host/files/regular_file.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// A settings file is a few lines; anything much larger is not one.
constexpr std::int64_t kLargestFile_bytes = 1 << 20;
constexpr std::string_view kBind = "bind";

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

struct SettingLine {
    std::string_view name;
    std::string_view value;
};

// Blank lines and comments hold no setting; a line without '=' is bad.
std::optional<SettingLine> settingLine(std::string_view line, bool& bad) {
    line = trimmed(line);
    bad = false;
    if (line.empty() || line.front() == '#') return std::nullopt;
    const std::size_t equals = line.find('=');
    bad = equals == std::string_view::npos;
    if (bad) return std::nullopt;
    return SettingLine{trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1))};
}

// What a line sets: the setting's name, and for a binding the key or button it binds, so that a
// new value takes the place of the old.
struct SettingKey {
    std::string name;
    std::optional<KeyBindings::Source> bound;

    auto operator<=>(const SettingKey&) const = default;
};

std::optional<SettingKey> keyOf(std::string_view name, std::string_view value) {
    if (name != kBind) return SettingKey{std::string(name), std::nullopt};
    const std::optional<Binding> binding = parseBinding(value);
    if (!binding) return std::nullopt;
    return SettingKey{std::string(name), binding->source};
}

std::string systemError(int error) {
    return std::strerror(error);
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the folder and those above it that are missing; errno when it cannot.
bool makeFolders(const fs::path& folder) {
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// The file that `path` names, the symlinks in its place followed (a relative one from the folder
// it is in) even when the file they end at does not exist yet; nothing, with errno, when they go
// round in a loop or cannot be read.
std::optional<fs::path> fileBehindLinks(fs::path path) {
    constexpr int kMostLinks = 40;  // as the kernel follows
    for (int links = 0; links < kMostLinks; ++links) {
        std::error_code ec;
        if (!fs::is_symlink(path, ec)) return path;
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) {
            errno = ec.value();
            return std::nullopt;
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    errno = ELOOP;
    return std::nullopt;
}

// A new file beside `target`, opened for writing, with the mode of the file it is to replace
// (else the usual one, less the umask); its path in `temporary`.
int createBeside(const fs::path& target, fs::path& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary =
            target.parent_path() / ("." + target.filename().string() + ".new-" +
                                    std::to_string(::getpid()) + "-" + std::to_string(attempt));
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        struct stat existing {};
        if (fd >= 0 && ::stat(target.c_str(), &existing) == 0)
            ::fchmod(fd, existing.st_mode & 07777);
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// The file's text into `text` (none when the file is missing); what is wrong, if anything.
std::optional<std::string> readText(const fs::path& path, std::string& text) {
    RegularFileText file = readRegularFile(path.string(), kLargestFile_bytes, "a settings file");
    text = std::move(file.text);
    if (file.openError == ENOENT) return std::nullopt;
    if (file.openError)
        return path.string() + ": cannot open the file: " + systemError(file.openError);
    if (file.problem) return path.string() + ": " + *file.problem;
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> settingsFilePath() {
    const std::optional<fs::path> config = configFolder();
    if (!config) return std::nullopt;
    return *config / "vortane" / "vortane.conf";
}

std::optional<std::string> applySettingsText(std::string_view text, std::string_view fileName,
                                             HostOptions& options) {
    const std::vector<std::string_view> lines = linesOf(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bool bad = false;
        const std::optional<SettingLine> line = settingLine(lines[i], bad);
        std::optional<std::string> problem;
        if (bad)
            problem = "expected NAME = VALUE, such as 'scale = 3'";
        else if (line)
            problem = applySetting(options, line->name, line->value);
        if (problem) return std::string(fileName) + ":" + std::to_string(i + 1) + ": " + *problem;
    }
    return std::nullopt;
}

std::optional<std::string> readSettingsFile(const fs::path& path, HostOptions& options) {
    std::string text;
    if (std::optional<std::string> problem = readText(path, text)) return problem;
    return applySettingsText(text, path.string(), options);
}

std::string mergeSettings(std::string_view text, const std::vector<GivenSetting>& given) {
    struct Line {
        std::string text;
        bool kept = true;
    };
    std::vector<Line> lines;
    // The lines of each setting in the file, looked up once for each setting given: a setting's
    // lines are found without going through the file again.
    std::map<SettingKey, std::vector<std::size_t>> linesOfKey;
    for (std::string_view line : linesOf(text)) {
        bool bad = false;
        if (const std::optional<SettingLine> setting = settingLine(line, bad))
            if (std::optional<SettingKey> key = keyOf(setting->name, setting->value))
                linesOfKey[std::move(*key)].push_back(lines.size());
        lines.push_back({std::string(line)});
    }
    for (const GivenSetting& setting : given) {
        std::string value = setting.value;
        // The file's form of a binding, "KEY PCKEY".
        if (setting.name == kBind && value.find(':') != std::string::npos)
            value[value.find(':')] = ' ';
        std::string line = setting.name + " = " + value;
        std::optional<SettingKey> key = keyOf(setting.name, value);
        if (!key) {
            lines.push_back({std::move(line)});
            continue;
        }
        std::vector<std::size_t>& at = linesOfKey[std::move(*key)];
        if (at.empty()) {
            at.push_back(lines.size());
            lines.push_back({std::move(line)});
            continue;
        }
        lines[at.front()].text = std::move(line);
        // A later line of the same setting would win over the new one.
        for (std::size_t i = 1; i < at.size(); ++i) lines[at[i]].kept = false;
        at.resize(1);
    }
    std::string merged;
    for (const Line& line : lines)
        if (line.kept) merged += line.text + '\n';
    return merged;
}

std::optional<std::string> writeSettingsFile(const fs::path& path, std::string_view text) {
    const std::optional<fs::path> behind = fileBehindLinks(path);
    if (!behind) return path.string() + ": " + systemError(errno);
    const fs::path& target = *behind;
    auto failure = [&](int error) { return target.string() + ": " + systemError(error); };
    if (target == path) {
        if (!makeFolders(target.parent_path())) return failure(errno);
    } else if (std::error_code ec; !fs::exists(target.parent_path(), ec) && !ec) {
        // The folders are made where the settings file belongs, not wherever a symlink points.
        return target.string() + ": its folder does not exist (the symlink " + path.string() +
               " names it)";
    }
    fs::path temporary;
    const int fd = createBeside(target, temporary);
    if (fd < 0) return failure(errno);
    bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return failure(error);
    }
    // The rename itself is kept once the folder is on disk.
    if (const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

int saveSettings(const ParseResult& parsed) {
    auto usage = [](const std::string& problem) {
        std::cerr << "vortane: " << problem << " (see vortane --help)\n";
        return kExitUsage;
    };
    std::string names;
    for (std::string_view name : settingNames())
        names += (names.empty() ? "--" : ", --") + std::string(name);
    if (parsed.firstNonSetting)
        return usage("--save-settings saves settings only (" + names + "): '" +
                     *parsed.firstNonSetting + "' is not one");
    if (!parsed.options.gameArgs.empty())
        return usage("--save-settings saves settings only (" + names +
                     "), not the game's arguments");
    if (parsed.settings.empty())
        return usage("--save-settings has nothing to save: give it the settings to save (" + names +
                     ")");
    for (const GivenSetting& setting : parsed.settings) {
        const std::string_view value = setting.value;
        if (value.find_first_of("\r\n") != std::string_view::npos || trimmed(value) != value)
            return usage("the value of --" + setting.name +
                         " would not read back the same from the settings file (it begins or "
                         "ends with a blank, or holds a line break)");
    }
    const std::optional<fs::path> path = settingsFilePath();
    if (!path) {
        std::cerr << "vortane: cannot save the settings: neither XDG_CONFIG_HOME nor HOME is set\n";
        return kExitOutputFailed;
    }

    // The file as it is, which must be good: its bad line is told, and nothing is written.
    std::string text;
    HostOptions check;
    std::optional<std::string> problem = readText(*path, text);
    if (!problem) problem = applySettingsText(text, path->string(), check);
    if (problem) {
        std::cerr << "vortane: " << *problem << '\n';
        return kExitUsage;
    }
    if (const std::optional<std::string> failure =
            writeSettingsFile(*path, mergeSettings(text, parsed.settings))) {
        std::cerr << "vortane: cannot save the settings in " << *failure << '\n';
        return kExitOutputFailed;
    }
    std::cerr << "vortane: settings saved in " << path->string() << '\n';
    return kExitNormal;
}

}  // namespace host
