// The text front end as the user sees it: the shareware notice, the main menu, the instructions
// and the programmers' note, driven by key scripts and read back from screen dumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "headless_outputs.h"
#include "headless_session.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDirectory = fs::path(VORTANE_SOURCE_DIR) / "tests/scenario/golden";

// A key pressed at a virtual time in milliseconds and released 50 ms later.
struct Press {
    int atMs;
    std::string key;
};

std::string pressScript(const std::vector<Press>& presses) {
    std::vector<KeyPress> keys;
    for (const Press& p : presses) keys.push_back({static_cast<double>(p.atMs), p.key, 50});
    return keyScript(keys);
}

// A dump without its time line: the state lines, then "chars" and "attrs" with a row each.
struct Screen {
    std::string state;
    std::vector<std::string> chars;
    std::vector<std::string> attrs;

    bool operator==(const Screen&) const = default;
    std::string text() const {
        std::string all = state + "chars\n";
        for (const std::string& row : chars) all += row + '\n';
        all += "attrs\n";
        for (const std::string& row : attrs) all += row + '\n';
        return all;
    }
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << '\n' << screen.text();
}

// A missing or short dump fails its comparisons rather than the indexing of its rows.
Screen screenOf(headless_outputs::LowResDump dump) {
    dump.chars.resize(std::max<std::size_t>(dump.chars.size(), 25));
    dump.attrs.resize(std::max<std::size_t>(dump.attrs.size(), 25));
    return {dump.state, dump.chars, dump.attrs};
}

// The rows, from 1, on which two screens differ in characters or colours.
std::vector<int> differingRows(const Screen& a, const Screen& b) {
    std::vector<int> rows;
    for (std::size_t i = 0; i < a.chars.size() && i < b.chars.size(); ++i)
        if (a.chars[i] != b.chars[i] || a.attrs[i] != b.attrs[i])
            rows.push_back(static_cast<int>(i) + 1);
    return rows;
}

bool showsMenu(const Screen& screen) {
    for (const std::string& row : screen.chars)
        if (row.find("│ RETURN │  Begin Vortane.") != std::string::npos) return true;
    return false;
}

struct FrontEndScenario : ::testing::Test {
    HeadlessSession session;

    // Runs for at most three virtual seconds with the given key script and returns the dumps
    // taken at the given times (seconds) followed by the one taken at the end.
    std::vector<Screen> screensAt(const std::string& script, const std::vector<double>& times,
                                  const std::vector<std::string>& gameArgs = {},
                                  int* exitStatus = nullptr) {
        std::vector<double> timesMs;
        for (double t : times) timesMs.push_back(t * 1000);
        const HeadlessSession::Run run = session.run(script, timesMs, gameArgs, 3);
        if (exitStatus) *exitStatus = run.exitStatus;
        std::vector<headless_outputs::LowResDump> dumps = run.dumps;
        dumps.push_back(run.atExit);
        std::vector<Screen> screens;
        for (std::size_t i = 0; i < dumps.size(); ++i) {
            if (dumps[i].state.empty())
                ADD_FAILURE() << "no dump "
                              << (i < times.size() ? std::to_string(times[i]) : "at exit") << ": "
                              << run.standardOutput;
            screens.push_back(screenOf(dumps[i]));
        }
        return screens;
    }
    Screen screenAt(const std::vector<Press>& presses, double time) {
        return screensAt(pressScript(presses), {time}).front();
    }
};

// Whole screens against expected dumps; VORTANE_UPDATE_GOLDEN=1 rewrites the expected files.
struct GoldenCase {
    const char* name;
    std::vector<Press> presses;
    double dumpAt;
};

const GoldenCase kGoldenCases[] = {
    {"notice", {}, 0.5},
    // Esc at the notice only opens the menu.
    {"menu_first_layout", {{300, "esc"}}, 0.5},
    {"instructions", {{300, "space"}, {600, "i"}}, 0.9},
    {"programmers_note", {{300, "space"}, {600, "p"}}, 0.9},
    {"menu_full_layout", {{300, "space"}, {600, "i"}, {900, "space"}}, 1.2},
    {"menu_full_layout", {{300, "space"}, {600, "p"}, {900, "esc"}}, 1.2},
};

TEST_F(FrontEndScenario, ScreensMatchTheirExpectedDumps) {
    const bool update = std::getenv("VORTANE_UPDATE_GOLDEN") != nullptr;
    for (const GoldenCase& c : kGoldenCases) {
        const fs::path golden = kGoldenDirectory / (std::string(c.name) + ".txt");
        const std::string shown = screenAt(c.presses, c.dumpAt).text();
        if (update) writeFile(golden, shown);
        EXPECT_EQ(shown, readFile(golden)) << c.name;
    }
}

TEST_F(FrontEndScenario, DifficultyCyclesInPlaceAndOtherKeysChangeNothing) {
    struct Layout {
        std::vector<Press> toMenu;
        int difficultyRow;
        bool cursorParked;  // only the first layout puts the cursor back in the corner
    };
    // The D that ends the notice is not taken by the menu as well.
    const Layout layouts[] = {{{{300, "d"}}, 21, true},
                              {{{300, "esc"}, {400, "i"}, {500, "space"}}, 12, false}};
    for (const Layout& layout : layouts) {
        std::vector<Press> presses = layout.toMenu;
        for (int at : {800, 1100, 1400}) presses.push_back({at, "d"});
        presses.push_back({1700, "x"});
        presses.push_back({1800, "f5"});
        const std::vector<Screen> s = screensAt(pressScript(presses), {0.7, 1.0, 1.3, 1.6, 1.95});
        const std::size_t row = static_cast<std::size_t>(layout.difficultyRow - 1);
        const char* expected[] = {"Medium", "Original", "Easy", "Medium"};
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NE(s[i].chars[row].find(std::string("│      D │  Difficulty: ") + expected[i]),
                      std::string::npos)
                << layout.difficultyRow << ": " << s[i].chars[row];
        for (std::size_t i = 1; i < 4; ++i)
            EXPECT_EQ(differingRows(s[i - 1], s[i]), std::vector<int>{layout.difficultyRow});
        for (std::size_t i = 1; i < 4; ++i)
            EXPECT_EQ(s[i].state == s[0].state, layout.cursorParked);
        EXPECT_EQ(s[3].chars, s[0].chars);
        EXPECT_EQ(s[3].attrs, s[0].attrs);
        EXPECT_EQ(s[4], s[3]);
    }
}

Screen goldenScreen(const char* name) {
    return screenOf(
        headless_outputs::parseDump(readFile(kGoldenDirectory / (std::string(name) + ".txt"))));
}

TEST_F(FrontEndScenario, KeyHeldFromTheMenuDoesNotEndTheScreenItOpened) {
    const struct {
        std::string key;
        const char* screen;
    } cases[] = {{"i", "instructions"}, {"p", "programmers_note"}};
    for (const auto& c : cases) {
        const std::string script = pressScript({{300, "space"}}) + "600 down " + c.key +
                                   "\n1200 up " + c.key + "\n" + pressScript({{1500, "enter"}});
        const std::vector<Screen> s = screensAt(script, {1.0, 1.4, 1.7});
        EXPECT_EQ(s[0], goldenScreen(c.screen)) << c.key << " held";
        EXPECT_EQ(s[1], goldenScreen(c.screen)) << c.key << " released";
        EXPECT_EQ(s[2], goldenScreen("menu_full_layout")) << c.key << " pressed again";
    }
}

TEST_F(FrontEndScenario, LastInstructionLineEndsAtColumn74WithoutScrolling) {
    const Screen s = screenAt({{300, "space"}, {600, "i"}}, 0.9);
    EXPECT_NE(s.state.find("cursor 74 24 hidden"), std::string::npos) << s.state;
    EXPECT_EQ(s.chars.front().rfind("       Instructions for Vortane. ", 0), 0u);
    EXPECT_EQ(s.chars.back(),
              std::string(47, ' ') + "Press any key to continue." + std::string(7, ' '));
}

TEST_F(FrontEndScenario, EscInTheMenuLeavesACleanTextScreen) {
    int status = -1;
    const Screen end =
        screensAt(pressScript({{300, "space"}, {600, "esc"}}), {}, {}, &status).back();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(end.state,
              "crtc rows 25 cols 80 scanlines 8\ndisplay on blink on border 0\ncursor 0 0 shown\n");
    EXPECT_EQ(end.chars, std::vector<std::string>(25, std::string(80, ' ')));
    std::string whiteOnBlack;
    for (int column = 0; column < 80; ++column) whiteOnBlack += "0F";
    EXPECT_EQ(end.attrs, std::vector<std::string>(25, whiteOnBlack));
}

// Whatever follows the menu, the up arrow at the notice leads there without drawing the menu.
TEST_F(FrontEndScenario, UpArrowAtTheNoticeSkipsTheMenu) {
    const struct {
        const char* key;
        bool menuShown;
    } cases[] = {{"up", false}, {"space", true}};
    for (const auto& c : cases)
        EXPECT_EQ(showsMenu(screensAt(pressScript({{300, c.key}}), {}).back()), c.menuShown)
            << c.key;
}

// In the menu Enter and the up arrow start the game: the low-resolution screen is entered.
TEST_F(FrontEndScenario, EnterOrUpArrowInTheMenuStartsTheGame) {
    const struct {
        const char* key;
        bool started;
    } cases[] = {{"enter", true}, {"up", true}, {"x", false}};
    for (const auto& c : cases) {
        const Screen s = screenAt({{300, "space"}, {600, c.key}}, 1.5);
        EXPECT_EQ(s.state.rfind("crtc rows 100 ", 0) == 0, c.started) << c.key << '\n' << s.state;
    }
}

TEST_F(FrontEndScenario, MenuShowsTheDifficultyOfTheCommandLine) {
    const struct {
        std::vector<std::string> args;
        const char* shown;
    } cases[] = {{{}, "Medium  "},
                 {{"1"}, "Easy    "},
                 {{"3"}, "Original"},
                 {{"x", "3"}, "Medium  "},
                 {{"12"}, "Medium  "}};
    for (const auto& c : cases) {
        const Screen menu = screensAt(pressScript({{300, "space"}}), {0.5}, c.args).front();
        EXPECT_NE(menu.chars[20].find(std::string("Difficulty: ") + c.shown + "  │"),
                  std::string::npos)
            << menu.chars[20];
    }
}

TEST_F(FrontEndScenario, CtrlCTypedBeforeTheNoticeBreaksAtItsFirstCharacter) {
    int status = -1;
    const Screen end =
        screensAt("10 down ctrl\n20 down c\n30 up c\n40 up ctrl\n", {}, {}, &status).back();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(end.chars[1], std::string(21, ' ') + "─^C" + std::string(56, ' '));
    EXPECT_EQ(end.chars[2], "User Break, PC=E47B" + std::string(61, ' '));
    EXPECT_EQ(end.chars[3], "Program aborted" + std::string(65, ' '));
    EXPECT_NE(end.state.find("cursor 0 4"), std::string::npos) << end.state;
}

}  // namespace
