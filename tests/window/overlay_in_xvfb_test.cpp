// The host's overlay in a real window on a virtual display of the test's own, drawn both ways the
// window draws (on its surface, sent by shared memory, and with SDL's OpenGL renderer): it shows
// over the picture, follows the picture changing under it, and where it goes away or shrinks the
// window shows the picture exactly as it did without it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "host/present/host_overlay.h"
#include "host/window/video_presenter.h"
#include "pc/pc.h"
#include "pc/renderer.h"
#include "state/context.h"
#include "test_screen.h"
#include "xvfb_display.h"

namespace {

struct Drawing {
    const char* renderDriver;  // SDL_RENDER_DRIVER: "software" draws on the window's surface
    bool renderer;             // whether SDL's renderer draws
    // The most a colour channel of the renderer's blending may differ from the overlay's own.
    int blendTolerance;
};

struct OverlayCase {
    Drawing drawing;
    int width;  // of the window; 0 for its size at scale 1
    int height;
};

std::string nameOf(const OverlayCase& c) {
    return std::string(c.drawing.renderer ? "Renderer" : "Surface") +
           (c.width ? "At" + std::to_string(c.width) + "x" + std::to_string(c.height) : "AtScale1");
}

std::string caseName(const ::testing::TestParamInfo<OverlayCase>& info) {
    return nameOf(info.param);
}

// For the test's name in a listing, where gtest would print the case's bytes.
void PrintTo(const OverlayCase& c, std::ostream* os) {
    *os << nameOf(c);
}

bool closeDots(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

class OverlayInXvfb : public ::testing::TestWithParam<OverlayCase> {
  protected:
    void SetUp() override {
        if (!display_.ok()) GTEST_SKIP() << "Xvfb is not available";
        if (display_.xdotool("version") != 0) GTEST_SKIP() << "xdotool is not available";
        setenv("DISPLAY", display_.name().c_str(), 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam().drawing.renderDriver);
        host::WindowSettings settings;
        settings.scale = 1;
        ASSERT_EQ(presenter_.open(settings), std::nullopt);
        if (GetParam().drawing.renderer && !SDL_GetRenderer(presenter_.window()))
            GTEST_SKIP() << "no OpenGL renderer on this display";
        ASSERT_FALSE(!GetParam().drawing.renderer && SDL_GetRenderer(presenter_.window()));
        const auto id = display_.findWindow(host::VideoPresenter::kTitle);
        ASSERT_TRUE(id);
        if (GetParam().width) {
            // On the screen whole, to be read back.
            SDL_SetWindowPosition(presenter_.window(), 0, 0);
            SDL_SetWindowSize(presenter_.window(), GetParam().width, GetParam().height);
            ASSERT_TRUE(waitFor([&] {
                SDL_PumpEvents();
                int width = 0, height = 0;
                SDL_GetWindowSizeInPixels(presenter_.window(), &width, &height);
                const auto area = display_.windowArea(*id);
                return area && area->x == 0 && area->width == GetParam().width &&
                       width == GetParam().width && height == GetParam().height;
            }));
            presenter_.redraw();
        }
        area_ = *display_.windowArea(*id);
        ASSERT_EQ(display_.capture(area_).width, area_.width) << "the window is off the screen";
        showTestScreen(ctx_.pc);
        picture_ = ctx_.pc.cga().state();
        presenter_.show(picture_, 0);
        plain_ = settledCapture();
    }

    void TearDown() override {
        presenter_.close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHints();
    }

    static bool waitFor(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // The window once what was sent to it is on the screen: two captures alike in a row.
    pc::Picture settledCapture() {
        presenter_.awaitSent();
        pc::Picture last = display_.capture(area_);
        waitFor([&] {
            pc::Picture next = display_.capture(area_);
            const bool same = next.dots == last.dots;
            last = std::move(next);
            return same;
        });
        return last;
    }

    // The dots where the window shows other than `under` with the presented overlay over it.
    int dotsOtherThanOverlaid(const pc::Picture& under) {
        const pc::Picture shown = display_.capture(area_);
        if (under.dots.empty() || shown.dots.size() != under.dots.size()) return -1;
        pc::Picture expected = under;
        for (const host::OverlayPart& part : host::drawOverlay(presenter_.shownOverlay())) {
            for (int y = 0; y < part.bitmap.height; ++y) {
                for (int x = 0; x < part.bitmap.width; ++x) {
                    std::uint32_t& dot =
                        expected.dots[static_cast<std::size_t>(part.at.y + y) * expected.width +
                                      part.at.x + x];
                    dot = host::blendDot(part.bitmap.at(x, y), dot);
                }
            }
        }
        int differing = 0;
        for (std::size_t i = 0; i < shown.dots.size(); ++i)
            differing +=
                !closeDots(shown.dots[i], expected.dots[i], GetParam().drawing.blendTolerance);
        return differing;
    }

    // Waits for the window to show `under` with the overlay over it; the dots that still differ.
    int dotsOtherThanOverlaidOnceSettled(const pc::Picture& under) {
        presenter_.awaitSent();
        int differing = -1;
        waitFor([&] { return (differing = dotsOtherThanOverlaid(under)) == 0; });
        return differing;
    }

    XvfbDisplay display_;
    host::VideoPresenter presenter_;
    vortane::Context ctx_;
    XvfbDisplay::Area area_;
    pc::VideoState picture_;
    pc::Picture plain_;  // the window showing the picture alone
};

const host::HostOverlay kNoteAndBar{"saved to slot 3", host::PlayPosition{83, 296, false, 0.5}};

TEST_P(OverlayInXvfb, TheOverlayShowsOverThePictureAndLeavesItAsItWas) {
    ASSERT_EQ(plain_.width, area_.width);
    // A frame that changes nothing presents nothing, with no overlay and with the same one.
    EXPECT_FALSE(presenter_.show(picture_, 0).presented);

    presenter_.setOverlay(kNoteAndBar);
    EXPECT_TRUE(presenter_.show(picture_, 0).presented) << "the overlay alone changed";
    const host::OverlayLook& look = presenter_.shownOverlay();
    EXPECT_EQ(look.noteText, "saved to slot 3");
    EXPECT_EQ(look.barText, "1:23 / 4:56  x0.5");
    EXPECT_EQ(look.scale, host::overlayScale(area_.height));
    EXPECT_EQ(dotsOtherThanOverlaidOnceSettled(plain_), 0);
    presenter_.setOverlay(kNoteAndBar);
    EXPECT_FALSE(presenter_.show(picture_, 0).presented);
    // A position moved by less than a dot of the bar, with the same time text, draws nothing.
    host::HostOverlay moved = kNoteAndBar;
    moved.position->at_s += 1e-6;
    presenter_.setOverlay(moved);
    EXPECT_FALSE(presenter_.show(picture_, 0).presented);

    // A shorter note and no bar: the rows they leave show the picture again.
    presenter_.setOverlay({"4x", std::nullopt});
    EXPECT_TRUE(presenter_.show(picture_, 0).presented);
    EXPECT_EQ(presenter_.shownOverlay().barBox.width, 0);
    EXPECT_EQ(dotsOtherThanOverlaidOnceSettled(plain_), 0);

    presenter_.setOverlay({});
    EXPECT_TRUE(presenter_.show(picture_, 0).presented);
    EXPECT_TRUE(presenter_.shownOverlay().empty());
    EXPECT_EQ(settledCapture().dots, plain_.dots);
}

// The picture changing under an overlay that stays: the rows drawn anew have the overlay over them.
TEST_P(OverlayInXvfb, ThePictureChangesUnderTheOverlay) {
    // Another picture: other characters in the top rows (under the note) and the bottom rows
    // (under the bar).
    for (std::uint32_t cell = 0; cell < 80 * 25; ++cell) {
        if (cell / 80 >= 3 && cell / 80 < 21) continue;
        ctx_.pc.cga().setMemoryByte(cell * 2, static_cast<std::uint8_t>('A' + cell % 26));
    }
    const pc::VideoState other = ctx_.pc.cga().state();
    ASSERT_TRUE(presenter_.show(other, 0).presented);
    const pc::Picture otherPlain = settledCapture();
    ASSERT_NE(otherPlain.dots, plain_.dots);

    presenter_.show(picture_, 0);
    presenter_.setOverlay(kNoteAndBar);
    presenter_.show(picture_, 0);
    EXPECT_EQ(dotsOtherThanOverlaidOnceSettled(plain_), 0);
    EXPECT_TRUE(presenter_.show(other, 0).presented);
    EXPECT_EQ(dotsOtherThanOverlaidOnceSettled(otherPlain), 0);
    presenter_.setOverlay({});
    presenter_.show(other, 0);
    EXPECT_EQ(settledCapture().dots, otherPlain.dots);
}

// A window that shows no frames meanwhile (a paused game) presents a new overlay at once.
TEST_P(OverlayInXvfb, APausedWindowPresentsTheOverlayAtOnce) {
    host::HostOverlay paused = kNoteAndBar;
    paused.position->paused = true;
    presenter_.setOverlay(paused);
    presenter_.presentOverlay();
    EXPECT_EQ(presenter_.shownOverlay().barText, "1:23 / 4:56  paused");
    EXPECT_EQ(dotsOtherThanOverlaidOnceSettled(plain_), 0);
    // Drawing the whole window again (uncovered) draws the overlay with it.
    presenter_.redraw();
    EXPECT_EQ(dotsOtherThanOverlaidOnceSettled(plain_), 0);
}

constexpr Drawing kOnSurface{"software", false, 0};
// OpenGL blends in its own arithmetic.
constexpr Drawing kWithRenderer{"opengl", true, 2};

INSTANTIATE_TEST_SUITE_P(, OverlayInXvfb,
                         ::testing::Values(OverlayCase{kOnSurface, 0, 0},
                                           OverlayCase{kOnSurface, 1000, 750},
                                           OverlayCase{kWithRenderer, 0, 0},
                                           OverlayCase{kWithRenderer, 1000, 750}),
                         caseName);

}  // namespace
