#include "host/input/host_actions.h"

#include <SDL_scancode.h>

namespace host {

namespace {

// F3 to F7 are keys the game never reads (it reads F1, F2, F9 and F10).
constexpr HostActionKey kKeys[] = {
    {HostAction::NextSlot, SDL_SCANCODE_F3},    {HostAction::Save, SDL_SCANCODE_F4},
    {HostAction::Load, SDL_SCANCODE_F5},        {HostAction::Rewind, SDL_SCANCODE_F6},
    {HostAction::FastForward, SDL_SCANCODE_F7}, {HostAction::Pause, SDL_SCANCODE_SPACE},
    {HostAction::Back, SDL_SCANCODE_LEFT},      {HostAction::Forward, SDL_SCANCODE_RIGHT},
    {HostAction::ToStart, SDL_SCANCODE_HOME},   {HostAction::ToEnd, SDL_SCANCODE_END},
    {HostAction::Slower, SDL_SCANCODE_MINUS},   {HostAction::Faster, SDL_SCANCODE_EQUALS},
};

}  // namespace

std::span<const HostActionKey> hostActionKeys() {
    return kKeys;
}

}  // namespace host
