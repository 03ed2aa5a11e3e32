#pragma once

#include <cstdint>

#include "runtime/error_codes.h"

namespace vortane {

struct Context;

// The old run time's report on the text console, then exitProgram(1). The program's
// ProgramData::reportError.
[[noreturn]] void reportRunTimeError(Context& ctx, std::uint16_t code);
// The real-number operations' fault callback: the report at the operation's own legacy PC.
[[noreturn]] void onRealFault(Context& ctx, std::uint16_t code);
// The processor's division-fault handler.
void divideErrorHandler(Context& ctx);

}  // namespace vortane
