#pragma once

#include <memory>
#include <vector>

#include "host/recording/key_script.h"
#include "host/cli/options.h"
#include "host/run/run_host.h"

namespace host {

// The back end players play through: an SDL2 window, the sound device and the keyboard and game
// controllers, with virtual time kept in step with the wall clock. `keys` (a --keys script) are
// played at their virtual times as well, and the run compared with the `checks` of their recording.
std::unique_ptr<RunHost> makeWindowHost(const HostOptions& options, std::vector<KeyEvent> keys,
                                        std::vector<StateCheck> checks = {});

}  // namespace host
