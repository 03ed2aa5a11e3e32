// The layout the tool builds to: its tables lie end to end and fill the data block.
#include "vortane-data/block_layout.h"

#include <gtest/gtest.h>

#include <array>

#include "state/data_block.h"

namespace vortane::data_tool {
namespace {

// How many tables (or unread stretches) claim each byte of the block.
class BlockClaims {
  public:
    void claim(std::uint32_t first, std::uint32_t bytes) {
        for (std::uint32_t a = first; a < first + bytes; ++a) {
            if (a < DataBlock::kFirstAddress || a > DataBlock::kLastAddress) {
                ++outside_;
                continue;
            }
            ++claims_[a - DataBlock::kFirstAddress];
        }
    }
    int outside() const { return outside_; }
    int at(std::uint32_t address) const { return claims_[address - DataBlock::kFirstAddress]; }

  private:
    std::array<int, DataBlock::kSize> claims_{};
    int outside_ = 0;
};

// A table of the wrong address or length leaves a gap or overlaps its neighbour somewhere.
TEST(BlockLayout, TablesAndUnreadStretchesFillTheBlockOnceEach) {
    BlockClaims claims;
    claims.claim(address::kWarbleTones, 2 * address::kWarbleToneCount);
    claims.claim(address::kWarbleToneIndex + 1, address::kWarbleSteps);
    claims.claim(address::kWarbleColours + 1, address::kWarbleSteps);
    claims.claim(address::kIconRowOffsets + 2, 2 * 4);  // slots 1..4
    for (const FormationLayout& f : formationLayouts()) {
        for (const IconTable& t : f.icons) claims.claim(t.address, 2 * t.words);
        if (f.frames) claims.claim(f.frames->address, f.frames->entries);
        if (f.path) {
            claims.claim(f.path->dxAddress, 2 * f.path->steps);
            claims.claim(f.path->dyAddress, 2 * f.path->steps);
            claims.claim(f.path->slotAddress, f.path->steps);
        }
    }
    claims.claim(address::kScreenPointer, 4);
    claims.claim(address::kStatusIcons, 2 * address::kStatusIconRows * address::kStatusIconCells *
                                            address::kStatusIconCount);
    for (const UnreadStretch& s : unreadStretches()) claims.claim(s.first, s.last - s.first + 1u);

    EXPECT_EQ(claims.outside(), 0);
    for (std::uint32_t a = DataBlock::kFirstAddress; a <= DataBlock::kLastAddress; ++a)
        ASSERT_EQ(claims.at(a), 1) << "block address " << a;
}

}  // namespace
}  // namespace vortane::data_tool
