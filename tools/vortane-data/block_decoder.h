#pragma once

#include <vector>

#include "vortane-data/block_builder.h"
#include "vortane-data/data_set.h"
#include "vortane-data/icon_codec.h"

namespace vortane::data_tool {

// Reads the block's bytes at the block address `address`; words are little-endian.
class BlockReader {
  public:
    explicit BlockReader(const BlockBytes& bytes) : bytes_(bytes) {}

    int byte(std::uint32_t address) const;
    int word(std::uint32_t address) const;  // 0..65535
    int signedWord(std::uint32_t address) const;
    std::vector<IconEntry> icon(std::uint16_t address, int words) const;

  private:
    const BlockBytes& bytes_;
};

// The data set a block holds, in the shape the sources give it: every formation's icons, frame
// and path tables, the warble, the bouncer row offsets and the status icons.
DataSet decodeBlock(const BlockBytes& bytes);

}  // namespace vortane::data_tool
