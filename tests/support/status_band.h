#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frontend/status_icons.h"
#include "graphics/icons.h"
#include "graphics/low_res_screen.h"
#include "legacy_file.h"
#include "machine/video_modes.h"
#include "state/context.h"

// The red status band (rows 0..5) drawn here as the game draws it: the data file's own status
// icons XORed onto red cells, read back as a dump shows them.
namespace status_band {

// Status icon `icon` at column `x` of row 0.
struct Item {
    std::uint16_t x;
    std::uint16_t icon;
};

// The band's six rows with the given items drawn, two hex digits a cell, as in a dump's attrs.
inline std::vector<std::string> rowsWith(const std::vector<Item>& items) {
    vortane::Context ctx;
    const std::string file = acceptedLegacyFile();
    const auto* bytes =
        reinterpret_cast<const std::uint8_t*>(file.data()) + vortane::DataBlock::kFileOffset;
    ctx.block.fill(
        std::span<const std::uint8_t, vortane::DataBlock::kSize>(bytes, vortane::DataBlock::kSize));
    vortane::enterLowRes(ctx);
    vortane::buildStatusIcons(ctx);
    for (std::uint16_t y = 0; y < 6; ++y) vortane::fillCellRow(ctx, 0, 79, y, 0x44);
    for (const Item& item : items)
        vortane::xorIcon(ctx, item.x, 0, vortane::statusIcon(ctx.image, item.icon));
    static constexpr const char* kHex = "0123456789ABCDEF";
    std::vector<std::string> rows;
    for (std::uint16_t y = 0; y < 6; ++y) {
        std::string row;
        for (std::uint16_t x = 0; x < 80; ++x) {
            const std::uint8_t c = vortane::readCell(ctx, x, y);
            row += kHex[c >> 4];
            row += kHex[c & 15];
        }
        rows.push_back(row);
    }
    return rows;
}

// Columns x0..x1 of the band's six rows, of a dump's attrs or of rowsWith's.
inline std::vector<std::string> columns(const std::vector<std::string>& rows, std::uint16_t x0,
                                        std::uint16_t x1) {
    std::vector<std::string> band;
    for (std::size_t y = 0; y < 6; ++y)
        band.push_back(rows.at(y).substr(2u * x0, 2u * (x1 - x0 + 1u)));
    return band;
}

}  // namespace status_band
