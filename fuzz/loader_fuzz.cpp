// The loader on any VORTANE.EXE: it either fills the data block with the file's bytes at the
// block's offset, whose checksum is the one expected, or ends the program with status 1.
//
// The input: 4 bytes of the expected checksum (little-endian), a layout byte, then the file's
// bytes. With bit 0 of the layout byte clear the bytes are the file from the block's offset
// on, after zeros; with it set they are the whole file, so that short files are tried too. With
// bit 1 set the checksum expected is the block's own, so that the input gets past the checksum
// to the filling of the block, which a checksum guessed from four bytes almost never does.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "pc/dos.h"
#include "pc/exit.h"
#include "pc/host.h"
#include "startup/loader.h"
#include "state/context.h"

using vortane::DataBlock;
using vortane::fuzz::check;

namespace {

std::filesystem::path directory;

void removeDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(directory, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string name = (std::filesystem::temp_directory_path() / "vortane-loader-fuzz-XXXXXX");
    if (!mkdtemp(name.data())) std::abort();
    directory = name;
    std::atexit(removeDirectory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    std::uint32_t expected =
        static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
        static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    const bool wholeFile = (data[4] & 1) != 0;
    const bool ownChecksum = (data[4] & 2) != 0;
    std::vector<std::uint8_t> file(wholeFile ? 0 : DataBlock::kFileOffset, 0);
    file.insert(file.end(), data + 5, data + size);
    const bool complete = file.size() >= DataBlock::kFileOffset + DataBlock::kSize;
    std::array<std::uint8_t, DataBlock::kSize> block{};
    if (complete)
        std::copy_n(file.begin() + DataBlock::kFileOffset, block.size(), block.begin());
    if (complete && ownChecksum) expected = vortane::blockChecksum(block);
    {
        std::ofstream out(directory / "VORTANE.EXE", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
    }

    pc::Host host;
    vortane::Context ctx(host, {(directory / "vortane").string(), directory}, expected);
    int status = 0;
    try {
        vortane::loadDataBlock(ctx);
    } catch (const pc::ProgramExit& exit) {
        status = exit.code;
    }

    if (!complete) {
        check(status == 1, "a file too short for the block was accepted");
        return 0;
    }
    const bool matches = vortane::blockChecksum(block) == expected;
    check(status == (matches ? 0 : 1), "the checksum decided wrongly");
    if (status != 0) return 0;
    for (std::uint32_t i = 0; i < DataBlock::kSize; ++i) {
        check(ctx.block.blockByte(static_cast<std::uint16_t>(DataBlock::kFirstAddress + i)) ==
                  block[i],
              "the block holds other bytes than the file's");
    }
    return 0;
}
