#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "state/data_block.h"
#include "vortane-data/data_set.h"

namespace vortane::data_tool {

using BlockBytes = std::array<std::uint8_t, DataBlock::kSize>;

inline constexpr std::size_t kLegacyFileSize = 60416;

// The block of a data set, every table at its block address, little-endian, the unread
// stretches zero and the screen pointer B800:0000. An icon with the wrong number of entries is
// cut or padded to its table, so that only its own table is written; validateDataSet says why.
BlockBytes buildBlock(const DataSet& set);

// A whole VORTANE.EXE around the block: zero but for the block and a note of what the file is.
std::vector<std::uint8_t> buildLegacyFile(const BlockBytes& block);

// The note at the start of a built file.
std::string_view legacyFileNote();

// The block of a file's bytes, if it is long enough to hold one.
bool extractBlock(const std::vector<std::uint8_t>& file, BlockBytes& block);

}  // namespace vortane::data_tool
