/*
 * Checks how faults raised in Real6 arithmetic reach the callback stored in the context, and what
 * comes back when none is set.
 */
#include "runtime/real6_context.h"

#include <gtest/gtest.h>

#include "runtime/real6.h"
#include "state/context.h"

namespace vortane {
namespace {

TEST(ContextRealFaults, HandsTheCodeToTheProgramsFaultCallback) {
    Context ctx;
    static std::uint16_t seen;
    seen = 0;
    ctx.data.faultCallback = [](Context&, std::uint16_t code) { seen = code; };
    ContextRealFaults faults(ctx);
    EXPECT_EQ(real6Div(real6FromInt(1), real6FromInt(0), faults), Real6{});
    EXPECT_EQ(seen, error_code::kRealDivisionByZero);
}

TEST(ContextRealFaults, WithoutACallbackTheOperationGivesZero) {
    Context ctx;
    ContextRealFaults faults(ctx);
    // 60000 is a valid Real6 but exceeds 32767, so the conversion faults, not the product.
    EXPECT_EQ(real6ToInt(real6Mul(real6FromInt(30000), real6FromInt(2), faults), faults), 0);
}

}  // namespace
}  // namespace vortane
