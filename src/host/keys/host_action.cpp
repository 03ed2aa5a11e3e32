/*
 * Looks up host actions by name and by value in one constant table, which also marks the film
 * controls. The three functions share that table and keep no other state.
 */
#include "host/keys/host_action.h"

#include <algorithm>
#include <iterator>

namespace host {

namespace {

constexpr HostActionName kNames[] = {
    {HostAction::NextSlot, "slot", false},
    {HostAction::Save, "save", false},
    {HostAction::Load, "load", false},
    {HostAction::Rewind, "rewind", false},
    {HostAction::FastForward, "fast-forward", false},
    {HostAction::Pause, "film-pause", true},
    {HostAction::Back, "film-back", true},
    {HostAction::Forward, "film-forward", true},
    {HostAction::ToStart, "film-start", true},
    {HostAction::ToEnd, "film-end", true},
    {HostAction::Slower, "film-slower", true},
    {HostAction::Faster, "film-faster", true},
};

}  // namespace

std::span<const HostActionName> hostActionNames() {
    return kNames;
}

// The match is exact, so the caller lowers the case first, as parseBinding does: "Save" is not
// found here, "save" is.
std::optional<HostAction> hostActionNamed(std::string_view name) {
    const auto found = std::ranges::find(kNames, name, &HostActionName::name);
    if (found == std::end(kNames)) return std::nullopt;
    return found->action;
}

// An action with no row in kNames gives false, the same answer as a play action.
bool isFilmAction(HostAction action) {
    const auto found = std::ranges::find(kNames, action, &HostActionName::action);
    return found != std::end(kNames) && found->film;
}

}  // namespace host
