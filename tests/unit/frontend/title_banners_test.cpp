/*
 * Checks the layout of the credit text, then that buildTitleBanners renders both texts into their
 * buffers, stores segment and offset words for them and silences a playing tone. The expected
 * pixels come from a second Context that expands the font and calls renderBanner itself.
 */
#include "frontend/title_banners.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/font_banners.h"
#include "machine/speaker.h"
#include "pc/pc.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {
namespace {

TEST(CreditText, TwoEqualCreditsWithPressAnyKeyBetweenAndBlanksAround) {
    const std::string text(kCreditText);
    ASSERT_EQ(text.size(), 71u);
    // The expected text is rebuilt around this one excerpt, so the second credit must equal the
    // first: 3 + 14 + 7 + 13 + 7 + 14 + 13 = 71.
    const std::string credit = text.substr(3, 14);
    EXPECT_EQ(credit.rfind("By ", 0), 0u);
    EXPECT_NE(credit[3], ' ');
    EXPECT_NE(credit.back(), ' ');
    const std::string expected = std::string(3, ' ') + credit + std::string(7, ' ') +
                                 "Press Any Key" + std::string(7, ' ') + credit +
                                 std::string(13, ' ');
    EXPECT_EQ(text, expected);
}

// A banner buffer's 5120 bytes.
std::string bannerBytes(const Context& ctx, std::uint16_t buffer) {
    std::string bytes;
    for (std::uint16_t i = 0; i < 5120; ++i)
        bytes += static_cast<char>(ctx.image.imageByte(static_cast<std::uint16_t>(buffer + i)));
    return bytes;
}

TEST(BuildTitleBanners, RendersTheCreditAndProductBannersAndPointsAtThem) {
    Context ctx;
    // Without a tone already playing, the speaker check at the end could pass even if nothing
    // turned it off.
    playTone(ctx, 1000);
    buildTitleBanners(ctx);

    Context reference;
    expandRomFont(reference);
    // The last argument selects the buffer: 1 is 40195 and 3 is 50435, with 45315 for 2 between
    // them, each 5120 bytes long.
    renderBanner(reference, kCreditText, 14, 1, 1);
    renderBanner(reference, kProductText, 14, 1, 3);
    EXPECT_EQ(bannerBytes(ctx, 40195), bannerBytes(reference, 40195));
    EXPECT_EQ(bannerBytes(ctx, 50435), bannerBytes(reference, 50435));
    EXPECT_EQ(bannerBytes(ctx, 45315), std::string(5120, '\0'));  // statistics come later

    const struct { std::uint16_t ref, buffer; } refs[] = {{8181, 40195}, {8189, 50435}};
    for (const auto& r : refs) {
        EXPECT_EQ(ctx.image.imageWord(r.ref), 0x1000) << r.ref;
        EXPECT_EQ(ctx.image.imageWord(static_cast<std::uint16_t>(r.ref + 2)), r.buffer) << r.ref;
    }
    EXPECT_EQ(ctx.image.get(var::bannerText), kProductText);
    // Bit 0 gates the speaker's timer channel and bit 1 its output; both must be clear.
    EXPECT_EQ(ctx.pc.in(pc::Port::SystemControl)&3, 0);  // the speaker is off
}

}  // namespace
}  // namespace vortane
