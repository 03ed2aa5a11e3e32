#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "pc/renderer.h"

namespace host {

// The folder the window's screenshots go to: the setting (where a leading ~/ is the home
// folder), else the pictures folder (user_folders.h), else the current one.
std::filesystem::path screenshotFolder(const std::optional<std::string>& setting);

// vortane-YYYYMMDD-HHMMSS.png for `when`; the second and later of the same second end -2, -3...
std::string screenshotName(const std::tm& when, int number);

// Writes the picture as a PNG into `folder` under the first name of `when` (local time) that no
// file has: an existing file is never replaced. The path; throws std::runtime_error naming the
// file and the reason when it cannot be written, and leaves nothing of it behind.
std::filesystem::path saveScreenshot(const std::filesystem::path& folder,
                                     const pc::Picture& picture, std::time_t when);

}  // namespace host
