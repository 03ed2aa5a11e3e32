#pragma once

#include <SDL_events.h>
#include <SDL_surface.h>
#include <SDL_video.h>

#include <memory>
#include <vector>

namespace host {

// The window's picture in memory it shares with the X server (MIT-SHM), sent without waiting
// for the server to have taken it. SDL's own window surface waits for the server after every
// frame, so that a frame costs the server's copying it as well; here two pictures are drawn on by
// turns, and the server tells of every other frame that it has taken it, so that the window hardly
// ever waits for it (a picture's memory is drawn on only once the server has taken what was sent
// from it).
class X11SharedFrame {
  public:
    // Nothing when the window is no X one, its server shares no memory (it is on another
    // machine), or it keeps its dots otherwise than as 0x00RRGGBB words.
    static std::unique_ptr<X11SharedFrame> of(SDL_Window* window);
    virtual ~X11SharedFrame() = default;

    // The picture, the window's size, to draw on: the one of two, by turns, that the server has
    // taken, which shows what was last drawn on it. New ones, blank, when the window's size
    // changed (and nothing when they cannot be had).
    virtual SDL_Surface* surface() = 0;
    // Sends the parts `rects` of the surface to the window.
    virtual void send(const std::vector<SDL_Rect>& rects) = 0;
    // Returns once the server has taken the picture to be drawn on next.
    virtual void awaitTaken() = 0;
};

}  // namespace host
