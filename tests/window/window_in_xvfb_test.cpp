// The window back end in a real X window, on a virtual display of the test's own: keys typed
// with xdotool reach the PC, the window shows the PC's picture, closing it ends the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "host/recording/key_script.h"
#include "host/window/window_host.h"
#include "observed_host.h"
#include "pc/exit.h"
#include "pc/pc.h"
#include "pc/renderer.h"
#include "state/context.h"
#include "test_screen.h"
#include "xvfb_display.h"

namespace {

constexpr const char* kTitle = "Vortane v2";

class WindowInXvfb : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!display_.ok()) GTEST_SKIP() << "Xvfb is not available";
        if (display_.xdotool("version") != 0) GTEST_SKIP() << "xdotool is not available";
        setenv("DISPLAY", display_.name().c_str(), 1);
        options_.scale = 1;
        options_.noSound = true;
        options_.recordPath = (std::filesystem::temp_directory_path() /
                               ("vortane-window-record-" + std::to_string(getpid()) + ".txt"))
                                  .string();
        host::Recording replayed;
        replayed.events = scriptedKeys();
        window_ = host::makeWindowHost(options_, std::move(replayed));
        observed_ = std::make_unique<ObservedHost>(*window_);
        observed_->keyDelivered = [this](pc::Ticks at, std::uint8_t code) {
            delivered_.push_back(code);
            deliveredAt_.push_back(at);
        };
        ASSERT_EQ(window_->open(), std::nullopt);
        ctx_ = std::make_unique<vortane::Context>(*observed_);
        showTestScreen(ctx_->pc);
        window_->start(ctx_->pc);
        const auto id = display_.findWindow(kTitle);
        ASSERT_TRUE(id) << "no window titled " << kTitle;
        windowId_ = *id;
    }

    virtual std::vector<host::KeyEvent> scriptedKeys() const { return {}; }

    void TearDown() override {
        if (window_ && ctx_) window_->finish(ctx_->pc, 0);
        std::error_code ec;
        std::filesystem::remove(*options_.recordPath, ec);
    }

    // Lets the PC run in step with the wall clock until `done`, for at most `limit_s`.
    bool runUntil(const std::function<bool()>& done, double limit_s) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_s);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            ctx_->pc.idle();
        }
        return true;
    }
    void runFor(double seconds) {
        const pc::Ticks until = ctx_->pc.now() + pc::secondsToTicks(seconds);
        runUntil([&] { return ctx_->pc.now() >= until; }, seconds + 5);
    }

    void focusTheWindow() {
        ASSERT_EQ(display_.xdotool("windowfocus --sync " + std::to_string(windowId_)), 0);
        runFor(0.1);  // the window sees that it has the focus
    }

    // The record holds each delivered key event at the moment its byte reached the PC, so that a
    // replay delivers it then too.
    void expectTheRecordToReplayWhatWasDelivered() {
        window_->finish(ctx_->pc, 0);
        host::KeyScript record = host::readKeyScriptFile(*options_.recordPath);
        ASSERT_TRUE(std::holds_alternative<std::vector<host::KeyEvent>>(record));
        std::vector<host::KeyEvent> replayed;
        for (std::size_t i = 0; i < delivered_.size(); ++i) {
            replayed.push_back({deliveredAt_[i], static_cast<std::uint8_t>(delivered_[i] & 0x7F),
                                (delivered_[i] & 0x80) == 0});
        }
        EXPECT_EQ(std::get<std::vector<host::KeyEvent>>(record), replayed);
    }

    XvfbDisplay display_;
    host::HostOptions options_;
    std::unique_ptr<host::RunHost> window_;
    std::unique_ptr<ObservedHost> observed_;
    std::unique_ptr<vortane::Context> ctx_;
    std::vector<std::uint8_t> delivered_;
    std::vector<pc::Ticks> deliveredAt_;
    unsigned long windowId_ = 0;
};

TEST_F(WindowInXvfb, KeysTypedIntoTheWindowReachThePcAsScanCodesAndAreRecorded) {
    focusTheWindow();
    ASSERT_EQ(display_.xdotool("key --delay 20 q Escape Up"), 0);
    const std::vector<std::uint8_t> expected = {0x10, 0x90, 0x01, 0x81, 0x48, 0xC8};
    EXPECT_TRUE(runUntil([&] { return delivered_.size() >= expected.size(); }, 5));
    EXPECT_EQ(delivered_, expected);
    expectTheRecordToReplayWhatWasDelivered();
}

// Keys typed with no pause between them, many stamped with the same X time: each press is
// followed by its own release, in the order typed, with no key left down.
TEST_F(WindowInXvfb, AStormOfKeysLosesNoRelease) {
    focusTheWindow();
    constexpr int kRounds = 100;
    std::string keys;
    std::vector<std::uint8_t> expected;
    for (int round = 0; round < kRounds; ++round) {
        keys += " Left Right Down";
        expected.insert(expected.end(), {0x4B, 0xCB, 0x4D, 0xCD, 0x50, 0xD0});
    }
    ASSERT_EQ(display_.xdotool("key --delay 0" + keys), 0);
    runUntil([&] { return delivered_.size() >= expected.size(); }, 10);
    runFor(0.1);  // nothing more is on its way
    EXPECT_EQ(delivered_, expected);
    expectTheRecordToReplayWhatWasDelivered();
}

// A key held down repeats its make code, as the X server's autorepeat, and is released once.
TEST_F(WindowInXvfb, AHeldKeyRepeatsAndIsReleasedOnce) {
    focusTheWindow();
    ASSERT_EQ(display_.xdotool("keydown Left"), 0);
    runFor(1.5);
    ASSERT_EQ(display_.xdotool("keyup Left"), 0);
    runUntil([&] { return !delivered_.empty() && delivered_.back() == 0xCB; }, 5);
    runFor(0.1);
    ASSERT_GE(delivered_.size(), 3u);
    EXPECT_EQ(std::vector(delivered_.begin(), delivered_.end() - 1),
              std::vector<std::uint8_t>(delivered_.size() - 1, 0x4B));
    EXPECT_EQ(delivered_.back(), 0xCB);
}

// A key script given to the window is played at its own virtual times, as headless.
class ScriptedWindowInXvfb : public WindowInXvfb {
  protected:
    std::vector<host::KeyEvent> scriptedKeys() const override {
        return {{kPressAt, 0x1E, true}, {kReleaseAt, 0x1E, false}};
    }
    static constexpr pc::Ticks kPressAt = 700'000, kReleaseAt = 1'100'000;
};

TEST_F(ScriptedWindowInXvfb, AKeyScriptIsPlayedAtItsTimes) {
    EXPECT_TRUE(runUntil([&] { return delivered_.size() >= 2; }, 5));
    EXPECT_EQ(delivered_, (std::vector<std::uint8_t>{0x1E, 0x9E}));
    EXPECT_EQ(deliveredAt_, (std::vector<pc::Ticks>{kPressAt, kReleaseAt}));
}

TEST_F(WindowInXvfb, TheWindowShowsThePicture4By3) {
    runFor(0.2);
    const auto area = display_.windowArea(windowId_);
    ASSERT_TRUE(area);
    ASSERT_EQ(area->width, 704);
    ASSERT_EQ(area->height, 528);
    const pc::Picture shown = display_.capture(*area);
    ASSERT_EQ(shown.width, 704);
    const pc::Picture expected = pc::renderFramedPicture(ctx_->pc.cga().state(), ctx_->pc.now());
    ASSERT_EQ(expected.width, 704);
    ASSERT_EQ(expected.height, 240);
    // Scaled back: each picture line is shown 2.2 window lines high; its middle one is read.
    int differing = 0;
    for (int y = 0; y < expected.height; ++y) {
        const int shownY = (2 * y + 1) * shown.height / (2 * expected.height);
        for (int x = 0; x < expected.width; ++x)
            differing += shown.at(x, shownY) != expected.at(x, y);
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(WindowInXvfb, ClosingTheWindowAsksTheProgramToLeave) {
    runFor(0.1);
    ASSERT_TRUE(display_.closeWindow(windowId_));
    bool asked = false;
    try {
        runUntil([] { return false; }, 5);
    } catch (const pc::CloseRequest&) {
        asked = true;
    }
    EXPECT_TRUE(asked);
}

}  // namespace
