// One file named for two of the run's files is bad usage, told before anything runs.
#include "host/cli/shared_file_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/cli/options.h"

namespace {

TEST(SharedFilePath, IsBadUsageNamingBothOptions) {
    const struct {
        std::vector<std::string> args;
        const char* first;
        const char* second;
    } kCases[] = {
        {{"--trace", "same", "--wav", "same"}, "--trace", "--wav"},
        {{"--record", "out/k", "--dump", "exit:out/./k"}, "--record", "--dump"},
        {{"--keys", "k", "--record", "k"}, "--keys", "--record"},
        {{"--screenshot", "1:p", "--screenshot", "2:p"}, "--screenshot", "--screenshot"},
    };
    for (const auto& c : kCases) {
        const host::ParseResult r = host::parseHostOptions(c.args);
        ASSERT_TRUE(r.error) << c.args[1];
        EXPECT_EQ(r.error->exitStatus, 2);
        const std::string& message = r.error->message;
        EXPECT_NE(message.find(std::string(c.first) + " and " + c.second), std::string::npos)
            << message;
    }
    EXPECT_FALSE(host::parseHostOptions({"--trace", "a", "--wav", "b", "--dump", "1:c"}).error);
}

}  // namespace
