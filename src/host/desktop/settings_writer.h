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

}  // namespace host
