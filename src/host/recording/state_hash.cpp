/*
 * Reduces the machine's state to three separate hashes and names the parts in which two such sets
 * differ. hashParts is written once for both hash classes, which share add() and value(), and
 * hashState picks the class. Two sets compare meaningfully only when made with the same CheckHash.
 */
#include "host/recording/state_hash.h"

#include <span>

#include "host/recording/xxh64.h"
#include "pc/pc.h"

namespace host {

namespace {

// FNV-1a, 64 bits, a byte at a time: the hash of the first recordings.
class Fnv1a64 {
  public:
    void add(std::uint8_t byte) {
        hash_ ^= byte;
        hash_ *= kPrime;
    }
    void add(std::span<const std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) add(b);
    }
    std::uint64_t value() const { return hash_; }

  private:
    static constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325;
    static constexpr std::uint64_t kPrime = 0x100000001b3;
    std::uint64_t hash_ = kOffsetBasis;
};

// The three parts' bytes, in the order they are hashed, to a hash of either kind.
template <typename Hash>
StateHashes hashParts(const pc::Pc& pc) {
    // Each part starts a fresh hash, so a change in one leaves the other two values alone.
    Hash image;
    image.add(pc.memory().programData().bytes());

    const pc::VideoState& video = pc.cga().state();
    Hash display;
    display.add(video.memory);
    display.add(video.crtc);
    display.add(video.modeControl);
    display.add(video.colourSelect);

    const pc::PitChannel2& pit = pc.pitChannel2();
    Hash sound;
    // Low byte first, by shifts, so the host's byte order plays no part: a divisor of 0x1234 goes
    // in as 0x34, then 0x12. Another order here would no longer match the hashes in existing
    // recordings.
    sound.add(static_cast<std::uint8_t>(pit.programmedDivisor()));
    sound.add(static_cast<std::uint8_t>(pit.programmedDivisor() >> 8));
    sound.add(pit.access());
    sound.add(pit.highByteNext() ? 1 : 0);
    sound.add(pc.systemControl());
    return {image.value(), display.value(), sound.value()};
}

}  // namespace

StateHashes hashState(const pc::Pc& pc, CheckHash hash) {
    return hash == CheckHash::Xxh64 ? hashParts<Xxh64>(pc) : hashParts<Fnv1a64>(pc);
}

std::string differingParts(const StateHashes& a, const StateHashes& b) {
    std::string parts;
    auto add = [&parts](bool differs, const char* name) {
        if (!differs) return;
        // Only a name that follows another gets the separator.
        if (!parts.empty()) parts += ", ";
        parts += name;
    };
    add(a.image != b.image, "image");
    add(a.display != b.display, "display");
    add(a.sound != b.sound, "sound");
    return parts;
}

}  // namespace host
