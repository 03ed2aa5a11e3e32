/*
 * Checks the table that turns a round number from 1 to 42 into its set-up letter, and setUpRound,
 * which carries that set-up out. A set-up writes parameter bytes into the memory image, copies
 * icons, paths or frame lists there from the data block, and points the four icon slots at their
 * buffers; a warp round starts its path instead. The block is filled with a known pattern and the
 * target bytes with a marker, so the tests show what was copied and also what was left alone. That
 * matters because a set-up does not clear what it has no use for: such values stay from the round
 * before.
 */
#include "enemies/round_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "machine/video_modes.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {
namespace {

// Every byte of the data block different from its neighbours, so that a copy from a wrong address
// or of a wrong length shows.
void fillBlockWithPattern(Context& ctx) {
    std::array<std::uint8_t, DataBlock::kSize> bytes{};
    // The step of 7 makes neighbours differ, and the term i >> 8 makes bytes 256 apart differ.
    // Byte 0 is 1, byte 1 is 8 and byte 256 is 2; without the second term, byte 256 would equal
    // byte 0 and a copy that is wrong by 256 would pass.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8) + 1);
    ctx.block.fill(std::span<const std::uint8_t, DataBlock::kSize>(bytes));
}

// Marker for bytes that a set-up must leave alone. No expected parameter value below equals it
// (165), so a kept byte cannot pass for a written one.
constexpr std::uint8_t kUntouched = 0xA5;
constexpr std::uint16_t kIconRowOffsetOfSlot1 = 11694;
// Marker for the row offset word; it differs from -1 and 0, the two values that set-ups write
// there.
constexpr std::uint16_t kUntouchedWord = 0x1234;

// A context in low resolution mode with the pattern in its data block. The set-up under test then
// runs on it.
struct SetUpContext {
    SetUpContext() {
        enterLowRes(ctx);
        fillBlockWithPattern(ctx);
    }
    Context ctx;
};

// The string holds one letter per round, so round r is at index r - 1. Round 4 is W, the last
// letter of the second string, which gives type 6. Letters come back in later rounds: E is used in
// rounds 6 and 14.
TEST(RoundTable, NamesTheSetUpOfEveryRound) {
    const std::string expected = "ABCWDEFWGHIWJEFWKLIWGMNWCFIWBMCWGAWWWDWWWO";
    // The behaviour type of each set-up letter.
    const std::string letters = "ABCDEFGHIJKLMNOW";
    const std::array<int, 16> typeOf{1, 4, 4, 1, 5, 3, 4, 1, 3, 2, 4, 5, 4, 4, 2, 6};
    for (int round = 1; round <= 42; ++round) {
        const char letter = expected[static_cast<std::size_t>(round - 1)];
        EXPECT_EQ(roundSetUpLetter(static_cast<std::uint8_t>(round)), letter) << "round " << round;
        SetUpContext s;
        // Set for the warp rounds; the tests that only run formations leave it out.
        s.ctx.image.set(var::warpSegmentRows, 6);
        setUpRound(s.ctx, static_cast<std::uint8_t>(round));
        EXPECT_EQ(s.ctx.image.get(var::roundType), typeOf[letters.find(letter)])
            << "round " << round;
    }
    // The numbers just outside the table, and the largest byte, give 0 instead of a letter.
    for (int round : {0, 43, 255}) EXPECT_EQ(roundSetUpLetter(static_cast<std::uint8_t>(round)), 0);
}

TEST(RoundTable, WarpRoundsBuildThePathAndStartIt) {
    SetUpContext s;
    s.ctx.image.set(var::warpSegmentRows, 6);
    // Starts as done, so that the 0 expected below has to come from the set-up.
    s.ctx.image.set(var::warpDone, 1);
    s.ctx.image.set(var::hitBoxWidth, kUntouched);
    setUpRound(s.ctx, 4);
    EXPECT_EQ(s.ctx.image.get(var::roundType), 6);
    EXPECT_EQ(s.ctx.image.get(var::warpDone), 0);
    EXPECT_EQ(s.ctx.image.get(var::warpStartY), 95);
    // A warp round has no enemies to hit and leaves the box of the round before.
    EXPECT_EQ(s.ctx.image.get(var::hitBoxWidth), kUntouched);
    // No icons are copied or pointed at.
    for (std::uint16_t o = var::enemyIcons.offset; o < var::enemyIconData.offset + 488; ++o)
        ASSERT_EQ(s.ctx.image.imageByte(o), 0) << "image offset " << o;
}

// The image bytes of the round's parameters, in the order of the expected rows below.
constexpr std::array<std::uint16_t, 19> kParameterOffsets{
    var::roundType.offset,      var::hitBoxWidth.offset,       var::hitBoxHeight.offset,
    var::enemyShotBase.offset,  var::passColour.offset,        var::rowLimit.offset,
    var::frameCount.offset,     var::survivorThreshold.offset, var::lastPathStep.offset,
    var::hitsToEndRound.offset, var::fallerVariant.offset,     var::styleFlag.offset,
    var::patternFlag.offset,    var::wideRowFlag.offset,       var::teleportFlag.offset,
    var::aimedFire.offset,      var::enemyCount.offset,        var::warbleOn.offset,
    var::warpDone.offset,
};
// Lies outside the range of a byte, so it cannot be mistaken for a parameter value.
constexpr int x = 1000;  // not set: the value stays as it was

// One round with the bytes expected after its set-up, in the order of kParameterOffsets. The same
// letter may give other values: A has passColour 0 in round 1 and 102 in round 34, and H in round
// 10 sets patternFlag only with hardMode.
struct ParameterCase {
    std::uint8_t round;
    std::uint8_t hardMode;
    // roundType, hitBoxWidth, hitBoxHeight, enemyShotBase, passColour, rowLimit, frameCount,
    // survivorThreshold, lastPathStep, hitsToEndRound, fallerVariant, styleFlag, patternFlag,
    // wideRowFlag, teleportFlag, aimedFire, enemyCount, warbleOn, warpDone
    std::array<int, 19> values;
    int iconRowOffset;  // the slot-1 word afterwards; x: unchanged
};

// clang-format off
const std::vector<ParameterCase> kParameterCases{
    // A in round 1 and round 34
    {1,  0, {1, 4, 2, 4,   0, 95, 6, 1,  x,  x, x, 0, 0, x, x, x, x, x, x}, -1},
    {34, 0, {1, 4, 2, 4, 102, 95, 6, 1,  x,  x, x, 0, 0, x, x, x, x, x, x}, -1},
    // B without and with hardMode
    {2,  0, {4, 3, 8, 4, 204, 70, x, x, 12,  x, x, 0, 0, 0, 0, 0, x, x, x}, x},
    {29, 1, {4, 3, 8, 4, 204, 70, x, x, 12,  x, x, 0, 0, 0, 0, 1, x, x, x}, x},
    // C without and with hardMode
    {3,  0, {4, 2, 4, 4, 204, 62, x, x, 11,  x, x, 1, 1, 0, 0, 1, x, x, x}, x},
    {25, 1, {4, 2, 4, 4, 204, 86, x, x, 11,  x, x, 1, 1, 0, 0, 1, x, x, x}, x},
    {5,  0, {1, 2, 3, 4, 255, 20, 4, 1,  x,  x, x, 0, 0, x, x, x, x, x, x}, 0},   // D
    {6,  0, {5, 3, 5, 4,  17,  x, x, x,  x,  x, x, 1, x, x, x, x, x, x, x}, x},   // E
    {7,  0, {3, 3, 6, 4, 170, 93, x, x,  x, 80, 0, x, x, x, x, x, x, x, x}, x},   // F
    {9,  0, {4, 2, 7, 2, 153, 92, x, x, 11,  x, x, 1, 0, 1, 0, 0, x, x, x}, x},   // G
    // H without and with hardMode
    {10, 0, {1, 2, 6, 4, 238, 90, 4, 1,  x,  x, x, 0, 0, x, x, x, x, x, x}, 0},
    {10, 1, {1, 2, 6, 4, 238, 90, 4, 1,  x,  x, x, 0, 1, x, x, x, x, x, x}, 0},
    {11, 0, {3, 3, 5, 4,   0, 93, x, x,  x, 70, 1, x, x, x, x, x, 0, x, x}, x},   // I
    {13, 0, {2, 2, 7, 2, 170,  x, x, x,  x,  x, x, 0, x, x, x, x, x, 1, x}, x},   // J
    {17, 0, {4, 3, 6, 4, 204, 92, x, x, 11,  x, x, 1, 0, 1, 0, 1, x, x, x}, x},   // K
    {18, 0, {5, 4, 5, 4, 238,  x, x, x,  x,  x, x, 0, x, x, x, x, x, x, x}, x},   // L
    {22, 0, {4, 4, 5, 4, 153, 93, x, x, 12,  x, x, 1, 0, 0, 0, 0, x, x, x}, x},   // M
    {23, 0, {4, 2, 4, 4, 204, 70, x, x, 11,  x, x, 0, 0, 0, 1, 0, x, x, x}, x},   // N
    {42, 0, {2, 3, 11, 4, 204, x, x, x,  x,  x, x, 1, x, x, x, x, x, 1, x}, x},   // O
    {8,  0, {6, x, x, x,   x,  x, x, x,  x,  x, x, x, x, x, x, x, x, x, 0}, x},   // W
};
// clang-format on

TEST(RoundTable, EachSetUpSetsItsParametersAndLeavesTheOthers) {
    for (const ParameterCase& c : kParameterCases) {
        SCOPED_TRACE("round " + std::to_string(c.round) + ", hardMode " +
                     std::to_string(c.hardMode));
        SetUpContext s;
        s.ctx.image.set(var::warpSegmentRows, 6);
        // All parameters are marked first, so a byte that should keep its value is told apart from
        // one that was written as 0.
        for (std::uint16_t offset : kParameterOffsets) s.ctx.image.setImageByte(offset, kUntouched);
        // hardMode is an input to the set-up and is not among the marked bytes, so it has to be
        // chosen before the call.
        s.ctx.image.set(var::hardMode, c.hardMode);
        s.ctx.block.writeBlockWord(kIconRowOffsetOfSlot1, kUntouchedWord);

        setUpRound(s.ctx, c.round);

        for (std::size_t i = 0; i < kParameterOffsets.size(); ++i) {
            // In the row for round 5 (D), for example, rowLimit must read 20, while wideRowFlag is
            // x and must still hold the marker.
            const int expected = c.values[i] == x ? kUntouched : c.values[i];
            EXPECT_EQ(s.ctx.image.imageByte(kParameterOffsets[i]), expected)
                << "parameter " << i << " (image offset " << kParameterOffsets[i] << ")";
        }
        EXPECT_EQ(s.ctx.image.get(var::hardMode), c.hardMode);
        // The marker is cast to a signed word, because blockWord is compared with signed values
        // such as -1.
        const int expectedWord =
            c.iconRowOffset == x ? static_cast<std::int16_t>(kUntouchedWord) : c.iconRowOffset;
        EXPECT_EQ(s.ctx.block.blockWord(kIconRowOffsetOfSlot1), expectedWord);
        // The words of slots 2..4 keep their loaded values.
        for (std::uint16_t a = 11696; a <= 11700; a = static_cast<std::uint16_t>(a + 2)) {
            // A second context with the same pattern gives the words as they were before the
            // set-up.
            Context loaded;
            fillBlockWithPattern(loaded);
            EXPECT_EQ(s.ctx.block.blockWord(a), loaded.block.blockWord(a));
        }
    }
}

// One context goes through several rounds, because this word lives in the data block and is not
// restored between them. A writes -1, B and C are of type 4 and leave it, and D writes 0.
// Resetting the word in each set-up would break the two middle checks.
TEST(RoundTable, IconRowOffsetStaysAsTheLastBouncerSetUpWroteIt) {
    SetUpContext s;
    setUpRound(s.ctx, 1);  // A
    EXPECT_EQ(s.ctx.block.blockWord(kIconRowOffsetOfSlot1), -1);
    setUpRound(s.ctx, 2);  // B
    setUpRound(s.ctx, 3);  // C
    EXPECT_EQ(s.ctx.block.blockWord(kIconRowOffsetOfSlot1), -1);
    setUpRound(s.ctx, 5);  // D
    EXPECT_EQ(s.ctx.block.blockWord(kIconRowOffsetOfSlot1), 0);
}

// Copies the whole 64 KB image, so that a write to any offset shows in one comparison.
std::vector<std::uint8_t> imageBytes(const Context& ctx) {
    std::vector<std::uint8_t> bytes(65536);
    for (std::size_t o = 0; o < bytes.size(); ++o)
        bytes[o] = ctx.image.imageByte(static_cast<std::uint16_t>(o));
    return bytes;
}

TEST(RoundTable, ARoundOutsideTheTableChangesNothing) {
    for (int round : {0, 43, 200}) {
        SetUpContext s;
        // Marked with a value other than 0, so that a stray write of 0 would show as well.
        for (std::uint16_t offset : kParameterOffsets) s.ctx.image.setImageByte(offset, kUntouched);
        const std::vector<std::uint8_t> before = imageBytes(s.ctx);
        setUpRound(s.ctx, static_cast<std::uint8_t>(round));
        EXPECT_EQ(imageBytes(s.ctx), before) << "round " << round;
        // The data block must be unchanged too, since a bouncer set-up writes its row offset
        // there.
        Context loaded;
        fillBlockWithPattern(loaded);
        for (std::uint16_t a = DataBlock::kFirstAddress; a <= DataBlock::kLastAddress; ++a)
            ASSERT_EQ(s.ctx.block.blockByte(a), loaded.block.blockByte(a)) << "block " << a;
    }
}

// Size of one slot's buffer, room for 61 words.
constexpr std::uint16_t kSlotBytes = 122;
// Word i counted from a block address, made unsigned so that it can be compared with words of the
// image.
std::uint16_t blockWordAt(const Context& ctx, std::uint16_t address, int i) {
    return static_cast<std::uint16_t>(
        ctx.block.blockWord(static_cast<std::uint16_t>(address + 2 * i)));
}
// Slots count from 1 and words from 0: word 5 of slot 3 is 2 * 122 + 10 = 254 bytes into the icon
// data.
std::uint16_t slotWord(int slot, int i) {
    return static_cast<std::uint16_t>(var::enemyIconData.offset + kSlotBytes * (slot - 1) + 2 * i);
}

// The sources of one round's icons. The longest copy here has 54 words, so each slot has words at
// its end that must stay as they were.
struct SlotCase {
    std::uint8_t round;
    // Per slot 1..4: the block address copied and the number of words; 0 words: kept.
    std::array<std::pair<std::uint16_t, int>, 4> copies;
};

TEST(RoundTable, FormationsCopyTheirIconsIntoTheSlotsTheyList) {
    const std::vector<SlotCase> cases{
        {1, {{{11559, 16}, {11591, 16}, {11623, 16}, {11655, 16}}}},   // A
        {2, {{{12061, 42}, {12145, 48}, {12241, 54}, {0, 0}}}},        // B
        {3, {{{13003, 16}, {13035, 16}, {13067, 16}, {13099, 16}}}},   // C
        {5, {{{12774, 6}, {12786, 8}, {12802, 6}, {12814, 6}}}},       // D
        {6, {{{13879, 26}, {13931, 26}, {13983, 26}, {14035, 26}}}},   // E
        {7, {{{11814, 30}, {11874, 30}, {11934, 30}, {11994, 30}}}},   // F
        {9, {{{13667, 18}, {13703, 18}, {13739, 20}, {13779, 20}}}},   // G
        {10, {{{12526, 24}, {12574, 24}, {12622, 24}, {12670, 24}}}},  // H
        {11, {{{12718, 12}, {12742, 16}, {0, 0}, {0, 0}}}},            // I
        {13, {{{11702, 28}, {11758, 28}, {11702, 28}, {0, 0}}}},       // J: slots 1 and 3 alike
        {17, {{{13191, 30}, {13251, 28}, {13307, 30}, {13367, 26}}}},  // K
        {18, {{{12414, 12}, {12438, 16}, {12470, 12}, {12494, 16}}}},  // L
        {22, {{{12826, 28}, {12882, 28}, {0, 0}, {0, 0}}}},            // M
        {23, {{{13479, 16}, {13511, 16}, {13543, 16}, {13575, 16}}}},  // N
        {42, {{{14087, 44}, {14175, 42}, {14259, 24}, {0, 0}}}},       // O
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE("round " + std::to_string(c.round));
        SetUpContext s;
        // Marks the four buffers to their full length, so that both a copy that is too long and a
        // write into a kept slot show.
        for (int o = 0; o < 4 * kSlotBytes; ++o)
            s.ctx.image.setImageByte(static_cast<std::uint16_t>(var::enemyIconData.offset + o),
                                     kUntouched);
        setUpRound(s.ctx, c.round);
        for (int slot = 1; slot <= 4; ++slot) {
            const auto [address, words] = c.copies[static_cast<std::size_t>(slot - 1)];
            for (int i = 0; i < kSlotBytes / 2; ++i) {
                // Words up to the count come from the block, and the rest must read 0xA5A5. In
                // round 5, slot 2 gets 8 words from 12786 and keeps words 8 to 60. Neighbouring
                // pattern bytes differ, so a word copied by mistake cannot look like the marker.
                const std::uint16_t expected = i < words
                                                   ? blockWordAt(s.ctx, address, i)
                                                   : static_cast<std::uint16_t>(kUntouched * 0x101);
                ASSERT_EQ(s.ctx.image.imageWord(slotWord(slot, i)), expected)
                    << "slot " << slot << " word " << i;
            }
        }
    }
}

// Two tables of four words serve the slots. The one from 2518 holds 0x1000 for each slot, and the
// one from 2526 holds the offset of the slot's buffer: 2534, 2656, 2778 and 2900.
TEST(RoundTable, FormationsPointTheFourSlotsAtTheirBuffers) {
    SetUpContext s;
    setUpRound(s.ctx, 6);  // E
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(s.ctx.image.imageWord(static_cast<std::uint16_t>(2516 + 2 * slot)), 0x1000);
        EXPECT_EQ(s.ctx.image.imageWord(static_cast<std::uint16_t>(2524 + 2 * slot)),
                  2534 + kSlotBytes * (slot - 1));
    }
}

TEST(RoundTable, PathAndFrameTablesAreCopiedEntryByEntry) {
    // The number of path steps and the block addresses of the three tables. They follow each other
    // directly: for B, 13 words of dx from 12349 end at 12375, where dy starts, and dy ends at
    // 12401, where the icon bytes start.
    struct PathCase {
        std::uint8_t round;
        int steps;
        std::uint16_t dx, dy, icon;
    };
    for (const PathCase& c : {PathCase{2, 13, 12349, 12375, 12401},      // B
                              PathCase{3, 12, 13131, 13155, 13179},      // C
                              PathCase{9, 12, 13819, 13843, 13867},      // G
                              PathCase{17, 12, 13419, 13443, 13467},     // K
                              PathCase{22, 13, 12938, 12964, 12990},     // M
                              PathCase{23, 12, 13607, 13631, 13655}}) {  // N
        SCOPED_TRACE("round " + std::to_string(c.round));
        SetUpContext s;
        // Marks everything from the first path table through the 13 icon entries, the longest path
        // used.
        for (std::uint16_t o = var::pathDx.offset; o < var::pathIcon.offset + 13; ++o)
            s.ctx.image.setImageByte(o, kUntouched);
        setUpRound(s.ctx, c.round);
        for (int i = 0; i < 13; ++i) {
            // Paths of 12 steps must leave entry 12 alone in all three tables. The step count is
            // one more than the lastPathStep of the same set-up, 12 for B and 11 for C.
            const bool copied = i < c.steps;
            // Address of entry i: dx and dy take two bytes each, an icon number one.
            const auto entry = [i](std::uint16_t table, int bytes) {
                return static_cast<std::uint16_t>(table + bytes * i);
            };
            EXPECT_EQ(s.ctx.image.imageWord(entry(var::pathDx.offset, 2)),
                      copied ? blockWordAt(s.ctx, c.dx, i) : kUntouched * 0x101);
            EXPECT_EQ(s.ctx.image.imageWord(entry(var::pathDy.offset, 2)),
                      copied ? blockWordAt(s.ctx, c.dy, i) : kUntouched * 0x101);
            EXPECT_EQ(s.ctx.image.imageByte(entry(var::pathIcon.offset, 1)),
                      copied ? s.ctx.block.blockByte(entry(c.icon, 1)) : kUntouched);
        }
    }
    // The bytes copied are one more than the round's frameCount: 7 for A with 6 frames, 5 for D
    // and H with 4. D and H share one list in the block.
    struct FrameCase {
        std::uint8_t round;
        int bytes;
        std::uint16_t from;
    };
    for (const FrameCase& c :
         {FrameCase{1, 7, 11687}, FrameCase{5, 5, 12054}, FrameCase{10, 5, 12054}}) {  // A, D, H
        SCOPED_TRACE("round " + std::to_string(c.round));
        SetUpContext s;
        // All seven entries are marked, so that the shorter lists show that entries 5 and 6 stay
        // as they were.
        for (std::uint16_t o = var::frameIcons.offset; o < var::frameIcons.offset + 7; ++o)
            s.ctx.image.setImageByte(o, kUntouched);
        setUpRound(s.ctx, c.round);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(s.ctx.image.imageByte(static_cast<std::uint16_t>(var::frameIcons.offset + i)),
                      i < c.bytes ? s.ctx.block.blockByte(static_cast<std::uint16_t>(c.from + i))
                                  : kUntouched)
                << "entry " << i;
    }
}

}  // namespace
}  // namespace vortane
