#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/cga.h"
#include "pc/renderer.h"
#include "pc/ticks.h"

namespace host {

// The framed picture the page shows, kept between frames so that a frame costs what changed:
// only the rows the renderer names as changed are drawn again (all of them when the layout or
// the border changed), and nothing is handed on when nothing changed. Its dots are in the
// canvas's byte order: red, green, blue, opaque alpha.
class PagePicture {
  public:
    // Brings the picture up to `state` at `at`; false when it looks as it did.
    bool update(const pc::VideoState& state, pc::Ticks at);
    // Forgets what was shown: the next update draws the whole picture.
    void forget() { shown_.reset(); }

    const std::uint32_t* dots() const { return dots_.data(); }
    // The rows of the framed picture the last update changed: every row after a new layout.
    pc::LineSpan changedRows() const { return changedRows_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void toCanvasOrder(std::size_t first, std::size_t end);

    std::optional<pc::VideoState> shown_;
    pc::Ticks shownAt_ = 0;
    std::vector<std::uint32_t> dots_;
    pc::LineSpan changedRows_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace host
