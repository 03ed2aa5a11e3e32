#include "host/input/host_actions.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <iterator>

namespace host {

namespace {

// F3 to F7 are keys the game never reads (it reads F1, F2, F9 and F10).
constexpr HostActionKey kKeys[] = {
    {HostAction::NextSlot, "slot", SDL_SCANCODE_F3, false},
    {HostAction::Save, "save", SDL_SCANCODE_F4, false},
    {HostAction::Load, "load", SDL_SCANCODE_F5, false},
    {HostAction::Rewind, "rewind", SDL_SCANCODE_F6, false},
    {HostAction::FastForward, "fast-forward", SDL_SCANCODE_F7, false},
    {HostAction::Pause, "pause", SDL_SCANCODE_SPACE, true},
    {HostAction::Back, "back", SDL_SCANCODE_LEFT, true},
    {HostAction::Forward, "forward", SDL_SCANCODE_RIGHT, true},
    {HostAction::ToStart, "start", SDL_SCANCODE_HOME, true},
    {HostAction::ToEnd, "end", SDL_SCANCODE_END, true},
    {HostAction::Slower, "slower", SDL_SCANCODE_MINUS, true},
    {HostAction::Faster, "faster", SDL_SCANCODE_EQUALS, true},
};

}  // namespace

std::span<const HostActionKey> hostActionKeys() {
    return kKeys;
}

std::optional<HostAction> hostActionNamed(std::string_view name) {
    const auto key = std::ranges::find(kKeys, name, &HostActionKey::name);
    if (key == std::end(kKeys)) return std::nullopt;
    return key->action;
}

}  // namespace host
