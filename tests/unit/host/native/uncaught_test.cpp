/*
 * Checks that exitStatusCatchingAll hands back the callable's own result, and turns a standard
 * exception into one line on stderr and kExitFailure.
 */
#include "host/native/uncaught.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace host {
namespace {

TEST(Uncaught, AStandardExceptionIsOneLineAndTheFailureStatus) {
    EXPECT_EQ(exitStatusCatchingAll([] { return 3; }), 3);
    const struct {
        void (*thrower)();
        const char* line;
    } cases[] = {
        {[] { throw std::bad_alloc(); }, "vortane: out of memory\n"},
        {[] { throw std::runtime_error("disk on fire"); }, "vortane: disk on fire\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        // The throwers return void, so this wrapper supplies the int result that the call expects.
        const int status = exitStatusCatchingAll([&]() -> int {
            c.thrower();
            return 0;
        });
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(status, kExitFailure);
    }
}

}  // namespace
}  // namespace host
