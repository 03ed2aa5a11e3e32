#include "host/desktop/settings_file.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>

#include "host/cli/settings.h"
#include "host/desktop/lock_file.h"
#include "host/desktop/settings_writer.h"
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

    fs::path target;
    if (const std::optional<std::string> failure = settingsTarget(*path, target)) {
        std::cerr << "vortane: cannot save the settings in " << *failure << '\n';
        return kExitOutputFailed;
    }
    // One save at a time, from reading the file to its replacement, so that two saves at once
    // cannot each write the file without the other's settings.
    const fs::path lockPath = settingsLockFile(target);
    const LockFile lock(lockPath);
    if (lock.error()) {
        std::cerr << "vortane: cannot save the settings: cannot lock " << lockPath.string() << ": "
                  << systemError(lock.error()) << '\n';
        return kExitOutputFailed;
    }
    removeLeftNewFiles(target);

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
            replaceSettingsFile(target, mergeSettings(text, parsed.settings))) {
        std::cerr << "vortane: cannot save the settings in " << *failure << '\n';
        return kExitOutputFailed;
    }
    std::cerr << "vortane: settings saved in " << path->string() << '\n';
    return kExitNormal;
}

}  // namespace host
