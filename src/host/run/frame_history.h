#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "pc/cga.h"
#include "pc/ticks.h"

namespace host {

// The pictures of the last stretch of play, for a rewind to show going backwards: every other
// frame or so, each packed (a run of equal bytes takes two), for about the last kSpan_s seconds
// and at most kLargest_bytes in all, the oldest going first.
class FrameHistory {
  public:
    static constexpr double kSpan_s = 90;
    static constexpr std::size_t kLargest_bytes = std::size_t{12} << 20;
    // Frames closer than this to the last one kept are passed over: two frames of the adapter.
    static constexpr double kSpacing_s = 0.03;

    void add(pc::Ticks at, const pc::VideoState& state);
    // Forgets the frames at `at` and after.
    void dropFrom(pc::Ticks at);
    void clear();

    std::size_t size() const { return frames_.size(); }
    bool empty() const { return frames_.empty(); }
    pc::Ticks timeOf(std::size_t index) const { return frames_[index].at; }
    pc::VideoState frame(std::size_t index) const;
    std::size_t bytes() const { return bytes_; }

  private:
    struct Frame {
        pc::Ticks at;
        std::vector<std::uint8_t> packed;
    };
    void dropOldest();

    std::deque<Frame> frames_;
    std::size_t bytes_ = 0;
};

}  // namespace host
