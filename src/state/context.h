#pragma once

#include <cstdint>
#include <memory>

#include "state/data_block.h"
#include "state/legacy_image.h"
#include "state/program_data.h"

namespace pc {
class Host;
class Pc;
struct DosSetup;
}  // namespace pc

namespace vortane {

// Everything one run of the program has: the image, the data block, the program data and the PC
// that runs it. Tests make a fresh one in a line; the null host is used when none is given, and
// the checksum the loader expects is the program's build setting, kExpectedChecksum.
//
// The PC is only declared here: code that may drive it (machine/, graphics/, the hosts, the top
// floor) includes pc/pc.h; the game's own floors cannot, so `ctx.pc` is closed to them.
struct Context {
    Context();
    explicit Context(pc::Host& host);
    Context(pc::Host& host, pc::DosSetup dos, std::uint32_t expectedChecksum = 0);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static pc::Host& nullHost();

    // Member order matters: members are made in the order declared and destroyed in reverse.
    // The PC is made over `image.store()` and keeps it, so `image` comes before `machine_` (made
    // before the PC, destroyed after it); `pc` names the PC, so it comes after `machine_`.
    LegacyImage image;
    DataBlock block;
    ProgramData data;

  private:
    std::unique_ptr<pc::Pc> machine_;

  public:
    pc::Pc& pc;
    std::uint32_t expectedChecksum;
};

}  // namespace vortane
