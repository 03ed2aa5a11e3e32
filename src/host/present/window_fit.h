#pragma once

#include <optional>
#include <string>

#include "host/present/picture_layout.h"

namespace host {

// The window's frame: what the window manager adds around the window's inside (its title bar
// and borders), in pixels; all 0 without a window manager, or before it said.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    bool operator==(const WindowFrame&) const = default;
};

// The size of the window's inside and, when the scale asked for did not fit, one line that says
// so and what was taken instead.
struct WindowFit {
    ScreenSize size;
    int scale = 1;
    std::optional<std::string> refusal;

    bool operator==(const WindowFit&) const = default;
};

// The window for `picture` (the framed picture at its own size) at `asked` times its width, or
// by default at the largest whole scale whose window fits `usable` (the screen less its panels)
// with `frame` around it, and at least 1. A scale asked for that does not fit takes that one
// instead, and says so. At scale 1 on a screen smaller still, the window is as large as fits.
WindowFit fitWindow(std::optional<int> asked, ScreenSize picture, ScreenSize usable,
                    WindowFrame frame, int largestScale);

// Whether a window of `size`, framed, fits `usable`.
bool windowFits(ScreenSize size, ScreenSize usable, WindowFrame frame);

}  // namespace host
