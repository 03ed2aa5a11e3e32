#pragma once

#include <cstdint>

namespace vortane {

struct Context;
class LegacyImage;

// An icon is a list of 4-byte entries in the image: a value word whose low byte is XORed into
// the current cell's colour byte, and an advance word whose low byte is added to the screen
// offset afterwards (2 one cell right, 160 one row down, 158 down and left, 162 down and right).
// Advance 0 ends the icon, after its entry has been drawn. High bytes are ignored.
inline constexpr std::uint16_t kIconEntryBytes = 4;

// The segment word always names the image and is never used; it is kept so that tables of
// references keep the layout of the legacy data.
struct IconRef {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;  // image offset of the icon's first entry

    friend bool operator==(const IconRef&, const IconRef&) = default;
};

// Entry k of a table of `count` references: all segment words first, then all offset words.
IconRef iconRefAt(const LegacyImage& image, std::uint16_t table, std::uint16_t count,
                  std::uint16_t k);
void setIconRefAt(LegacyImage& image, std::uint16_t table, std::uint16_t count, std::uint16_t k,
                  IconRef ref);

// XORs the icon with its first entry at cell (x, y); drawing it twice restores the screen.
void xorIcon(Context& ctx, std::uint16_t x, std::uint16_t y, IconRef icon);
// As xorIcon, with every entry's value ANDed with mask first.
void xorIconMasked(Context& ctx, std::uint8_t mask, std::uint16_t x, std::uint16_t y, IconRef icon);

}  // namespace vortane
