// The attract screen as the user meets it after the menu, from headless runs: its dumps, and the
// speaker's tones in the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>

#include "banner_window.h"
#include "frontend/title_banners.h"
#include "legacy_file.h"
#include "program_run.h"
#include "state/context.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kCreditBanner = 40195;
constexpr std::uint16_t kCreditPeriod = 164;
// Longer than a scroll step: the screen looks at the keys once a step.
constexpr double kHeldMs = 150;
// Warble steps follow each other by two scroll steps (at most about 112 ms) while the banner
// scrolls, and by 120 delay units (about 120 ms) while it pauses.
constexpr double kPauseGapMs = 115;

// Space at the notice opens the menu, Enter there the attract screen; the given keys go with
// them, each held for kHeldMs.
struct Press {
    double atMs;
    std::string key;
};
std::string scriptWith(std::vector<Press> presses) {
    presses.insert(presses.begin(), {{300, "space"}, {1000, "enter"}});
    std::vector<std::pair<double, std::string>> events;
    for (const Press& p : presses) {
        events.push_back({p.atMs, "down " + p.key});
        events.push_back({p.atMs + kHeldMs, "up " + p.key});
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::ostringstream script;
    for (const auto& [atMs, event] : events) script << atMs << ' ' << event << '\n';
    return script.str();
}

// A tone given to the speaker: the trace's two writes of the divisor to port 42h.
struct Tone {
    double atMs;
    int divisor;
};
std::vector<Tone> tonesOf(const std::string& trace) {
    std::istringstream in(trace);
    std::vector<Tone> tones;
    int lowByte = -1;  // the divisor's low byte, once written
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long us = 0;
        std::string what, port, value;
        fields >> us >> what >> port >> value;
        if (what != "out" || port != "42") continue;
        const int byte = std::stoi(value, nullptr, 16);
        if (lowByte < 0) {
            lowByte = byte;
            continue;
        }
        tones.push_back({static_cast<double>(us) / 1000.0, lowByte | byte << 8});
        lowByte = -1;
    }
    return tones;
}
std::vector<Tone> tonesBetween(const std::vector<Tone>& tones, double fromMs, double toMs) {
    std::vector<Tone> between;
    for (const Tone& t : tones)
        if (t.atMs >= fromMs && t.atMs < toMs) between.push_back(t);
    return between;
}
// The index of the first tone of each pause: ten or more tones spaced by the pause's gap.
std::vector<std::size_t> pauseStarts(const std::vector<Tone>& tones) {
    std::vector<std::size_t> starts;
    std::size_t run = 0;
    for (std::size_t i = 1; i < tones.size(); ++i) {
        run = tones[i].atMs - tones[i - 1].atMs > kPauseGapMs ? run + 1 : 0;
        if (run == 10) starts.push_back(i - 9);
    }
    return starts;
}

// A dump of the 100-row screen: its state lines and the colour byte of each cell.
struct LowResDump {
    std::string state;
    std::vector<std::string> attrs;
    std::uint8_t colour(std::uint16_t x, std::uint16_t y) const {
        return static_cast<std::uint8_t>(std::stoi(attrs.at(y).substr(2 * x, 2), nullptr, 16));
    }
};
LowResDump parseDump(const std::string& dump) {
    std::istringstream in(dump);
    LowResDump screen;
    std::string line;
    while (std::getline(in, line) && line != "chars")
        if (line.rfind("time ", 0) != 0) screen.state += line + '\n';
    while (std::getline(in, line) && line != "attrs") {
    }
    while (std::getline(in, line)) screen.attrs.push_back(line);
    return screen;
}

// The credit banner's scroll position that a dump shows, from banners built as the program
// builds them.
std::optional<std::uint16_t> creditPosition(const LowResDump& dump) {
    static const std::unique_ptr<vortane::Context> banners = [] {
        auto ctx = std::make_unique<vortane::Context>();
        vortane::buildTitleBanners(*ctx);
        return ctx;
    }();
    const auto strip = banner_window::shownStrip(
        [&](std::uint16_t x, std::uint16_t y) { return dump.colour(x, y); });
    return banner_window::positionShown(strip, banners->image, kCreditBanner, kCreditPeriod);
}

struct AttractScenario : ::testing::Test {
    TemporaryDirectory dir;
    ProgramCopy copy{dir.path()};
    void SetUp() override { writeFile(dir.path() / "VORTANE.EXE", acceptedLegacyFile()); }

    // Runs the script to its end; the trace, and the dumps at the given times and at the exit.
    struct Run {
        int exitStatus;
        std::vector<Tone> tones;
        std::vector<LowResDump> dumps;
    };
    Run run(const std::string& script, const std::vector<double>& dumpTimesMs) {
        writeFile(dir.path() / "keys.txt", script);
        std::vector<std::string> args{"--headless",
                                      "--until",
                                      "30",
                                      "--keys",
                                      (dir.path() / "keys.txt").string(),
                                      "--trace",
                                      (dir.path() / "trace.txt").string()};
        std::vector<fs::path> files;
        for (double t : dumpTimesMs) {
            files.push_back(dir.path() / ("dump" + std::to_string(files.size()) + ".txt"));
            args.insert(args.end(),
                        {"--dump", std::to_string(t / 1000) + ":" + files.back().string()});
        }
        files.push_back(dir.path() / "exit.txt");
        args.insert(args.end(), {"--dump", "exit:" + files.back().string()});
        const ProgramRun r = runProgram(copy.program, args, dir.path());
        EXPECT_EQ(r.standardError, "");
        Run result{r.exitStatus, tonesOf(readFile(dir.path() / "trace.txt")), {}};
        for (const fs::path& file : files) result.dumps.push_back(parseDump(readFile(file)));
        return result;
    }
};

// A moment within the delay unit that follows a warble step, before the next strip is drawn.
double justAfter(const Tone& t) {
    return t.atMs + 0.3;
}

TEST_F(AttractScenario, BeforeTheFirstGameTheCreditScrollsWithTwoPausesAndSound) {
    // F9 in the menu does not keep the attract screen quiet.
    const std::string script = scriptWith({{600, "f9"}, {14000, "esc"}});
    const Run first = run(script, {3000});
    ASSERT_EQ(first.exitStatus, 0);
    EXPECT_EQ(first.dumps.back().state.rfind("crtc rows 25 cols 80 scanlines 8\n", 0), 0u);

    const LowResDump& shown = first.dumps[0];
    ASSERT_EQ(shown.state.rfind("crtc rows 100 cols 80 scanlines 2\ndisplay on blink off", 0), 0u);
    // No score band: the top rows show the backdrop, row 0 every colour in pixel order.
    std::string everyColour;
    for (int x = 0; x < 80; x += 8) everyColour += "0123456789ABCDEF";
    EXPECT_EQ(shown.attrs[0], everyColour);
    EXPECT_EQ(shown.colour(1, 5), 0xC2);

    ASSERT_GT(first.tones.size(), 100u);
    for (const Tone& t : first.tones) ASSERT_GT(t.divisor, 100) << t.atMs;  // below 12 kHz
    const std::vector<std::size_t> pauses = pauseStarts(first.tones);
    ASSERT_EQ(pauses, (std::vector<std::size_t>{41, 92}));
    for (std::size_t p : pauses)  // ten steps, then the scroll goes on
        EXPECT_LT(first.tones[p + 10].atMs - first.tones[p + 9].atMs, kPauseGapMs) << p;

    // Every second scroll step warbles; midway through each pause the banner holds "Press Any
    // Key" near the middle, then the credit.
    const Run second =
        run(script, {justAfter(first.tones[10]), justAfter(first.tones[pauses[0] + 4]),
                     justAfter(first.tones[pauses[1] + 4])});
    EXPECT_EQ(creditPosition(second.dumps[0]), 21);
    EXPECT_EQ(creditPosition(second.dumps[1]), 81);
    EXPECT_EQ(creditPosition(second.dumps[2]), 163);
}

TEST_F(AttractScenario, F9MutesAndF10UnmutesEachRestartingTheScroll) {
    const std::string script = scriptWith({{4000, "f9"}, {6000, "f10"}, {8000, "esc"}});
    const Run first = run(script, {});
    ASSERT_EQ(first.exitStatus, 0);
    const auto muted = [](const Tone& t) { return t.divisor == 36 || t.divisor == 18; };
    const struct {
        double fromMs, toMs;
        bool muted;
    } windows[] = {{0, 4000, false}, {4000 + kHeldMs, 6000, true}, {6000 + kHeldMs, 8000, false}};
    for (const auto& w : windows) {
        const std::vector<Tone> tones = tonesBetween(first.tones, w.fromMs, w.toMs);
        ASSERT_GT(tones.size(), 10u) << w.fromMs;
        for (const Tone& t : tones) EXPECT_EQ(muted(t), w.muted) << t.atMs << " " << t.divisor;
    }

    // The first warble step after each key's release shows the banner's second column.
    const Run second = run(script, {justAfter(tonesBetween(first.tones, 4000 + kHeldMs, 1e9)[0]),
                                    justAfter(tonesBetween(first.tones, 6000 + kHeldMs, 1e9)[0])});
    EXPECT_EQ(creditPosition(second.dumps[0]), 1);
    EXPECT_EQ(creditPosition(second.dumps[1]), 1);
}

}  // namespace
