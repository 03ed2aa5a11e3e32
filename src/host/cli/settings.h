#pragma once

// The host options that are settings, as the settings file gives them (see HostOption::setting).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/cli/options.h"

namespace host {

// Applies one `name = value` line of the settings file: name is a setting's option name without
// "--", value its value (a switch's yes, no, true, false, on, off, 1 or 0). What is wrong, in one
// line, if anything.
std::optional<std::string> applySetting(HostOptions& options, std::string_view name,
                                        std::string_view value);
// The names of every setting, in the order of --help.
std::vector<std::string_view> settingNames();

}  // namespace host
