/*
 * Checks where the game's variables lie in the legacy image, then the typed access to them. The
 * layout tests walk var::gameStateLayout and compare offsets, widths and kinds alone. The others
 * go through a LegacyImage, by variable on one side and by raw byte or word on the other, so that
 * a wrong width, sign or byte order shows.
 */
#include "state/game_state_variables.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace vortane {
namespace {

using Kind = var::Placement::Kind;

bool isScalar(const var::Placement& p) {
    return p.kind == Kind::byte || p.kind == Kind::word || p.kind == Kind::signedWord;
}

TEST(GameStateVariables, NoTwoVariablesShareAByte) {
    for (std::size_t i = 0; i < var::gameStateLayout.size(); ++i) {
        const auto& a = var::gameStateLayout[i];
        for (std::size_t j = i + 1; j < var::gameStateLayout.size(); ++j) {
            const auto& b = var::gameStateLayout[j];
            // Both ranges are half-open, so neighbours that touch pass: a word at 3139 ends at
            // 3141, where the next may start.
            const bool disjoint = a.offset + a.width <= b.offset || b.offset + b.width <= a.offset;
            EXPECT_TRUE(disjoint) << a.name << " [" << a.offset << ", " << a.offset + a.width
                                  << ") overlaps " << b.name << " [" << b.offset << ", "
                                  << b.offset + b.width << ")";
        }
    }
}

TEST(GameStateVariables, NamesAreUnique) {
    std::set<std::string_view> names;
    for (const auto& p : var::gameStateLayout) EXPECT_TRUE(names.insert(p.name).second) << p.name;
}

TEST(GameStateVariables, EachKindLiesInItsBlock) {
    for (const auto& p : var::gameStateLayout) {
        const unsigned end = p.offset + p.width;  // one past the last byte
        // These two are picked out by name before their kind is looked at, as they lie between the
        // frame image and the credit banner.
        if (p.name == "titleSaved" || p.name == "frameSaved") {
            EXPECT_GE(p.offset, var::frameImage.offset + var::frameImage.size) << p.name;
            EXPECT_LE(end, unsigned{var::creditBanner.offset}) << p.name;
        } else if (isScalar(p)) {
            EXPECT_GE(p.offset, 3094) << p.name;
            EXPECT_LE(end, 3188u) << p.name;
        } else if (p.kind == Kind::text) {
            EXPECT_GE(p.offset, 3980) << p.name;
            EXPECT_LE(end, 3998u) << p.name;
        }
    }
}

// Each table starts where the one before it ends, and the last ends at 3094, the lowest offset a
// scalar may have. A table that changes size therefore has to move its neighbours too.
TEST(GameStateVariables, TypeTablesFillTheGapBelowTheScalars) {
    EXPECT_EQ(var::frameIcons.offset, var::enemyIconData.offset + var::enemyIconData.size);
    EXPECT_EQ(var::pathDx.offset, var::frameIcons.offset + var::frameIcons.size);
    EXPECT_EQ(var::pathDy.offset, var::pathDx.offset + var::pathDx.size);
    EXPECT_EQ(var::pathIcon.offset, var::pathDy.offset + var::pathDy.size);
    EXPECT_EQ(var::pathIcon.offset + var::pathIcon.size, 3094);
}

TEST(GameStateVariables, WordAtAnOddOffsetIsTwoBytesLowFirst) {
    LegacyImage image;
    image.set(var::shipExploding, std::int16_t{0x1234});
    EXPECT_EQ(image.imageByte(3139), 0x34);
    EXPECT_EQ(image.imageByte(3140), 0x12);
    EXPECT_EQ(image.get(var::shipExploding), 0x1234);
    EXPECT_EQ(image.imageByte(3138), 0);
    EXPECT_EQ(image.get(var::score), 0);  // the next word, at 3141, is untouched
}

// 0xFFFE is 65534 as an unsigned word and 65534 - 65536 = -2 as a signed one.
TEST(GameStateVariables, SignedAndUnsignedWordsReadTheSameBitsDifferently) {
    LegacyImage image;
    image.setImageWord(var::score.offset, 0xFFFE);
    image.setImageWord(var::backgroundTone.offset, 0xFFFE);
    EXPECT_EQ(image.get(var::score), -2);
    EXPECT_EQ(image.get(var::backgroundTone), 0xFFFE);
}

// The texts lie within 3980 to 3997 and none overlap, so widths that add up to 18 leave no byte
// there free.
TEST(GameStateVariables, DigitTextsFillTheirBlockExactly) {
    unsigned bytes = 0;
    for (const auto& p : var::gameStateLayout)
        if (p.kind == Kind::text) bytes += p.width;
    EXPECT_EQ(bytes, 3998u - 3980u);
}

TEST(GameStateVariables, EveryVariableReadsZeroBeforeAnyGame) {
    const LegacyImage image;
    for (const auto& p : var::gameStateLayout)
        for (unsigned i = 0; i < p.width; ++i)
            ASSERT_EQ(image.imageByte(static_cast<std::uint16_t>(p.offset + i)), 0) << p.name;
}

}  // namespace
}  // namespace vortane
