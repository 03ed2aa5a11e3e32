// What a frame redraws: the rows changedLines names, drawn with renderLines, must give the whole
// picture of the new state, and a frame that changed nothing names no row.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "pc/renderer.h"

namespace pc {
namespace {

constexpr std::uint8_t kTextMode =
    mode_control::kHighResText | mode_control::kVideoEnable | mode_control::kBlinkEnable;

// 80 × 100 rows of two lines, the game's screen, with the cursor on.
VideoState lowResScreen() {
    VideoState s;
    s.crtc = {113, 80, 90, 10, 127, 6, 100, 112, 2, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    s.modeControl = kTextMode;
    return s;
}

Ticks atFrame(Ticks frame) {
    return frame * kTicksPerFrame + 99;
}

// The picture of `before` with the lines changedLines names drawn again for `after`.
Picture redrawn(const VideoState& before, Ticks beforeAt, const VideoState& after, Ticks afterAt) {
    Picture p = renderPicture(before, beforeAt);
    for (const LineSpan span : changedLines(before, beforeAt, after, afterAt))
        renderLines(after, afterAt, span, p.dots.data() + span.first * p.width, p.width);
    return p;
}

TEST(ChangedLinesTest, RenderLinesDrawsThePictureLineByLine) {
    VideoState s = lowResScreen();
    std::mt19937 random(7);
    for (auto& byte : s.memory) byte = static_cast<std::uint8_t>(random());
    const Picture whole = renderPicture(s, atFrame(3));
    std::vector<std::uint32_t> line(static_cast<std::size_t>(whole.width));
    for (int y = 0; y < whole.height; y += 37) {
        renderLines(s, atFrame(3), {y, y + 1}, line.data(), whole.width);
        EXPECT_TRUE(std::equal(line.begin(), line.end(), whole.dots.begin() + y * whole.width));
    }
}

TEST(ChangedLinesTest, NamesOnlyTheRowsThatChanged) {
    const VideoState before = lowResScreen();
    struct Case {
        const char* what;
        std::function<void(VideoState&)> change;
        Ticks afterFrame;
        std::vector<LineSpan> expected;
    };
    const std::vector<Case> cases = {
        {"nothing", [](VideoState&) {}, 1, {}},
        {"one character", [](VideoState& s) { s.memory[2 * (80 * 5 + 3)] = 'A'; }, 0, {{10, 12}}},
        {"attributes of two neighbouring rows",
         [](VideoState& s) {
             s.memory[2 * (80 * 7) + 1] = 0x1E;
             s.memory[2 * (80 * 8 + 79) + 1] = 0x1E;
         },
         0,
         {{14, 18}}},
        {"two rows apart",
         [](VideoState& s) {
             s.memory[0] = 'x';
             s.memory[2 * 80 * 99] = 'y';
         },
         0,
         {{0, 2}, {198, 200}}},
        {"memory no row shows", [](VideoState& s) { s.memory[16000] = 1; }, 0, {}},
        {"the border colour alone", [](VideoState& s) { s.colourSelect = 4; }, 0, {}},
        {"the cursor's blink", [](VideoState&) {}, 8, {{0, 2}}},
        {"the start address", [](VideoState& s) { s.crtc[13] = 80; }, 0, {{0, 200}}},
        {"the mode", [](VideoState& s) { s.modeControl = 0x09; }, 0, {{0, 200}}},
    };
    for (const Case& c : cases) {
        VideoState after = before;
        c.change(after);
        EXPECT_EQ(changedLines(before, atFrame(0), after, atFrame(c.afterFrame)), c.expected)
            << c.what;
    }
}

TEST(ChangedLinesTest, BlinkingRowsChangeWithTheBlinkPhase) {
    VideoState s = lowResScreen();
    s.crtc[10] = 0x20;                       // no cursor
    s.memory[2 * (80 * 40 + 9) + 1] = 0x8F;  // blinking white
    EXPECT_EQ(changedLines(s, atFrame(0), s, atFrame(15)), std::vector<LineSpan>{});
    EXPECT_EQ(changedLines(s, atFrame(0), s, atFrame(16)), (std::vector<LineSpan>{{80, 82}}));
    s.modeControl &= static_cast<std::uint8_t>(~mode_control::kBlinkEnable);
    EXPECT_EQ(changedLines(s, atFrame(0), s, atFrame(16)), std::vector<LineSpan>{});
}

// A row whose cells run past the end of the memory goes on at its start, as the adapter reads it.
TEST(ChangedLinesTest, ARowThatWrapsAroundTheMemoryChangesWhereItsCellsDo) {
    VideoState before = lowResScreen();
    before.crtc[12] = 0x1F;  // the start address 0x1FE0: row 0 holds 32 cells, then 48 from 0
    before.crtc[13] = 0xE0;
    for (const std::size_t byte : {std::size_t{16382}, std::size_t{0}, std::size_t{95}}) {
        VideoState after = before;
        after.memory[byte] = 'Z';
        EXPECT_EQ(changedLines(before, atFrame(0), after, atFrame(0)),
                  (std::vector<LineSpan>{{0, 2}}))
            << "byte " << byte;
    }
    VideoState after = before;
    after.memory[96] = 'Z';  // the first cell of row 1
    EXPECT_EQ(changedLines(before, atFrame(0), after, atFrame(0)), (std::vector<LineSpan>{{2, 4}}));
}

// Random edits of memory and registers at random moments: redrawing the named rows always gives
// the new picture.
TEST(ChangedLinesTest, RedrawingTheNamedRowsGivesTheNewPicture) {
    std::mt19937 random(11);
    VideoState before = lowResScreen();
    for (auto& byte : before.memory) byte = static_cast<std::uint8_t>(random());
    Ticks beforeAt = 0;
    for (int step = 0; step < 300; ++step) {
        VideoState after = before;
        const int edits = static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e)
            after.memory[random() % kVideoMemoryBytes] = static_cast<std::uint8_t>(random());
        if (random() % 10 == 0) after.crtc[14 + random() % 2] = static_cast<std::uint8_t>(random());
        if (random() % 10 == 0) after.crtc[10] = static_cast<std::uint8_t>(random() % 2 ? 0x20 : 0);
        if (random() % 20 == 0) after.crtc[12 + random() % 2] = static_cast<std::uint8_t>(random());
        const Ticks afterAt = beforeAt + static_cast<Ticks>(random() % (20 * kTicksPerFrame));
        EXPECT_EQ(redrawn(before, beforeAt, after, afterAt).dots,
                  renderPicture(after, afterAt).dots)
            << "step " << step;
        before = after;
        beforeAt = afterAt;
    }
}

}  // namespace
}  // namespace pc
