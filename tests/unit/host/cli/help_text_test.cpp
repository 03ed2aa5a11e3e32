/*
 * Tests the text printed for --help and --version by searching it for what a player needs. The
 * position of the headings \"Playing\" and \"Options\" splits the help, so their order matters as
 * well as their presence. Key names come from the program's own table, while the options are
 * listed here by hand.
 */
#include "host/cli/help_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "host/keys/key_names.h"

namespace host {
namespace {

TEST(HelpText, StartsWithAScreenOfPlaying) {
    const std::string help = helpText();
    const std::size_t playing = help.find("\nPlaying:\n");
    const std::size_t options = help.find("\nOptions:\n");
    ASSERT_NE(playing, std::string::npos);
    ASSERT_NE(options, std::string::npos);
    const std::string part = help.substr(0, options);
    // Counts the line breaks before the Options heading, so the title and the part on playing
    // together stay within 24 lines.
    EXPECT_LE(std::count(part.begin(), part.end(), '\n'), 24) << part;
    for (const char* topic :
         {"1, 2 or 3", "Easy", "Original", "arrow keys", "F1", "F2", "Esc", "Alt+Enter", "F11",
          "Ctrl+C", "Ctrl-Break", "VORTANE.EXE", "current directory"})
        EXPECT_NE(part.find(topic), std::string::npos) << topic;
    // The formats of files come after the options.
    EXPECT_GT(help.find("Key scripts"), options);
    EXPECT_GT(help.find("Dumps"), options);
    EXPECT_GT(help.find("Traces"), options);
}

TEST(HelpText, NamesEveryOptionAndKeyWithinEightyColumns) {
    std::string help = helpText();
    for (const char* option :
         {"--headless", "--keys FILE", "--record FILE", "--until SECONDS", "--dump WHEN:FILE",
          "--screenshot WHEN:FILE", "--trace FILE", "--wav FILE", "--scale N", "--fullscreen",
          "--integer-scale", "--volume N", "--nosound", "--speed X", "--round N", "--stats",
          "--help", "--version"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    for (const KeyName& key : keyNames()) {
        // The space in front keeps a short key name from being found in the middle of a longer
        // word.
        EXPECT_NE(help.find(" " + std::string(key.name)), std::string::npos) << key.name;
    }
    EXPECT_NE(help.find("(default 70)"), std::string::npos);
    EXPECT_NE(help.find("124"), std::string::npos);
    std::istringstream lines(help);
    // 79 characters at most leave the last of the eighty columns free.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

TEST(HelpText, VersionIsTheProgramAndItsVersion) {
    EXPECT_EQ(versionText(), std::string("vortane ") + VORTANE_VERSION);
}

}  // namespace
}  // namespace host
