#include "host/run/frame_history.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

namespace host {

namespace {

// The state's bytes: the adapter's memory, its characters before their attributes (each a run
// of its own on the game's screen), then the registers.
constexpr std::size_t kStateBytes = pc::kVideoMemoryBytes + sizeof(pc::CrtcRegisters) + 2;
using StateBytes = std::array<std::uint8_t, kStateBytes>;
// A run of equal bytes is packed as (length, byte), lengths 1..255.
constexpr std::size_t kLongestRun = 255;

void bytesOf(const pc::VideoState& state, StateBytes& bytes) {
    constexpr std::size_t half = pc::kVideoMemoryBytes / 2;
    for (std::size_t i = 0; i < half; ++i) {
        bytes[i] = state.memory[2 * i];
        bytes[half + i] = state.memory[2 * i + 1];
    }
    std::memcpy(bytes.data() + pc::kVideoMemoryBytes, state.crtc.data(), sizeof state.crtc);
    bytes[kStateBytes - 2] = state.modeControl;
    bytes[kStateBytes - 1] = state.colourSelect;
}

pc::VideoState stateOf(const StateBytes& bytes) {
    pc::VideoState state;
    constexpr std::size_t half = pc::kVideoMemoryBytes / 2;
    for (std::size_t i = 0; i < half; ++i) {
        state.memory[2 * i] = bytes[i];
        state.memory[2 * i + 1] = bytes[half + i];
    }
    std::memcpy(state.crtc.data(), bytes.data() + pc::kVideoMemoryBytes, sizeof state.crtc);
    state.modeControl = bytes[kStateBytes - 2];
    state.colourSelect = bytes[kStateBytes - 1];
    return state;
}

// Where the run of bytes equal to bytes[from] ends, at `end` at the latest: eight bytes at a
// time, as most of a screen is long runs.
std::size_t runEnd(const StateBytes& bytes, std::size_t from, std::size_t end) {
    const std::uint64_t same = 0x0101010101010101u * bytes[from];
    std::size_t next = from + 1;
    for (; next + 8 <= end; next += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + next, sizeof word);
        if (const std::uint64_t differs = word ^ same) {
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(differs)
                                                                       : std::countl_zero(differs);
            return next + static_cast<std::size_t>(bit / 8);
        }
    }
    while (next < end && bytes[next] == bytes[from]) ++next;
    return next;
}

// Packed into a buffer of the longest packing there can be (every byte a run of one), then kept
// at its own length: one allocation a frame, for the frames a live game keeps as it goes.
std::vector<std::uint8_t> packed(const StateBytes& bytes) {
    std::array<std::uint8_t, 2 * kStateBytes> out;
    std::size_t length = 0;
    for (std::size_t i = 0; i < kStateBytes;) {
        const std::size_t next = runEnd(bytes, i, std::min(kStateBytes, i + kLongestRun));
        out[length++] = static_cast<std::uint8_t>(next - i);
        out[length++] = bytes[i];
        i = next;
    }
    return {out.begin(), out.begin() + static_cast<std::ptrdiff_t>(length)};
}

// Runs that would reach past the state's end are cut there, and a packing that ends early
// leaves zeros.
void unpack(std::span<const std::uint8_t> packed, StateBytes& bytes) {
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < packed.size() && at < kStateBytes; i += 2) {
        const std::size_t run = std::min<std::size_t>(packed[i], kStateBytes - at);
        std::memset(bytes.data() + at, packed[i + 1], run);
        at += run;
    }
    std::memset(bytes.data() + at, 0, kStateBytes - at);
}

}  // namespace

void FrameHistory::add(pc::Ticks at, const pc::VideoState& state) {
    if (!frames_.empty()) {
        if (at <= frames_.back().at)
            dropFrom(at);
        else if (at - frames_.back().at < pc::secondsToTicks(kSpacing_s))
            return;
    }
    StateBytes bytes;
    bytesOf(state, bytes);
    frames_.push_back({at, packed(bytes)});
    bytes_ += frames_.back().packed.size();
    const pc::Ticks span = pc::secondsToTicks(kSpan_s);
    while (frames_.size() > 1 && (bytes_ > kLargest_bytes || at - frames_.front().at > span))
        dropOldest();
}

void FrameHistory::dropFrom(pc::Ticks at) {
    while (!frames_.empty() && frames_.back().at >= at) {
        bytes_ -= frames_.back().packed.size();
        frames_.pop_back();
    }
}

void FrameHistory::clear() {
    frames_.clear();
    bytes_ = 0;
}

void FrameHistory::dropOldest() {
    bytes_ -= frames_.front().packed.size();
    frames_.pop_front();
}

pc::VideoState FrameHistory::frame(std::size_t index) const {
    StateBytes bytes;
    unpack(frames_[index].packed, bytes);
    return stateOf(bytes);
}

}  // namespace host
