#pragma once

#include <vector>

#include "host/input/held_keys.h"
#include "host/web/page_input.h"

namespace host {

// Turns the page's inputs into PC key presses and releases, with the window's tables: the
// keyboard by position (host/window/key_map.h), controllers by the window's mapping
// (host/window/gamepad_map.h), focus loss as the release of every key still held. The page
// itself keeps Alt+Enter and F11, the full-screen switch, from ever coming here.
class PageKeys {
  public:
    void take(const PageInput& input, std::vector<KeyChange>& changes);

  private:
    void key(const PageInput& input, std::vector<KeyChange>& changes);
    void button(const PageInput& input, std::vector<KeyChange>& changes);
    void axis(const PageInput& input, std::vector<KeyChange>& changes);
    void release(HeldKeys::Source source, std::vector<KeyChange>& changes);

    HeldKeys held_;
    std::vector<int> stick_ = std::vector<int>(2, 0);  // direction of each of axisKeys()
};

}  // namespace host
