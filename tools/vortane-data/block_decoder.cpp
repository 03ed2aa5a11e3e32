/*
 * Reads a data block back into a DataSet, the reverse of buildBlock. BlockReader turns block
 * addresses into bytes, words and icon entries, and decodeBlock walks the same layout rows and
 * address constants as the builder, so a change to a table's place or stride must suit both. The
 * screen pointer is not decoded, since buildBlock writes it without asking the set.
 */
#include "vortane-data/block_decoder.h"

#include "vortane-data/block_layout.h"

namespace vortane::data_tool {

int BlockReader::byte(std::uint32_t address) const {
    const std::uint32_t i = address - DataBlock::kFirstAddress;
    // An address outside the block reads as 0, so a word that straddles the block's end gets a
    // zero high byte.
    return address >= DataBlock::kFirstAddress && i < bytes_.size() ? bytes_[i] : 0;
}

int BlockReader::word(std::uint32_t address) const {
    return byte(address) | byte(address + 1) << 8;
}

int BlockReader::signedWord(std::uint32_t address) const {
    const int w = word(address);
    return w >= 0x8000 ? w - 0x10000 : w;
}

std::vector<IconEntry> BlockReader::icon(std::uint16_t address, int words) const {
    std::vector<IconEntry> entries;
    // `i` counts words, two to an entry. Six words at 12774 give entries at 12774, 12778 and
    // 12782; an odd last word would be left out.
    for (int i = 0; i + 1 < words; i += 2) {
        const std::uint32_t at = address + 2u * static_cast<std::uint32_t>(i);
        entries.push_back(
            {static_cast<std::uint16_t>(word(at)), static_cast<std::uint16_t>(word(at + 2))});
    }
    return entries;
}

namespace {

Formation decodeFormation(const BlockReader& in, const FormationLayout& layout) {
    Formation f;
    f.letter = layout.letter;
    // Only slots with a table of their own are decoded. J gets slots 1 and 2; its slot 3 is a copy
    // known to the layout alone.
    for (const IconTable& table : layout.icons)
        f.icons[table.slot] = decodeIcon(in.icon(table.address, table.words));
    // H has no frame table here, as its row names D's instead, so its frames stay empty.
    if (layout.frames) {
        f.hasFrames = true;
        for (int i = 0; i < layout.frames->entries; ++i)
            f.frames.push_back(in.byte(layout.frames->address + i));
    }
    if (layout.path) {
        for (int i = 0; i < layout.path->steps; ++i) {
            f.path.push_back({in.signedWord(layout.path->dxAddress + 2 * i),
                              in.signedWord(layout.path->dyAddress + 2 * i),
                              in.byte(layout.path->slotAddress + i),
                              {}});
        }
    }
    return f;
}

}  // namespace

DataSet decodeBlock(const BlockBytes& bytes) {
    const BlockReader in(bytes);
    DataSet set;
    set.hasWarble = true;
    for (int k = 0; k < address::kWarbleToneCount; ++k)
        set.warble.tones.push_back({in.word(address::kWarbleTones + 2 * k), {}});
    // Starts at 1 to match writeWarble, so that entry 1 becomes steps[0].
    for (int s = 1; s <= address::kWarbleSteps; ++s)
        set.warble.steps.push_back(
            {in.byte(address::kWarbleToneIndex + s), in.byte(address::kWarbleColours + s), {}});
    set.hasRowOffsets = true;
    // Only slots 2 to 4 are read from the block; slot 1's row offset is part of each layout row.
    // The offsets are signed, so 0xFFFF means -1.
    for (int slot = 2; slot <= 4; ++slot)
        set.rowOffsets[slot] = {in.signedWord(address::kIconRowOffsets + 2 * slot), {}};
    for (const FormationLayout& layout : formationLayouts())
        set.formations[layout.letter] = decodeFormation(in, layout);
    set.hasStatusIcons = true;
    for (int k = 0; k < address::kStatusIconCount; ++k) {
        StatusIconValues values{};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<std::uint16_t>(
                in.word(address::kStatusIcons + 20 * k + 2 * static_cast<int>(i)));
        set.statusIcons[k] = decodeStatusIcon(values);
    }
    return set;
}

}  // namespace vortane::data_tool
