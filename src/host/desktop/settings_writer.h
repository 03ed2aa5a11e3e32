#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The settings file written, whole or not at all, for --save-settings.

// Writes `text` as the whole file, or leaves the file as it was: through a new file beside it,
// renamed over it once complete. Missing folders are made (readable by the user alone, as the
// desktop's conventions ask). A symlink is followed and the file it names replaced, or made when
// it does not exist yet; the folder it names is not made. What went wrong, if anything.
std::optional<std::string> writeSettingsFile(const std::filesystem::path& path,
                                             std::string_view text);

// writeSettingsFile in its two steps, for a caller that reads the file in between. The first
// finds the file that `path` names, following the symlinks in its place, and makes sure of its
// folder; the second replaces it with `text`.
std::optional<std::string> settingsTarget(const std::filesystem::path& path,
                                          std::filesystem::path& target);
std::optional<std::string> replaceSettingsFile(const std::filesystem::path& target,
                                               std::string_view text);

// The lock file beside `target` that saves hold while they read, change and write it.
std::filesystem::path settingsLockFile(const std::filesystem::path& target);

// Removes the new files that saves ended before they were renamed (killed, or stopped by a
// power cut) left beside `target`. Only while the lock is held, when no save is writing one.
void removeLeftNewFiles(const std::filesystem::path& target);

}  // namespace host
