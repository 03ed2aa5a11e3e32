/*
 * Compares each new video state with the one last drawn, then redraws either the whole framed
 * picture or just the lines that differ. Both ways end in toCanvasOrder, and the state and moment
 * drawn are kept for the next comparison.
 */
#include "host/web/page_picture.h"

#include "pc/renderer.h"

namespace host {

bool PagePicture::update(const pc::VideoState& state, pc::Ticks at) {
    const bool sameFrame = shown_ && pc::borderColour(*shown_) == pc::borderColour(state) &&
                           pc::pictureSize(*shown_) == pc::pictureSize(state);
    const std::vector<pc::LineSpan> changed =
        sameFrame ? pc::changedLines(*shown_, shownAt_, state, at) : std::vector<pc::LineSpan>{};
    if (sameFrame && changed.empty()) return false;
    if (!sameFrame) {
        pc::Picture picture = pc::renderFramedPicture(state, at);
        dots_ = std::move(picture.dots);
        width_ = picture.width;
        height_ = picture.height;
        toCanvasOrder(0, dots_.size());
        changedRows_ = {0, height_};
    } else {
        changedRows_ = {changed.front().first + pc::kBorderLines,
                        changed.back().end + pc::kBorderLines};
        for (const pc::LineSpan& lines : changed) {
            const auto first = static_cast<std::size_t>(lines.first + pc::kBorderLines) *
                               static_cast<std::size_t>(width_);
            const auto end = static_cast<std::size_t>(lines.end + pc::kBorderLines) *
                             static_cast<std::size_t>(width_);
            pc::renderLines(state, at, lines, dots_.data() + first + pc::kBorderDots, width_);
            toCanvasOrder(first, end);
        }
    }
    shown_ = state;
    shownAt_ = at;
    return true;
}

// The renderer's 0xRRGGBB, and the border already in canvas order left as it is.
void PagePicture::toCanvasOrder(std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
        const std::uint32_t dot = dots_[i];
        // A nonzero top byte marks a converted dot; converting it again would swap red and blue
        // back.
        if (dot >> 24) continue;
        // For example, 0x00AA5500 becomes 0xFF0055AA.
        dots_[i] = 0xFF000000u | (dot & 0xFFu) << 16 | (dot & 0xFF00u) | (dot >> 16 & 0xFFu);
    }
}

}  // namespace host
