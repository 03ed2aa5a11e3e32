// The data tool's source language: any text either reads into a data set or is refused with
// its problems. A data set that validates builds a block which decodes, prints as sources and
// reads back into the same block.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "vortane-data/block_builder.h"
#include "vortane-data/block_decoder.h"
#include "vortane-data/source_parser.h"
#include "vortane-data/text_format.h"
#include "vortane-data/validation.h"

using namespace vortane::data_tool;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    DataSet set;
    try {
        set = parseSources({{"fuzz.txt", text}});
    } catch (const SourceError&) {
        return 0;
    }
    // Built even when invalid: an icon of the wrong size is cut or padded to its own table.
    const BlockBytes block = buildBlock(set);
    if (!validateDataSet(set, Location{"fuzz", 0}).empty()) return 0;

    const std::string printed = formatDataSet(decodeBlock(block));
    DataSet reread;
    try {
        reread = parseSources({{"printed.txt", printed}});
    } catch (const SourceError&) {
        vortane::fuzz::propertyBroken("a decoded block prints as sources that do not read");
    }
    vortane::fuzz::check(buildBlock(reread) == block,
                         "a decoded block's sources build a different block");
    return 0;
}
