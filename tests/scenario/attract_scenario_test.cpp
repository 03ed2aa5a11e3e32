// The attract screen as the user meets it after the menu, from headless runs: its dumps, and the
// speaker's tones in the trace.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "banner_window.h"
#include "frontend/title_banners.h"
#include "headless_outputs.h"
#include "headless_session.h"
#include "state/context.h"

namespace {

using headless_outputs::LowResDump;
using headless_outputs::Tone;

constexpr std::uint16_t kCreditBanner = 40195;
constexpr std::uint16_t kCreditPeriod = 164;
// How long each key is held (the scripts' default): longer than a scroll step, as the screen
// looks at the keys once a step.
const double kHeldMs = KeyPress{}.heldMs;
// Warble steps follow each other by two scroll steps (at most about 112 ms) while the banner
// scrolls, and by 120 delay units (about 120 ms) while it pauses.
constexpr double kPauseGapMs = 115;

std::vector<Tone> tonesBetween(const std::vector<Tone>& tones, double fromMs, double toMs) {
    std::vector<Tone> between;
    for (const Tone& t : tones)
        if (t.ms() >= fromMs && t.ms() < toMs) between.push_back(t);
    return between;
}
// The index of the first tone of each pause: ten or more tones spaced by the pause's gap.
std::vector<std::size_t> pauseStarts(const std::vector<Tone>& tones) {
    std::vector<std::size_t> starts;
    std::size_t run = 0;
    for (std::size_t i = 1; i < tones.size(); ++i) {
        run = tones[i].ms() - tones[i - 1].ms() > kPauseGapMs ? run + 1 : 0;
        if (run == 10) starts.push_back(i - 9);
    }
    return starts;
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
    HeadlessSession session;

    // Runs the script to its end; the speaker's tones, and the dumps at the given times and at
    // the exit.
    struct Run {
        int exitStatus;
        std::vector<Tone> tones;
        std::vector<LowResDump> dumps;
        LowResDump atExit;
    };
    Run run(const std::string& script, const std::vector<double>& dumpTimesMs) {
        const HeadlessSession::Run r = session.run(script, dumpTimesMs, {}, 30);
        EXPECT_EQ(r.standardError, "");
        return {r.exitStatus, headless_outputs::speakerTones(r.trace), r.dumps, r.atExit};
    }
};

// A moment within the delay unit that follows a warble step, before the next strip is drawn.
double justAfter(const Tone& t) {
    return t.ms() + 0.3;
}

TEST_F(AttractScenario, BeforeTheFirstGameTheCreditScrollsWithTwoPausesAndSound) {
    // F9 in the menu does not keep the attract screen quiet.
    const std::string script = attractScript({{600, "f9"}, {14000, "esc"}});
    const Run first = run(script, {3000});
    ASSERT_EQ(first.exitStatus, 0);
    EXPECT_EQ(first.atExit.state.rfind("crtc rows 25 cols 80 scanlines 8\n", 0), 0u);

    const LowResDump& shown = first.dumps[0];
    ASSERT_EQ(shown.state.rfind("crtc rows 100 cols 80 scanlines 2\ndisplay on blink off", 0), 0u);
    // No score band: the top rows show the backdrop, row 0 every colour in pixel order.
    std::string everyColour;
    for (int x = 0; x < 80; x += 8) everyColour += "0123456789ABCDEF";
    EXPECT_EQ(shown.attrs[0], everyColour);
    EXPECT_EQ(shown.colour(1, 5), 0xC2);

    ASSERT_GT(first.tones.size(), 100u);
    for (const Tone& t : first.tones) ASSERT_GT(t.divisor, 100) << t.ms();  // below 12 kHz
    const std::vector<std::size_t> pauses = pauseStarts(first.tones);
    ASSERT_EQ(pauses, (std::vector<std::size_t>{41, 92}));
    for (std::size_t p : pauses)  // ten steps, then the scroll goes on
        EXPECT_LT(first.tones[p + 10].ms() - first.tones[p + 9].ms(), kPauseGapMs) << p;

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
    const std::string script = attractScript({{4000, "f9"}, {6000, "f10"}, {8000, "esc"}});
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
        for (const Tone& t : tones) EXPECT_EQ(muted(t), w.muted) << t.ms() << " " << t.divisor;
    }

    // The first warble step after each key's release shows the banner's second column.
    const Run second = run(script, {justAfter(tonesBetween(first.tones, 4000 + kHeldMs, 1e9)[0]),
                                    justAfter(tonesBetween(first.tones, 6000 + kHeldMs, 1e9)[0])});
    EXPECT_EQ(creditPosition(second.dumps[0]), 1);
    EXPECT_EQ(creditPosition(second.dumps[1]), 1);
}

}  // namespace
