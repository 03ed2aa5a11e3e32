#pragma once

#include <cstdint>

#include "runtime/real6.h"

namespace vortane {

struct Context;

// Hands the real-number operations' faults to the program's fault callback, which reports them
// and ends the run. Without a callback (before set-up) a fault returns and the operation gives 0.
class ContextRealFaults final : public RealFaultSink {
  public:
    explicit ContextRealFaults(Context& ctx) : ctx_(ctx) {}
    void fault(std::uint16_t code) override;

  private:
    Context& ctx_;
};

}  // namespace vortane
