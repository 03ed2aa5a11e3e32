#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pc/renderer.h"
#include "png_file.h"
#include "vortane-data/palette.h"
#include "vortane-data/source_parser.h"

// A picture with transparency, row by row, each dot 0xAARRGGBB; empty when it could not be read.
using IconImage = pc::Picture;

namespace ship_icon_check {

constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint32_t kBlack = kOpaque;

// The ship as the stand-in sources draw it, cut to its drawn pixels: each 0xAARRGGBB, or none.
inline std::vector<std::vector<std::optional<std::uint32_t>>> standinShip() {
    const vortane::data_tool::DataSet set =
        vortane::data_tool::parseSources(vortane::data_tool::readSourceDirectory(
            std::filesystem::path(VORTANE_SOURCE_DIR) / "data" / "standin"));
    const auto& left = set.statusIcons.at(15).rows;
    const auto& right = set.statusIcons.at(16).rows;
    std::vector<std::vector<std::optional<std::uint32_t>>> ship;
    for (std::size_t r = 0; r < left.size(); ++r) {
        auto& row = ship.emplace_back();
        for (const char c : left[r].pixels + right[r].pixels) {
            const std::optional<int> colour = vortane::data_tool::colourOfChar(c);
            row.push_back(colour ? std::optional(kOpaque | pc::kCgaPalette[std::size_t(*colour)])
                                 : std::nullopt);
        }
    }
    // Rows and columns that draw nothing are not part of the picture.
    auto drawn = [](const auto& row) {
        return std::ranges::any_of(row, [](auto p) { return p.has_value(); });
    };
    while (!ship.empty() && !drawn(ship.back())) ship.pop_back();
    while (!ship.empty() && !drawn(ship.front())) ship.erase(ship.begin());
    auto columnDrawn = [&](std::size_t c) {
        return std::ranges::any_of(ship, [&](const auto& row) { return row[c].has_value(); });
    };
    while (!ship.empty() && !columnDrawn(ship[0].size() - 1))
        for (auto& row : ship) row.pop_back();
    while (!ship.empty() && !columnDrawn(0))
        for (auto& row : ship) row.erase(row.begin());
    return ship;
}

}  // namespace ship_icon_check

// The picture of a PNG file, with its alpha; empty when it cannot be read.
inline IconImage readIconPng(const std::filesystem::path& path) {
    return readPngFile(path, host::PngDots::Rgba);
}

// What is wrong with `icon` as a picture of the stand-in data set's reserve ship (status icons
// 15 and 16 of data/standin): empty when it shows the ship, each of its pixels an equal block of
// one CGA colour, centred, on a background that is transparent but for a black outline, and
// every dot fully opaque or fully transparent.
inline std::string shipIconFault(const IconImage& icon) {
    using ship_icon_check::kBlack;
    if (icon.dots.empty()) return "not a readable picture";
    const auto ship = ship_icon_check::standinShip();
    if (ship.empty()) return "the stand-in ship draws nothing";
    const int rows = static_cast<int>(ship.size());
    const int columns = static_cast<int>(ship[0].size());

    // The ship's own colours are never black, so the dots that are neither transparent nor
    // black mark out where it stands.
    int left = icon.width, top = icon.height, right = -1, bottom = -1;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            const std::uint32_t dot = icon.at(x, y);
            if (dot >> 24 != 0 && dot >> 24 != 0xFF) return "a dot is partly transparent";
            if (dot >> 24 == 0 || dot == kBlack) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0) return "nothing is drawn";
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    if (width % columns != 0 || height % rows != 0)
        return "the drawing is not a whole number of dots a pixel";
    if (std::abs(left - (icon.width - 1 - right)) > 1 ||
        std::abs(top - (icon.height - 1 - bottom)) > 1)
        return "the ship is not centred";
    if (4 * width < 3 * icon.width) return "the ship fills less than three quarters of the width";
    const int wide = width / columns;
    const int tall = height / rows;
    if (tall < wide) return "a pixel is wider than tall";

    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            const std::uint32_t dot = icon.at(x, y);
            const bool inside = x >= left && x <= right && y >= top && y <= bottom;
            const auto pixel =
                inside ? ship[std::size_t((y - top) / tall)][std::size_t((x - left) / wide)]
                       : std::nullopt;
            if (pixel && dot != *pixel)
                return "the dot at " + std::to_string(x) + "," + std::to_string(y) +
                       " is not its pixel's colour";
            if (!pixel && dot >> 24 != 0 && dot != kBlack)
                return "the dot at " + std::to_string(x) + "," + std::to_string(y) +
                       " is drawn outside the ship";
        }
    for (const auto& [x, y] : {std::pair{0, 0},
                               {icon.width - 1, 0},
                               {0, icon.height - 1},
                               {icon.width - 1, icon.height - 1}})
        if (icon.at(x, y) >> 24 != 0) return "a corner is not transparent";
    return "";
}
