#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/present/picture_layout.h"

namespace host {

// Where the window was and how large, and whether it filled the screen: what is remembered of it
// from one run to the next. `area` is its inside, in the desktop's pixels; while it fills the
// screen, the one it had before and goes back to.
struct WindowPlace {
    ScreenRect area;
    bool fullscreen = false;

    bool operator==(const WindowPlace&) const = default;
};

// The window's place remembered between runs, in the state folder (user_folders.h) as
// vortane/window.state: not the settings file, which the player writes, but the program's own,
// rewritten each time the window closes. Lines `NAME = VALUE`: x, y, width, height and
// fullscreen (yes or no).

// Nothing without a state folder.
std::optional<std::filesystem::path> windowStatePath();

std::string formatWindowState(const WindowPlace& place);
// Nothing when a line is missing or out of range (a window of 1 to 32768 pixels across and down,
// at most 1000000 pixels from the desktop's corner); lines of other names are passed over.
std::optional<WindowPlace> parseWindowState(std::string_view text);

// The place in the state file; nothing when there is none, or it cannot be read or parsed (the
// window then opens as it does the first time).
std::optional<WindowPlace> readWindowState();
// Writes the place into the state file, making its folder; why it could not, in one line.
std::optional<std::string> writeWindowState(const WindowPlace& place);

}  // namespace host
