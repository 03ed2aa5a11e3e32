// Inputs the fuzz targets (fuzz/) found that break a promise of the code they reach, kept as
// tests. A disabled one waits for its fix in the code it names; the fuzz target skips the same
// inputs until then, so enable the test and remove the skip together.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "host/cli/options.h"
#include "host/recording/key_script.h"

namespace host {
namespace {

// formatKeyEvent promises that its line reads back into the same tick. Near 4e11 ms the tick
// count passes 2^52 and the way through double milliseconds gave one tick more: such times are
// now refused, and the latest one allowed still reads back exactly.
TEST(FuzzFindings, KeyEventLinesReadBackTheSameTickAtLateTimes) {
    std::istringstream refused("404444444488 down 1\n");
    EXPECT_TRUE(std::holds_alternative<KeyScriptError>(parseKeyScript(refused, "late.keys")));

    std::istringstream in("9999999999.999937 down 1\n");
    const KeyScript script = parseKeyScript(in, "late.keys");
    const auto& events = std::get<std::vector<KeyEvent>>(script);
    ASSERT_EQ(events.size(), 1u);

    std::istringstream line(formatKeyEvent(events[0]) + "\n");
    const KeyScript reread = parseKeyScript(line, "formatted.keys");
    ASSERT_TRUE(std::holds_alternative<std::vector<KeyEvent>>(reread));
    EXPECT_EQ(std::get<std::vector<KeyEvent>>(reread), events);
}

// A usage error is one line: an argument quoted in it shows its line break as \x0A.
TEST(FuzzFindings, UsageErrorShowsALineBreakInAnArgumentOnOneLine) {
    for (const char* arg : {"--headl\nuntil", "--x\r"}) {
        const ParseResult parsed = parseHostOptions(std::vector<std::string>{arg});
        ASSERT_TRUE(parsed.error) << arg;
        EXPECT_EQ(parsed.error->message.find_first_of("\r\n"), std::string::npos)
            << parsed.error->message;
        EXPECT_NE(parsed.error->message.find("\\x0"), std::string::npos) << parsed.error->message;
    }
}

}  // namespace
}  // namespace host
