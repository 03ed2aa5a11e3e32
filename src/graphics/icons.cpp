/*
 * Draws icons by walking their entry lists in the image and XORing each value into the colour text
 * buffer, and reads and writes the tables that refer to them. An IconRef from iconRefAt can go
 * straight to xorIcon, which uses its offset only.
 */
#include "graphics/icons.h"

#include "graphics/low_res_screen.h"
#include "pc/pc.h"
#include "state/context.h"

namespace vortane {

namespace {

std::uint16_t segmentWordOffset(std::uint16_t table, std::uint16_t k) {
    return static_cast<std::uint16_t>(table + 2 * k);
}

// With count 10, entry 3 has its segment word at table + 6 and its offset word at table + 26.
std::uint16_t offsetWordOffset(std::uint16_t table, std::uint16_t count, std::uint16_t k) {
    return static_cast<std::uint16_t>(table + 2 * count + 2 * k);
}

}  // namespace

IconRef iconRefAt(const LegacyImage& image, std::uint16_t table, std::uint16_t count,
                  std::uint16_t k) {
    return {image.imageWord(segmentWordOffset(table, k)),
            image.imageWord(offsetWordOffset(table, count, k))};
}

void setIconRefAt(LegacyImage& image, std::uint16_t table, std::uint16_t count, std::uint16_t k,
                  IconRef ref) {
    image.setImageWord(segmentWordOffset(table, k), ref.segment);
    image.setImageWord(offsetWordOffset(table, count, k), ref.offset);
}

void xorIcon(Context& ctx, std::uint16_t x, std::uint16_t y, IconRef icon) {
    xorIconMasked(ctx, 0xFF, x, y, icon);
}

void xorIconMasked(Context& ctx, std::uint8_t mask, std::uint16_t x, std::uint16_t y,
                   IconRef icon) {
    std::uint16_t screen = cellOffset(x, y);
    std::uint16_t entry = icon.offset;
    for (;;) {
        // A mask of 0xF0 changes just the left pixels and 0x0F just the right ones, since XOR with
        // 0 leaves a pixel alone.
        const auto value = static_cast<std::uint8_t>(ctx.image.imageByte(entry) & mask);
        const std::uint8_t advance = ctx.image.imageByte(static_cast<std::uint16_t>(entry + 2));
        entry = static_cast<std::uint16_t>(entry + kIconEntryBytes);
        waitRetrace(ctx);
        const std::uint8_t old = ctx.pc.memory().readByte({pc::segment::kColourText, screen});
        waitRetrace(ctx);
        ctx.pc.memory().writeByte({pc::segment::kColourText, screen}, old ^ value);
        if (advance == 0) return;
        // The advance is an unsigned byte, so entries have to follow each other in ascending
        // screen order.
        screen = static_cast<std::uint16_t>(screen + advance);
    }
}

}  // namespace vortane
