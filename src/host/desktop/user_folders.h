#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace host {

// Where the desktop's conventions put a user's settings and pictures (the XDG base and user
// directories), from the environment.

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config; nothing without either.
std::optional<std::filesystem::path> configFolder();

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share; nothing without either.
std::optional<std::filesystem::path> dataFolder();

// $XDG_STATE_HOME when it is an absolute path, else $HOME/.local/state; nothing without either.
std::optional<std::filesystem::path> stateFolder();

// $XDG_PICTURES_DIR, else the one that user-dirs.dirs in the config folder names; nothing when
// neither says. A user-dirs.dirs that is not a regular file of at most 64 KiB is taken as none.
std::optional<std::filesystem::path> picturesFolder();

// The pictures folder that a user-dirs.dirs file of `text` names: its XDG_PICTURES_DIR line,
// "$HOME/..." (with `home`) or an absolute path, in double quotes.
std::optional<std::filesystem::path> picturesFolderIn(std::string_view text,
                                                      const std::filesystem::path& home);

}  // namespace host
