#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/cli/options.h"

namespace host {

// The settings file, vortane/vortane.conf in the config folder: one setting a line,
// `NAME = VALUE` with the names and values of the window's options (see applySetting); blank
// lines and lines that begin with # are kept for the reader. Only a window run reads it, so that
// headless runs stay the same on every machine; --save-settings alone writes it.

// Nothing when there is no config folder (neither XDG_CONFIG_HOME nor HOME is set).
std::optional<std::filesystem::path> settingsFilePath();

// Applies the settings of `text` to `options`; the first bad line as "FILE:LINE: PROBLEM".
std::optional<std::string> applySettingsText(std::string_view text, std::string_view fileName,
                                             HostOptions& options);

// The file's settings applied to `options`; a missing file holds none. What is wrong, as
// "FILE:LINE: PROBLEM" or "FILE: PROBLEM".
std::optional<std::string> readSettingsFile(const std::filesystem::path& path,
                                            HostOptions& options);

// `text` with the given settings in it: each in place of the lines of the same name (a binding
// in place of those for the same KEY), or added at the end; every other line stays as it is.
std::string mergeSettings(std::string_view text, const std::vector<GivenSetting>& given);

// --save-settings: merges the command line's settings into the file and writes it; given none,
// it is a usage error. The exit status; what it did, or what is wrong, said in one line on
// standard error.
int saveSettings(const ParseResult& parsed);

}  // namespace host
