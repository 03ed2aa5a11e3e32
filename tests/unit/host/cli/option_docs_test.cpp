// --help, the README and the manual page tell the player one story of the options: each shows
// every option of the option table with the table's form of its value and names no option the
// table lacks, the manual page lists them in the table's groups and order, and the README and the
// manual page name the settings the table has.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/cli/help_text.h"
#include "host/cli/option_table.h"
#include "host/cli/settings.h"
#include "host/keys/host_action.h"

namespace host {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = VORTANE_SOURCE_DIR;

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs of spaces and line breaks as one space, so that a phrase reads the same however it wraps.
std::string oneLine(const std::string& text) {
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

// The README's parts about the program's command line, each from its heading to the next
// heading named; the other parts are about other programs (scripts/web.sh, vortane-soak).
constexpr std::pair<std::string_view, std::string_view> kReadmeParts[] = {
    {"\n## Playing\n", "\n## In a browser\n"},
    {"\n## Command line\n", "\n### Soak\n"},
};

std::string readmeText() {
    const std::string readme = readText(kSourceDir / "README.md");
    std::string text;
    for (const auto& [from, to] : kReadmeParts) {
        const std::size_t begin = readme.find(from);
        const std::size_t end = readme.find(to, begin);
        EXPECT_NE(begin, std::string::npos) << from;
        EXPECT_NE(end, std::string::npos) << to;
        if (begin != std::string::npos && end != std::string::npos)
            text += readme.substr(begin, end - begin);
    }
    return text;
}

// A line of the manual page: its macro (empty for a line of text) and the text it shows.
struct ManLine {
    std::string macro;
    std::string text;
    bool joinsNext = false;  // it ends in \c: the next line goes on without a space
};

struct Escape {
    std::string_view roff;
    std::string_view shown;
};

constexpr Escape kEscapes[] = {
    {"\\-", "-"},    {"\\~", " "},    {"\\&", ""},     {"\\e", "\\"},  {"\\(mu", "x"},
    {"\\(lq", "\""}, {"\\(rq", "\""}, {"\\(dq", "\""}, {"\\(oq", "'"}, {"\\(cq", "'"},
    {"\\fI", ""},    {"\\fB", ""},    {"\\fR", ""},    {"\\fP", ""},
};

std::string unescaped(std::string_view roff) {
    std::string shown;
    for (std::size_t at = 0; at < roff.size();) {
        const Escape* escape = nullptr;
        for (const Escape& e : kEscapes)
            if (roff.substr(at).starts_with(e.roff)) escape = &e;
        if (escape) {
            shown += escape->shown;
            at += escape->roff.size();
        } else {
            shown += roff[at++];
        }
    }
    return shown;
}

// The words after a macro's name; a word in double quotes may hold spaces.
std::vector<std::string> macroWords(std::string_view rest) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < rest.size()) {
        if (rest[at] == ' ') {
            ++at;
        } else if (rest[at] == '"') {
            const std::size_t close = rest.find('"', at + 1);
            words.emplace_back(rest.substr(at + 1, close - at - 1));
            at = close == std::string_view::npos ? rest.size() : close + 1;
        } else {
            const std::size_t space = std::min(rest.find(' ', at), rest.size());
            words.emplace_back(rest.substr(at, space - at));
            at = space;
        }
    }
    return words;
}

// The font macros that set their words one after another in alternating fonts, with no space.
constexpr std::string_view kAlternatingFonts[] = {"BI", "IB", "BR", "RB", "IR", "RI"};

ManLine manLine(std::string_view line) {
    ManLine shown;
    if (line.ends_with("\\c")) {
        shown.joinsNext = true;
        line.remove_suffix(2);
    }
    if (!line.starts_with('.')) {
        shown.text = unescaped(line);
        return shown;
    }
    const std::size_t space = std::min(line.find(' '), line.size());
    shown.macro = std::string(line.substr(1, space - 1));
    if (shown.macro == "TP") return shown;  // its word is an indent, not text
    const bool alternating =
        std::ranges::find(kAlternatingFonts, shown.macro) != std::end(kAlternatingFonts);
    for (const std::string& word : macroWords(line.substr(space))) {
        if (!shown.text.empty() && !alternating) shown.text += ' ';
        shown.text += unescaped(word);
    }
    return shown;
}

std::vector<ManLine> manPage() {
    std::istringstream page(readText(kSourceDir / "docs" / "vortane.6"));
    std::vector<ManLine> lines;
    for (std::string line; std::getline(page, line);) lines.push_back(manLine(line));
    EXPECT_GT(lines.size(), 100u);
    return lines;
}

std::string manText(const std::vector<ManLine>& lines) {
    std::string text;
    bool joined = false;
    for (const ManLine& line : lines) {
        if (!joined) text += ' ';
        text += line.text;
        joined = line.joinsNext;
    }
    return oneLine(text);
}

// An option as a text shows it: `--NAME`, and the word in capitals after it, if any (its value's
// form, where the option takes a value).
struct Mention {
    std::string name;
    std::string valueName;
};

std::vector<Mention> mentions(const std::string& text) {
    static const std::regex option(R"(--([a-z][a-z-]*[a-z])(\s+([A-Z](?:[A-Z:]*[A-Z])?))?)");
    std::vector<Mention> found;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), option);
         m != std::sregex_iterator(); ++m)
        found.push_back({(*m)[1].str(), (*m)[3].str()});
    return found;
}

// `--NAME VALUE`, or `--NAME` for an option without a value.
std::string usage(const HostOption& option) {
    std::string shown = "--" + std::string(option.name);
    if (option.takesValue()) shown += " " + std::string(option.valueName);
    if (!option.shortName.empty()) shown += ", " + std::string(option.shortName);
    return shown;
}

// Every option of the table is shown as `--NAME VALUE` (`--NAME` for one without a value); every
// `--NAME` is an option of the table, and an option that takes a value is never shown with a
// form other than its own.
void expectOneStoryOfTheOptions(const std::string& text, std::string_view document) {
    const std::vector<Mention> found = mentions(text);
    for (const Mention& mention : found) {
        const HostOption* option = findOption(mention.name);
        EXPECT_TRUE(option) << document << " names --" << mention.name
                            << ", which is no option of the program";
        if (option && option->takesValue() && !mention.valueName.empty()) {
            EXPECT_EQ(mention.valueName, option->valueName) << document << ": --" << option->name;
        }
    }
    for (const HostOption& option : hostOptions()) {
        const bool shown = std::ranges::any_of(found, [&](const Mention& mention) {
            return mention.name == option.name &&
                   (!option.takesValue() || mention.valueName == option.valueName);
        });
        EXPECT_TRUE(shown) << document << " does not show " << usage(option);
    }
}

// The settings as `text` names them, in its order: the words from "the names of the window
// options" to "a switch's value".
std::vector<std::string> namedSettings(const std::string& text) {
    constexpr std::string_view kBefore = "the names of the window options";
    const std::size_t begin = text.find(kBefore);
    const std::size_t end = text.find("a switch's value", begin);
    if (begin == std::string::npos || end == std::string::npos) return {};
    const std::string list = text.substr(begin + kBefore.size(), end - begin - kBefore.size());
    static const std::regex name("[a-z][a-z-]*[a-z]");
    std::vector<std::string> names;
    for (auto m = std::sregex_iterator(list.begin(), list.end(), name); m != std::sregex_iterator();
         ++m)
        if (m->str() != "and") names.push_back(m->str());
    return names;
}

std::vector<std::string> settings() {
    std::vector<std::string> names;
    for (std::string_view name : settingNames()) names.emplace_back(name);
    return names;
}

TEST(OptionDocs, HelpReadmeAndManualPageShowEveryOptionAsTheProgramTakesIt) {
    expectOneStoryOfTheOptions(helpText(), "--help");
    expectOneStoryOfTheOptions(oneLine(readmeText()), "README.md");
    expectOneStoryOfTheOptions(manText(manPage()), "docs/vortane.6");
}

// The manual page's OPTIONS: each group's heading, then each item of it as `--NAME VALUE` (a
// switch as `--NAME[=yes|=no]`), as --help lists them.
TEST(OptionDocs, ManualPageListsTheOptionsInTheGroupsAndOrderOfHelp) {
    std::vector<std::string> expected;
    for (const OptionGroup& group : optionGroups()) {
        expected.push_back("heading " + std::string(group.heading));
        for (const HostOption& option : group.options) {
            expected.push_back(usage(option) + (option.isSwitch() ? "[=yes|=no]" : ""));
        }
    }
    const std::vector<ManLine> lines = manPage();
    std::vector<std::string> listed;
    bool inOptions = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].macro == "SH") inOptions = lines[i].text == "OPTIONS";
        if (!inOptions) continue;
        if (lines[i].macro == "SS") listed.push_back("heading " + lines[i].text);
        if (lines[i].macro == "TP" && i + 1 < lines.size()) listed.push_back(lines[i + 1].text);
    }
    EXPECT_EQ(listed, expected);
}

TEST(OptionDocs, ReadmeAndManualPageNameTheSettingsTheProgramHas) {
    EXPECT_EQ(namedSettings(oneLine(readmeText())), settings());
    EXPECT_EQ(namedSettings(manText(manPage())), settings());
}

// A binding names a host action as the program does: every one of them is told where bindings
// are, with an example of a bound rewind.
TEST(OptionDocs, HelpReadmeAndManualPageNameTheHostActionsThatKeysCanBeBoundTo) {
    const std::pair<std::string, std::string_view> documents[] = {
        {oneLine(helpText()), "--help"},
        {oneLine(readmeText()), "README.md"},
        {oneLine(manText(manPage())), "docs/vortane.6"},
    };
    for (const auto& [text, document] : documents) {
        for (const HostActionName& action : hostActionNames()) {
            const std::regex named("(^|[^a-z-])" + std::string(action.name) + "($|[^a-z-])");
            EXPECT_TRUE(std::regex_search(text, named)) << document << ": " << action.name;
        }
        EXPECT_NE(text.find("bind = pad-leftshoulder rewind"), std::string::npos) << document;
    }
}

}  // namespace
}  // namespace host
