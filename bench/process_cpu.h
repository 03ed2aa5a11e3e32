#pragma once

#include <sys/types.h>

#include <optional>

// The CPU time a process has used so far, all its threads together, in seconds (from
// /proc/PID/stat); nothing when it is not there.
std::optional<double> processCpuSeconds(pid_t pid);

// The first child of this process whose command is `name`; nothing when there is none.
std::optional<pid_t> childProcess(const char* name);
