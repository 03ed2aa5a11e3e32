#pragma once

#include <span>

#include "host/keys/host_action.h"

namespace host {

struct HostActionChange {
    HostAction action;
    bool down;

    bool operator==(const HostActionChange&) const = default;
};

// A host action's own key, by SDL scan code: a key of play's or, for a film control, of a
// recording watched. Key bindings may give an action to other keys and buttons as well.
struct HostActionKey {
    HostAction action;
    int scancode;
};

std::span<const HostActionKey> hostActionKeys();

}  // namespace host
