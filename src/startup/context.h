#pragma once

#include <cstdint>

#include "pc/host.h"
#include "pc/pc.h"
#include "startup/data_block.h"
#include "startup/legacy_image.h"
#include "startup/program_data.h"

namespace vortane {

// Everything one run of the program has: the image, the data block, the program data and the PC
// that runs it. Tests make a fresh one in a line; the null host is used when none is given, and
// the checksum the loader expects is the program's build setting, kExpectedChecksum.
struct Context {
    explicit Context(pc::Host& host = nullHost(), pc::DosSetup dos = {},
                     std::uint32_t expectedChecksum = 0)
        : pc(image.store(), host, std::move(dos)), expectedChecksum(expectedChecksum) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static pc::Host& nullHost() {
        static pc::Host host;
        return host;
    }

    LegacyImage image;
    DataBlock block;
    ProgramData data;
    pc::Pc pc;
    std::uint32_t expectedChecksum;
};

}  // namespace vortane
