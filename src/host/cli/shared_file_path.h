#pragma once

#include <optional>
#include <string>

#include "host/cli/options.h"

namespace host {

// The first path that two of the run's files share (two outputs, or the key script and an output),
// which would corrupt both; what to say about it.
std::optional<std::string> sharedFilePath(const HostOptions& options);

}  // namespace host
