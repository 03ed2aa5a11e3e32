#pragma once

#include <memory>
#include <vector>

#include "host/cli/options.h"
#include "host/recording/key_script.h"
#include "host/run/run_host.h"

namespace host {

// The back end players play through: an SDL2 window, the sound device and the keyboard and game
// controllers, with virtual time kept in step with the wall clock. The keys of `replayed` (a
// --keys script) are played at their virtual times as well, and the run compared with its checks.
std::unique_ptr<RunHost> makeWindowHost(const HostOptions& options, Recording replayed);

}  // namespace host
