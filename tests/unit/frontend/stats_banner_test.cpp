/*
 * Runs buildStatsBanner on shot and hit counts and checks what it leaves in the image: the
 * composed text, the segment and offset words that point at the banner buffer, and the rendered
 * bytes. The expected bytes come from a second Context that renders the same text through
 * renderBanner directly. The overflow case ends in a fault callback, which hands its findings to
 * the test through a shared variable.
 */
#include "frontend/stats_banner.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/font_banners.h"
#include "state/context.h"
#include "state/game_state_variables.h"

namespace vortane {
namespace {

const std::string kMargin(20, ' ');

TEST(BuildStatsBanner, ComposesShotsHitsAndTheRoundedPercentage) {
    const struct {
        std::int16_t shots, hits;
        const char* shotsText;
        const char* hitsText;
        const char* percentText;
    } cases[] = {
        {40, 10, "00040", "00010", "025"},       {8, 1, "00008", "00001", "013"},  // 12.5 rounds up
        {3, 2, "00003", "00002", "067"},         {7, 0, "00007", "00000", "000"},
        {12345, 12345, "12345", "12345", "100"},
    };
    for (const auto& c : cases) {
        Context ctx;
        expandRomFont(ctx);
        ctx.image.set(var::shots, c.shots);
        ctx.image.set(var::hits, c.hits);
        buildStatsBanner(ctx);
        const std::string text = kMargin + "Shots: " + c.shotsText + " Hits: " + c.hitsText +
                                 " Percent: " + c.percentText + kMargin;
        EXPECT_EQ(ctx.image.get(var::bannerText), text);
        EXPECT_EQ(ctx.image.imageByte(8100), 77);
        EXPECT_EQ(ctx.image.imageWord(8185), 0x1000);
        EXPECT_EQ(ctx.image.imageWord(8187), 45315);

        Context reference;
        expandRomFont(reference);
        renderBanner(reference, text, 14, 1, 2);
        // The buffer runs from 45315 to 45315 + 5119 = 50434.
        for (std::uint16_t i = 0; i < 5120; ++i) {
            const auto at = static_cast<std::uint16_t>(45315 + i);
            ASSERT_EQ(ctx.image.imageByte(at), reference.image.imageByte(at))
                << c.shots << " " << i;
        }
    }
}

struct Fault {
    std::uint16_t code = 0;
    std::uint16_t realPc = 0;
};
// Filled by the fault callback, which captures nothing, and read once buildStatsBanner has
// returned.
Fault lastFault;

TEST(BuildStatsBanner, APercentageBeyondAWordIsARealFaultAtItsRounding) {
    Context ctx;
    ctx.data.faultCallback = [](Context& c, std::uint16_t code) {
        lastFault = {code, c.data.realPc};
    };
    ctx.image.set(var::shots, 1);
    // 328 * 100 / 1 = 32800 exceeds 32767, the largest signed 16-bit value; 327 hits would give
    // 32700 and still fit.
    ctx.image.set(var::hits, 328);  // 32800 percent
    buildStatsBanner(ctx);
    EXPECT_EQ(lastFault.code, 0x292);
    EXPECT_EQ(lastFault.realPc, 20917);
}

}  // namespace
}  // namespace vortane
