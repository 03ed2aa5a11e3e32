/*
 * Turns the data block's cell colours into icon entries in the image, then fills the table of
 * references that statusIcon reads. An entry is two words, a colour and the byte step to the next
 * cell, and a step of 0 ends the icon. buildStatusIcons has to run before statusIcon, which only
 * looks the table up.
 */
#include "frontend/status_icons.h"

#include "pc/far_address.h"
#include "state/context.h"
#include "state/image_variables.h"

namespace vortane {

namespace {

// Icon k, row r: left cell colour at 14311 + 20k + 4r, right cell colour two bytes further.
constexpr std::uint16_t kStatusIconData = 14311;
constexpr std::uint16_t kDataBytesPerIcon = 20;
constexpr std::uint16_t kDataBytesPerRow = 4;

constexpr std::uint16_t kRows = 5;
constexpr std::uint16_t kRecordBytes = 8;  // two icon entries: the left and the right cell
constexpr std::uint16_t kIconBytes = kRows * kRecordBytes;

constexpr std::uint16_t kOneCellRight = 2;
// From a right cell to the left cell one row down; with the step of 2 before it, a row advances 2
// + 158 = 160 bytes.
constexpr std::uint16_t kNextRowLeftCell = 158;
constexpr std::uint16_t kEndOfIcon = 0;

}  // namespace

void buildStatusIcons(Context& ctx) {
    for (std::uint16_t k = 0; k < status_icon::kCount; ++k) {
        for (std::uint16_t r = 0; r < kRows; ++r) {
            const auto data = static_cast<std::uint16_t>(kStatusIconData + kDataBytesPerIcon * k +
                                                         kDataBytesPerRow * r);
            // Icon 1, row 2 reads its colours from 14311 + 20 + 8 = 14339 and writes 8 * (5 + 2) =
            // 56 bytes into the entries.
            const auto record = static_cast<std::uint16_t>(var::statusIconEntries.offset +
                                                           kRecordBytes * (kRows * k + r));
            const std::uint16_t words[] = {
                static_cast<std::uint16_t>(ctx.block.blockWord(data)),
                kOneCellRight,
                static_cast<std::uint16_t>(
                    ctx.block.blockWord(static_cast<std::uint16_t>(data + 2))),
                r < kRows - 1 ? kNextRowLeftCell : kEndOfIcon,
            };
            for (std::uint16_t w = 0; w < 4; ++w)
                ctx.image.setImageWord(static_cast<std::uint16_t>(record + 2 * w), words[w]);
        }
    }
    // Icons lie 40 bytes apart, so the reference for icon 3 points 120 bytes into the entries.
    for (std::uint16_t k = 0; k < status_icon::kCount; ++k) {
        setIconRefAt(ctx.image, var::statusIcons.offset, status_icon::kCount, k,
                     {pc::segment::kLegacyImage,
                      static_cast<std::uint16_t>(var::statusIconEntries.offset + kIconBytes * k)});
    }
}

IconRef statusIcon(const LegacyImage& image, std::uint16_t k) {
    return iconRefAt(image, var::statusIcons.offset, status_icon::kCount, k);
}

}  // namespace vortane
