/*
 * Chooses the window's scale and size: the largest scale that fits is found first, then the one
 * asked for is weighed against it.
 */
#include "host/present/window_fit.h"

#include <algorithm>

namespace host {

namespace {

std::string sizeText(ScreenSize size) {
    return std::to_string(size.width) + " × " + std::to_string(size.height);
}

}  // namespace

bool windowFits(ScreenSize size, ScreenSize usable, WindowFrame frame) {
    return size.width + frame.left + frame.right <= usable.width &&
           size.height + frame.top + frame.bottom <= usable.height;
}

WindowFit fitWindow(std::optional<int> asked, ScreenSize picture, ScreenSize usable,
                    WindowFrame frame, int largestScale) {
    WindowFit fit;
    // With a 320-dot-wide picture, a 1920 × 1080 screen and a 30-pixel title bar, scale 4 needs
    // 1280 × 990 and fits, while 5 needs 1230 lines, so the loop stops at 4.
    while (fit.scale < largestScale &&
           windowFits(windowSizeForScale(fit.scale + 1, picture), usable, frame))
        ++fit.scale;
    fit.size = windowSizeForScale(fit.scale, picture);
    // True only at scale 1, since every higher scale was checked by the loop.
    if (!windowFits(fit.size, usable, frame)) {
        // Not even the picture at its own size fits: as large as the screen leaves room for.
        const ScreenSize room{std::max(usable.width - frame.left - frame.right, 1),
                              std::max(usable.height - frame.top - frame.bottom, 1)};
        // Width and height are cut separately, so the window may leave 4:3 here; room is at least
        // 1 pixel each way.
        fit.size = {std::min(fit.size.width, room.width), std::min(fit.size.height, room.height)};
    }
    if (!asked || *asked == fit.scale) return fit;
    if (*asked < fit.scale) {
        fit.scale = *asked;
        fit.size = windowSizeForScale(*asked, picture);
        return fit;
    }
    fit.refusal = "--scale " + std::to_string(*asked) + " (" +
                  sizeText(windowSizeForScale(*asked, picture)) + ") does not fit the " +
                  sizeText(usable) + " screen with the window's frame; using scale " +
                  std::to_string(fit.scale) + " (" + sizeText(fit.size) + ")";
    return fit;
}

}  // namespace host
