/*
 * Turns a DataSet into the bytes of the data block and wraps that block in a file of fixed size.
 * buildBlock starts from a zeroed array and lets the write helpers fill it through one
 * BlockWriter, so whatever the set leaves out stays zero. The places of the formation tables come
 * from formationLayouts(), those of the other tables from constants in the address namespace.
 * buildLegacyFile and extractBlock then copy the finished block into and out of its position in a
 * file.
 */
#include "vortane-data/block_builder.h"

#include <algorithm>

#include "pc/far_address.h"
#include "vortane-data/block_layout.h"
#include "vortane-data/icon_codec.h"

namespace vortane::data_tool {

namespace {

// Writes by block address; an address outside the block is dropped.
class BlockWriter {
  public:
    explicit BlockWriter(BlockBytes& bytes) : bytes_(bytes) {}

    void byte(std::uint32_t address, int value) {
        const std::uint32_t i = address - DataBlock::kFirstAddress;
        // The subtraction is unsigned: an address below kFirstAddress wraps to a huge index
        // instead of going negative.
        if (address >= DataBlock::kFirstAddress && i < bytes_.size())
            bytes_[i] = static_cast<std::uint8_t>(value);
    }
    // Low byte first. A negative value goes out in two's complement, so -2 becomes FE FF, which
    // BlockReader::signedWord turns back into -2.
    void word(std::uint32_t address, int value) {
        byte(address, value & 0xFF);
        byte(address + 1, (value >> 8) & 0xFF);
    }

  private:
    BlockBytes& bytes_;
};

void writeIcon(BlockWriter& out, const IconTable& table, const Grid& grid) {
    std::vector<Problem> ignored;
    std::vector<IconEntry> entries = encodeIcon(grid, ignored);
    // The table decides the length, not the grid. A's slot 1 has 16 words from 11559, so a ninth
    // entry would land on 11591, where slot 2 begins.
    entries.resize(static_cast<std::size_t>(table.entries()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // An entry takes four bytes, its value word and then its advance word: entry 2 of a table
        // at 11559 starts at 11567.
        const std::uint32_t at = table.address + static_cast<std::uint32_t>(i) * 4;
        out.word(at, entries[i].value);
        out.word(at + 2, entries[i].advance);
    }
}

void writeFormation(BlockWriter& out, const FormationLayout& layout, const Formation& f) {
    for (const IconTable& table : layout.icons) {
        if (const auto found = f.icons.find(table.slot); found != f.icons.end())
            writeIcon(out, table, found->second);
    }
    if (layout.frames) {
        const int count = std::min<int>(layout.frames->entries, static_cast<int>(f.frames.size()));
        for (int i = 0; i < count; ++i)
            out.byte(layout.frames->address + i, f.frames[static_cast<std::size_t>(i)]);
    }
    if (layout.path) {
        // The path is three parallel tables, with words for dx and dy and bytes for the slot. B's
        // 13 steps fill 12349 to 12374, 12375 to 12400 and 12401 to 12413, and L's first icon
        // follows at 12414, so extra steps have to be dropped.
        const int count = std::min<int>(layout.path->steps, static_cast<int>(f.path.size()));
        for (int i = 0; i < count; ++i) {
            const PathStep& step = f.path[static_cast<std::size_t>(i)];
            out.word(layout.path->dxAddress + 2 * i, step.dx);
            out.word(layout.path->dyAddress + 2 * i, step.dy);
            out.byte(layout.path->slotAddress + i, step.slot);
        }
    }
}

void writeWarble(BlockWriter& out, const Warble& warble) {
    const int tones =
        std::min<int>(address::kWarbleToneCount, static_cast<int>(warble.tones.size()));
    for (int k = 0; k < tones; ++k)
        out.word(address::kWarbleTones + 2 * k, warble.tones[static_cast<std::size_t>(k)].hz);
    const int steps = std::min<int>(address::kWarbleSteps, static_cast<int>(warble.steps.size()));
    // Steps count from 1 in the block but from 0 in the vector: steps[0] goes to entry 1, and
    // entry 0 of the tone index is not written here.
    for (int s = 1; s <= steps; ++s) {
        const WarbleStep& step = warble.steps[static_cast<std::size_t>(s - 1)];
        out.byte(address::kWarbleToneIndex + s, step.tone);
        out.byte(address::kWarbleColours + s, step.border);
    }
}

void writeStatusIcons(BlockWriter& out, const DataSet& set) {
    for (const auto& [index, grid] : set.statusIcons) {
        // Each icon has 20 bytes, so an index out of range would write into whatever lies beside
        // the status icons.
        if (index < 0 || index >= address::kStatusIconCount) continue;
        std::vector<Problem> ignored;
        const StatusIconValues values = encodeStatusIcon(grid, ignored);
        for (std::size_t i = 0; i < values.size(); ++i)
            out.word(address::kStatusIcons + 20 * index + 2 * static_cast<int>(i), values[i]);
    }
}

}  // namespace

BlockBytes buildBlock(const DataSet& set) {
    BlockBytes bytes{};
    BlockWriter out(bytes);
    writeWarble(out, set.warble);
    for (const auto& [slot, offset] : set.rowOffsets)
        out.word(address::kIconRowOffsets + 2 * slot, offset.rows);
    for (const FormationLayout& layout : formationLayouts()) {
        if (const auto found = set.formations.find(layout.letter); found != set.formations.end())
            writeFormation(out, layout, found->second);
    }
    out.word(address::kScreenPointer, 0);
    out.word(address::kScreenPointer + 2, pc::segment::kColourText);
    writeStatusIcons(out, set);
    return bytes;
}

std::string_view legacyFileNote() {
    return "Vortane v2 stand-in data, made by vortane-data from the project's own sources in "
           "data/. This is not a program and holds nothing of the original game: Vortane v2 "
           "reads only its bytes 11222 to 16065, the tables, icons and sounds of its data "
           "block.\r\n";
}

std::vector<std::uint8_t> buildLegacyFile(const BlockBytes& block) {
    std::vector<std::uint8_t> file(kLegacyFileSize, 0);
    const std::string_view note = legacyFileNote();
    // The note has to end before kFileOffset, because the block is copied second and would
    // overwrite its tail.
    std::copy(note.begin(), note.end(), file.begin());
    std::copy(block.begin(), block.end(), file.begin() + DataBlock::kFileOffset);
    return file;
}

bool extractBlock(const std::vector<std::uint8_t>& file, BlockBytes& block) {
    // A file that ends exactly with the block is long enough. On false, `block` keeps what it
    // held.
    if (file.size() < DataBlock::kFileOffset + DataBlock::kSize) return false;
    std::copy_n(file.begin() + DataBlock::kFileOffset, DataBlock::kSize, block.begin());
    return true;
}

}  // namespace vortane::data_tool
