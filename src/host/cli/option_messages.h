#pragma once

// How the messages about the command line and the settings file show what they were given.

#include <string>
#include <string_view>

#include "host/cli/option_table.h"

namespace host {

inline constexpr std::string_view kProgramName = "vortane";

// An argument as a message quotes it: on one line, whatever bytes it holds. Paths are long.
std::string quotedArgument(std::string_view text);

// What is wrong with `value` for the option, which the command line or the settings file calls
// `name`.
std::string badValue(const HostOption& option, std::string_view value, std::string_view name);

}  // namespace host
