#pragma once

#include <cstdint>

#include "frontend/status_icons.h"
#include "graphics/icons.h"
#include "machine/video_modes.h"
#include "state/context.h"

// Status icons made from data of the tests' own: each of the 18 icons has its own colours in each
// of its ten cells, so an icon drawn in the wrong place or of the wrong kind shows.
namespace status_icon_test {

inline void buildDistinctStatusIcons(vortane::Context& ctx) {
    constexpr std::uint16_t kIconData = 14311;  // 18 icons × 5 rows × (left word, right word)
    for (std::uint16_t k = 0; k < vortane::status_icon::kCount; ++k)
        for (std::uint16_t r = 0; r < 5; ++r) {
            const auto at = static_cast<std::uint16_t>(kIconData + 20 * k + 4 * r);
            ctx.block.writeBlockWord(at, static_cast<std::uint16_t>(0x10 + 13 * k + r));
            ctx.block.writeBlockWord(static_cast<std::uint16_t>(at + 2),
                                     static_cast<std::uint16_t>(0x80 + 7 * k + r));
        }
    vortane::buildStatusIcons(ctx);
}

// Status icon k XORed at (x, 0), as the status line places every item.
inline void xorStatusItem(vortane::Context& ctx, std::uint16_t x, std::uint16_t k) {
    vortane::xorIcon(ctx, x, 0, vortane::statusIcon(ctx.image, k));
}

// A 100-row screen with the status icons built.
struct StatusScreen {
    StatusScreen() {
        vortane::enterLowRes(ctx);
        buildDistinctStatusIcons(ctx);
    }
    vortane::Context ctx;
};

}  // namespace status_icon_test
