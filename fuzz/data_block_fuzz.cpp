// The data tool's decoder on any block: it decodes, prints as sources, and the printed text
// either reads or is refused with its problems.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "vortane-data/block_builder.h"
#include "vortane-data/block_decoder.h"
#include "vortane-data/source_parser.h"
#include "vortane-data/text_format.h"

using namespace vortane::data_tool;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A short input is the start of a block whose rest is zero.
    BlockBytes block{};
    std::copy_n(data, std::min(size, block.size()), block.begin());
    const std::string printed = formatDataSet(decodeBlock(block));
    try {
        parseSources({{"printed.txt", printed}});
    } catch (const SourceError&) {
    }
    return 0;
}
