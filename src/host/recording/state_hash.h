#pragma once

#include <cstdint>
#include <string>

namespace pc {
class Pc;
}  // namespace pc

namespace host {

// How a check's hashes are made: recordings are written with XXH64; those made before it came
// hold FNV-1a hashes, which a replay of them makes again to compare.
enum class CheckHash { Xxh64, Fnv1a64 };

// What a run's recording says of the machine at a whole virtual second: a 64-bit hash of each
// of three parts, so that a replay can tell where it went another way.
//   image    the program's 64 KiB data area (the game's whole state)
//   display  the adapter's 16 KiB memory, then its CRTC registers, mode control and colour select
//   sound    PIT channel 2 (divisor as programmed, access mode, which byte comes next), port 61h
struct StateHashes {
    std::uint64_t image = 0;
    std::uint64_t display = 0;
    std::uint64_t sound = 0;

    bool operator==(const StateHashes&) const = default;
};

StateHashes hashState(const pc::Pc& pc, CheckHash hash);

// The parts in which `a` and `b` differ, in the order above: "display" or "image, sound"; empty
// when they are the same.
std::string differingParts(const StateHashes& a, const StateHashes& b);

}  // namespace host
