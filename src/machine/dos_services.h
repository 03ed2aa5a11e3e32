#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pc/far_address.h"
#include "pc/interrupt_vectors.h"

namespace vortane {

struct Context;

// The operating system's services, as the rest of the program sees them.
std::string runningProgramPath(Context& ctx);
std::optional<std::uint16_t> dosOpenReadOnly(Context& ctx, std::string_view name);
bool dosSeek(Context& ctx, std::uint16_t handle, std::uint32_t offset);
std::optional<std::size_t> dosRead(Context& ctx, std::uint16_t handle,
                                   std::span<std::uint8_t> into);
bool dosClose(Context& ctx, std::uint16_t handle);
void writeStandardOutput(Context& ctx, std::string_view text);
[[noreturn]] void endProcess(Context& ctx, int code);

pc::FarAddress getInterruptVector(Context& ctx, std::uint8_t n);
// Both words of the vector change with interrupts disabled.
void setInterruptVector(Context& ctx, std::uint8_t n, pc::FarAddress handler);

void enableInterrupts(Context& ctx);
// The code offset at which the last division fault was raised, as the processor reports it.
std::uint16_t divisionFaultOffset(Context& ctx);

// Interrupt vectors the program hooks: the PC's own numbers.
namespace interrupt = pc::vector;

}  // namespace vortane
