#pragma once

#include <vector>

#include "host/input/input_mapping.h"
#include "host/web/page_input.h"

namespace host {

// Turns the page's inputs into the raw inputs of host/input/input_mapping.h, which decides what
// they do, as it does for the window; a full-screen switch it asks for goes back to the page
// (page_toggle_fullscreen), which alone can make it. The page takes no screenshots, so its F12 is
// the PC's; it merges every controller into one.
class PageKeys {
  public:
    explicit PageKeys(const KeyBindings& bindings)
        : mapping_{bindings, HostKeys{.screenshot = false}} {}
    void take(const PageInput& input, std::vector<KeyChange>& changes);

  private:
    InputMapping mapping_;
};

}  // namespace host
