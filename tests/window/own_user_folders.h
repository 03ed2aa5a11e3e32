#pragma once

#include <cstdlib>
#include <filesystem>

// The player's own folders are no part of a test's runs: its settings file (full screen,
// bindings), its saves and kept games (the window keeps every game that ends) and the place the
// window was left at by another run go to folders of `dir` instead.
inline void useOwnUserFolders(const std::filesystem::path& dir) {
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
}
