/*
 * Turns the window's place into `NAME = VALUE` lines and back, and keeps them in one file under
 * the state folder. A save goes from writeWindowState through formatWindowState to
 * replaceWholeFile; a load goes from readWindowState through a size-limited read to
 * parseWindowState, which takes the text as a whole or not at all. Both take the path from
 * windowStatePath, so they agree on the file.
 */
#include "host/desktop/window_state_file.h"

#include <charconv>
#include <map>
#include <sstream>
#include <stdexcept>

#include "host/desktop/user_folders.h"
#include "host/files/regular_file.h"
#include "host/files/whole_file.h"

namespace host {

namespace {

// The file is a few short lines; anything much larger is not one of ours.
constexpr std::int64_t kLargestState_bytes = 4096;
// With these limits the far edge of an accepted window, x + width, is at most 1032768, well within
// an int.
constexpr int kLargestSide = 32768;
constexpr int kFarthest = 1'000'000;

// The result is a view into `text` and must not outlive it. Taking "\r" as a blank lets lines that
// end in CR LF parse too.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The number must fill the whole text: "640" gives 640, while "640px", "+640", an empty text and a
// value too large for an int give nothing.
std::optional<int> whole(std::string_view text, int least, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::filesystem::path> windowStatePath() {
    const std::optional<std::filesystem::path> state = stateFolder();
    if (!state) return std::nullopt;
    return *state / "vortane" / "window.state";
}

// The names written here must stay the ones parseWindowState looks up, and the first line needs
// its '#' to be skipped there.
std::string formatWindowState(const WindowPlace& place) {
    std::ostringstream out;
    out << "# The window as it was when Vortane last closed; rewritten each time it closes.\n"
        << "x = " << place.area.x << "\ny = " << place.area.y << "\nwidth = " << place.area.width
        << "\nheight = " << place.area.height
        << "\nfullscreen = " << (place.fullscreen ? "yes" : "no") << '\n';
    return out.str();
}

std::optional<WindowPlace> parseWindowState(std::string_view text) {
    // std::less<> lets `number` look up a string_view without making a string of it.
    std::map<std::string, std::string, std::less<>> values;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (line.starts_with('#') || equals == std::string::npos) continue;
        // The line is split at its first '='; when a name comes twice, the later line wins.
        values[std::string(trimmed(std::string_view(line).substr(0, equals)))] =
            std::string(trimmed(std::string_view(line).substr(equals + 1)));
    }
    auto number = [&](std::string_view name, int least, int most) -> std::optional<int> {
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : whole(found->second, least, most);
    };
    const std::optional<int> x = number("x", -kFarthest, kFarthest);
    const std::optional<int> y = number("y", -kFarthest, kFarthest);
    const std::optional<int> width = number("width", 1, kLargestSide);
    const std::optional<int> height = number("height", 1, kLargestSide);
    const auto fullscreen = values.find("fullscreen");
    if (!x || !y || !width || !height || fullscreen == values.end() ||
        (fullscreen->second != "yes" && fullscreen->second != "no"))
        return std::nullopt;
    return WindowPlace{{*x, *y, *width, *height}, fullscreen->second == "yes"};
}

std::optional<WindowPlace> readWindowState() {
    const std::optional<std::filesystem::path> path = windowStatePath();
    if (!path) return std::nullopt;
    const RegularFileText file =
        readRegularFile(path->string(), kLargestState_bytes, "the window's state file");
    if (file.openError || file.problem) return std::nullopt;
    return parseWindowState(file.text);
}

std::optional<std::string> writeWindowState(const WindowPlace& place) {
    const std::optional<std::filesystem::path> path = windowStatePath();
    if (!path) return "the window's place is not kept: neither XDG_STATE_HOME nor HOME is set";
    try {
        // `ec` is not looked at: without the folder, replaceWholeFile cannot open its new file
        // there, and its exception gives the reason returned below.
        std::error_code ec;
        std::filesystem::create_directories(path->parent_path(), ec);
        replaceWholeFile(*path, formatWindowState(place), "window state file");
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace host
