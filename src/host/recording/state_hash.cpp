#include "host/recording/state_hash.h"

#include <span>

#include "pc/pc.h"

namespace host {

namespace {

// FNV-1a, 64 bits: simple, stable across hosts and builds, and good enough to tell two states
// apart (it is a check against mistakes, not against forgery).
class Fnv1a64 {
  public:
    void add(std::uint8_t byte) {
        hash_ ^= byte;
        hash_ *= kPrime;
    }
    void add(std::span<const std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) add(b);
    }
    void addWord(std::uint16_t word) {
        add(static_cast<std::uint8_t>(word));
        add(static_cast<std::uint8_t>(word >> 8));
    }
    std::uint64_t value() const { return hash_; }

  private:
    static constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325;
    static constexpr std::uint64_t kPrime = 0x100000001b3;
    std::uint64_t hash_ = kOffsetBasis;
};

std::uint64_t hashImage(const pc::Store64k& image) {
    Fnv1a64 h;
    for (std::uint32_t offset = 0; offset < 0x10000; ++offset)
        h.add(image.byte(static_cast<std::uint16_t>(offset)));
    return h.value();
}

std::uint64_t hashDisplay(const pc::VideoState& video) {
    Fnv1a64 h;
    h.add(video.memory);
    h.add(video.crtc);
    h.add(video.modeControl);
    h.add(video.colourSelect);
    return h.value();
}

std::uint64_t hashSound(const pc::Pc& pc) {
    const pc::PitChannel2& pit = pc.pitChannel2();
    Fnv1a64 h;
    h.addWord(pit.programmedDivisor());
    h.add(pit.access());
    h.add(pit.highByteNext() ? 1 : 0);
    h.add(pc.systemControl());
    return h.value();
}

}  // namespace

StateHashes hashState(const pc::Pc& pc) {
    return {hashImage(pc.memory().programData()), hashDisplay(pc.cga().state()), hashSound(pc)};
}

std::string differingParts(const StateHashes& a, const StateHashes& b) {
    std::string parts;
    auto add = [&parts](bool differs, const char* name) {
        if (!differs) return;
        if (!parts.empty()) parts += ", ";
        parts += name;
    };
    add(a.image != b.image, "image");
    add(a.display != b.display, "display");
    add(a.sound != b.sound, "sound");
    return parts;
}

}  // namespace host
