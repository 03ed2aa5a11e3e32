#pragma once

#include <map>
#include <utility>
#include <vector>

#include "host/input/input_mapping.h"
#include "host/web/page_input.h"

namespace host {

// Turns the page's inputs into the raw inputs of host/input/input_mapping.h, which decides what
// they do, as it does for the window; a full-screen switch it asks for goes back to the page
// (page_toggle_fullscreen), which alone can make it. The page takes no screenshots, so its F12 is
// the PC's; it merges every controller into one. The page's own buttons of host actions (rewind,
// speed, a film's controls) come as those actions.
//
// A travel starts the program again in a fresh instance, whose mapping holds nothing: the keys
// and buttons held as it left are handed on (held()) and held again there (holdAgain()).
class PageKeys {
  public:
    PageKeys(const KeyBindings& bindings, HostKeys hostKeys) : mapping_{bindings, hostKeys} {}
    void take(const PageInput& input, std::vector<KeyChange>& changes,
              std::vector<HostActionChange>& actions);
    // The PC keys held down now, in the order of their codes.
    std::vector<std::uint8_t> heldCodes() const { return mapping_.heldCodes(); }
    // The keys and controller buttons held down now, as their presses.
    std::vector<PageInput> held() const;
    // Presses `inputs` again: the PC's keys they hold are appended to `changes`; the host's
    // actions they would start are not, as the travel they were held through has done its work.
    void holdAgain(const std::vector<PageInput>& inputs, std::vector<KeyChange>& changes);

  private:
    InputMapping mapping_;
    std::map<std::pair<PageInput::Kind, int>, PageInput> held_;
};

}  // namespace host
