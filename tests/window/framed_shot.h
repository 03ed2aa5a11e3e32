#pragma once

#include "pc/renderer.h"

// F12's picture is the framed picture at twice its width at 4:3, 1408 × 1056, as the window
// shows it.
inline constexpr int kShotWidth = 1408;
inline constexpr int kShotHeight = 1056;

// The row of a 1056-row shot at the middle of picture line `line` (0 to 199).
inline int shotRowOfLine(int line) {
    constexpr int framedHeight = 200 + 2 * pc::kBorderLines;
    return (2 * (line + pc::kBorderLines) + 1) * kShotHeight / (2 * framedHeight);
}

// The 640 × 200 picture inside a shot's border, each dot read at the middle of its line (and the
// first of its two columns): what a headless --screenshot shows, where the shot is right.
inline pc::Picture pictureInShot(const pc::Picture& shot) {
    pc::Picture picture{640, 200, {}};
    if (shot.width != kShotWidth || shot.height != kShotHeight) return {};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.dots.push_back(shot.at(2 * (x + pc::kBorderDots), shotRowOfLine(y)));
    return picture;
}
