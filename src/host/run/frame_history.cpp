#include "host/run/frame_history.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace host {

namespace {

// The state's bytes: the adapter's memory, its characters before their attributes (each a run
// of its own on the game's screen), then the registers.
constexpr std::size_t kStateBytes = pc::kVideoMemoryBytes + sizeof(pc::CrtcRegisters) + 2;

std::vector<std::uint8_t> bytesOf(const pc::VideoState& state) {
    std::vector<std::uint8_t> bytes(kStateBytes);
    constexpr std::size_t half = pc::kVideoMemoryBytes / 2;
    for (std::size_t i = 0; i < half; ++i) {
        bytes[i] = state.memory[2 * i];
        bytes[half + i] = state.memory[2 * i + 1];
    }
    std::memcpy(bytes.data() + pc::kVideoMemoryBytes, state.crtc.data(), sizeof state.crtc);
    bytes[kStateBytes - 2] = state.modeControl;
    bytes[kStateBytes - 1] = state.colourSelect;
    return bytes;
}

pc::VideoState stateOf(std::span<const std::uint8_t> bytes) {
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

// Runs of equal bytes as (length, byte), lengths 1..255.
std::vector<std::uint8_t> packed(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t run = 1;
        while (i + run < bytes.size() && run < 255 && bytes[i + run] == bytes[i]) ++run;
        out.push_back(static_cast<std::uint8_t>(run));
        out.push_back(bytes[i]);
        i += run;
    }
    out.shrink_to_fit();
    return out;
}

std::vector<std::uint8_t> unpacked(const std::vector<std::uint8_t>& packed) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kStateBytes);
    for (std::size_t i = 0; i + 1 < packed.size(); i += 2)
        bytes.insert(bytes.end(), packed[i], packed[i + 1]);
    bytes.resize(kStateBytes);
    return bytes;
}

}  // namespace

void FrameHistory::add(pc::Ticks at, const pc::VideoState& state) {
    if (!frames_.empty()) {
        if (at <= frames_.back().at)
            dropFrom(at);
        else if (at - frames_.back().at < pc::secondsToTicks(kSpacing_s))
            return;
    }
    frames_.push_back({at, packed(bytesOf(state))});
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
    return stateOf(unpacked(frames_[index].packed));
}

}  // namespace host
