/*
 * Fills the block's icon table with a different word in each place, lets buildStatusIcons convert
 * it into image records, and checks those records, the pointer tables and the cells xorIcon draws
 * from one icon. The value helpers both write the input and predict the output, so a word taken
 * from the wrong icon, row or side fails the record check.
 */
#include "frontend/status_icons.h"

#include <gtest/gtest.h>

#include "low_res_test_support.h"
#include "machine/video_modes.h"
#include "state/context.h"

namespace vortane {
namespace {

using low_res_test::colourAt;

// Distinct cell values in every place of the status icon data.
std::uint16_t leftValue(std::uint16_t k, std::uint16_t r) {
    // The row keeps the low four bits and the icon number sits above them: icon 17, row 4 gives
    // 0xA114.
    return static_cast<std::uint16_t>(0xA000 | k << 4 | r);
}
std::uint16_t rightValue(std::uint16_t k, std::uint16_t r) {
    return static_cast<std::uint16_t>(0xB000 | k << 4 | r);
}

void writeIconData(DataBlock& block) {
    for (std::uint16_t k = 0; k < 18; ++k)
        for (std::uint16_t r = 0; r < 5; ++r) {
            // An icon takes 20 bytes, a left and a right word for each row: icon 2, row 3 has its
            // left word at 14311 + 40 + 12 = 14363.
            block.writeBlockWord(static_cast<std::uint16_t>(14311 + 20 * k + 4 * r),
                                 leftValue(k, r));
            block.writeBlockWord(static_cast<std::uint16_t>(14313 + 20 * k + 4 * r),
                                 rightValue(k, r));
        }
}

TEST(BuildStatusIcons, EachRowBecomesALeftAndARightEntry) {
    Context ctx;
    writeIconData(ctx.block);
    buildStatusIcons(ctx);
    for (std::uint16_t k = 0; k < 18; ++k) {
        for (std::uint16_t r = 0; r < 5; ++r) {
            const auto record = static_cast<std::uint16_t>(3188 + 8 * (5 * k + r));
            // Each colour word is followed by the step to the next cell: 2 to the right neighbour,
            // then 158 to the next row's left cell, together one 160-byte row. A step of 0 ends
            // the icon.
            const std::uint16_t expected[] = {leftValue(k, r), 2, rightValue(k, r),
                                              static_cast<std::uint16_t>(r < 4 ? 158 : 0)};
            for (std::uint16_t w = 0; w < 4; ++w)
                EXPECT_EQ(ctx.image.imageWord(static_cast<std::uint16_t>(record + 2 * w)),
                          expected[w])
                    << "icon " << k << " row " << r << " word " << w;
        }
        // The 18 icons of 40 bytes end at 3188 + 720 = 3908, where the segment table starts; its
        // 18 words end at 3944, where the offsets start.
        const IconRef ref{0x1000, static_cast<std::uint16_t>(3188 + 40 * k)};
        EXPECT_EQ(ctx.image.imageWord(static_cast<std::uint16_t>(3908 + 2 * k)), ref.segment);
        EXPECT_EQ(ctx.image.imageWord(static_cast<std::uint16_t>(3944 + 2 * k)), ref.offset);
        EXPECT_EQ(statusIcon(ctx.image, k), ref);
    }
}

TEST(BuildStatusIcons, AnIconCoversTwoCellsOfFiveRows) {
    Context ctx;
    writeIconData(ctx.block);
    buildStatusIcons(ctx);
    enterLowRes(ctx);
    auto before = ctx.pc.cga().state().memory;
    xorIcon(ctx, 10, 20, statusIcon(ctx.image, 7));
    for (std::uint16_t r = 0; r < 5; ++r) {
        EXPECT_EQ(colourAt(ctx, 10, 20 + r), static_cast<std::uint8_t>(leftValue(7, r))) << r;
        EXPECT_EQ(colourAt(ctx, 11, 20 + r), static_cast<std::uint8_t>(rightValue(7, r))) << r;
        // Copying the checked cells into the old picture lets the final comparison cover the rest
        // of the screen.
        before[cellOffset(10, 20 + r)] = colourAt(ctx, 10, 20 + r);
        before[cellOffset(11, 20 + r)] = colourAt(ctx, 11, 20 + r);
    }
    EXPECT_EQ(ctx.pc.cga().state().memory, before);  // and nothing else
}

}  // namespace
}  // namespace vortane
