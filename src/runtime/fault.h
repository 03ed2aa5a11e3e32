#pragma once

#include <cstdint>

#include "runtime/error_codes.h"

namespace vortane {

struct Context;

// Raises a run-time error through the program's report (ProgramData::reportError), which shows it
// with the legacy PC of var::legacyPc and ends the program. Before start-up has set the report
// there is none, and these return, so that the faulting operation carries on.
void raiseRunTimeError(Context& ctx, std::uint16_t code);
// The same, with the legacy PC set to `legacyPc` first.
void raiseRunTimeErrorAt(Context& ctx, std::uint16_t code, std::uint16_t legacyPc);

}  // namespace vortane
