#include "host/input/input_mapping.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <algorithm>

#include "host/input/key_map.h"
#include "host/keys/key_names.h"
#include "pc/scan_codes.h"

namespace host {

namespace {

// The pad- names of key bindings are SDL's buttons by number.
static_assert(static_cast<int>(PadButton::A) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(PadButton::Back) == SDL_CONTROLLER_BUTTON_BACK);
static_assert(static_cast<int>(PadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(PadButton::LeftShoulder) == SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
static_assert(static_cast<int>(PadButton::Up) == SDL_CONTROLLER_BUTTON_DPAD_UP);
static_assert(static_cast<int>(PadButton::Right) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
constexpr int kNamedButtons = static_cast<int>(PadButton::Right) + 1;

// Sources of held keys: the host's keys by scan code; each controller's buttons and stick
// directions above them, by the controller's number.
constexpr HeldKeys::Source kControllerSources = 1u << 31;
constexpr HeldKeys::Source kSourcesPerController = 256;
constexpr HeldKeys::Source kFirstStickSource = 128;

HeldKeys::Source controllerSource(int controller, HeldKeys::Source part) {
    return kControllerSources +
           (static_cast<HeldKeys::Source>(controller) & 0xFFFFFF) * kSourcesPerController + part;
}

HeldKeys::Source stickSource(int controller, std::size_t axisIndex, int direction) {
    return controllerSource(controller, kFirstStickSource + static_cast<HeldKeys::Source>(
                                                                axisIndex * 2 + (direction > 0)));
}

bool isEnter(int scancode) {
    return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
}

}  // namespace

void InputMapping::take(const RawInput& input, MappedInput& mapped) {
    std::visit([&](const auto& raw) { on(raw, mapped); }, input);
}

void InputMapping::release(HeldKeys::Source source, MappedInput& mapped) {
    if (releaseForHost(source, mapped)) return;
    if (source == SDL_SCANCODE_F12) screenshotKeyDown_ = false;
    if (heldBackAlt_ && heldBackAlt_->source == source) {
        letHeldBackAltThrough(mapped);  // a lone Alt: its press, then its release
        if (!held_.holds(source)) return;
    }
    if (const auto change = held_.release(source)) mapped.keys.push_back(*change);
}

void InputMapping::press(HeldKeys::Source source, std::uint8_t code, MappedInput& mapped) {
    letHeldBackAltThrough(mapped);
    mapped.keys.push_back(held_.press(source, code));
}

void InputMapping::letHeldBackAltThrough(MappedInput& mapped) {
    if (!heldBackAlt_) return;
    const HeldBackAlt alt = *heldBackAlt_;
    heldBackAlt_.reset();
    if (!alt.dropped) mapped.keys.push_back(held_.press(alt.source, alt.code));
}

// A host may mark as a repeat the first press after a release it lost; a key not held is pressed
// anew, whatever the host says.
void InputMapping::on(const KeyInput& input, MappedInput& mapped) {
    const auto source = static_cast<HeldKeys::Source>(input.scancode);
    if (!input.down) {
        release(source, mapped);
        return;
    }
    const std::optional<std::uint8_t> own = makeCodeForScancode(input.scancode);
    const std::optional<KeyBindings::Target> bound = own ? bindings_.targetOf(*own) : std::nullopt;
    if (pressForHost(source, bound, ownAction(input.scancode), input.repeat, mapped)) return;
    const bool withAlt = heldBackAlt_ || input.alt;
    if (input.scancode == SDL_SCANCODE_F11 || (isEnter(input.scancode) && withAlt)) {
        if (!input.repeat) mapped.toggleFullscreen = true;
        if (heldBackAlt_) heldBackAlt_->dropped = true;
        return;
    }
    if (hostKeys_.screenshot && input.scancode == SDL_SCANCODE_F12) {
        if (!input.repeat || !screenshotKeyDown_) ++mapped.screenshots;
        screenshotKeyDown_ = true;
        return;
    }
    if (hostKeys_.watching) return;
    if (heldBackAlt_ && heldBackAlt_->source == source) return;  // its repeats wait with it
    if (!own) return;
    // `bound` holds a PC key here: pressForHost took the actions
    const std::uint8_t code =
        pressedCode(bound ? std::get<std::uint8_t>(*bound) : *own, input.ctrl);
    const bool repeat = input.repeat && held_.holds(source);
    if (repeat && code == kPauseKey) return;  // Pause does not repeat
    // The host's own Alt is held back whatever it is bound to, so that Alt+Enter never reaches the
    // PC; so is a key bound to the PC's Alt.
    const bool alt = *own == pc::scan_code::kAlt || code == pc::scan_code::kAlt;
    if (alt && !heldBackAlt_ && !held_.holds(source)) {
        heldBackAlt_ = HeldBackAlt{source, code, false};
        return;
    }
    press(source, code, mapped);
}

bool InputMapping::hostHas(HostAction action) const {
    if (hostKeys_.watching) return isFilmAction(action);
    return hostKeys_.timeTravel && !isFilmAction(action);
}

std::optional<HostAction> InputMapping::ownAction(int scancode) const {
    for (const HostActionKey& key : hostActionKeys())
        if (key.scancode == scancode && hostHas(key.action)) return key.action;
    return std::nullopt;
}

// A repeat of a source held for its action does nothing; a press of one not held, whatever the
// host calls it, does the action.
bool InputMapping::pressForHost(HeldKeys::Source source,
                                const std::optional<KeyBindings::Target>& bound,
                                std::optional<HostAction> own, bool repeat, MappedInput& mapped) {
    std::optional<HostAction> action = own;
    if (bound) {
        const HostAction* boundAction = std::get_if<HostAction>(&*bound);
        if (boundAction && !hostHas(*boundAction)) return true;
        if (boundAction)
            action = *boundAction;
        else if (!hostKeys_.watching)
            return false;  // the PC key it is bound to takes the place of its own action
    }
    if (!action) return false;
    if (repeat && heldActions_.contains(source)) return true;
    heldActions_[source] = *action;
    mapped.actions.push_back({*action, true});
    return true;
}

bool InputMapping::releaseForHost(HeldKeys::Source source, MappedInput& mapped) {
    const auto held = heldActions_.find(source);
    if (held == heldActions_.end()) return false;
    const HostAction action = held->second;
    heldActions_.erase(held);
    const auto holds = [action](const auto& other) { return other.second == action; };
    if (std::ranges::none_of(heldActions_, holds)) mapped.actions.push_back({action, false});
    return true;
}

void InputMapping::on(const ButtonInput& input, MappedInput& mapped) {
    const HeldKeys::Source source =
        controllerSource(input.controller, static_cast<HeldKeys::Source>(input.button));
    if (!input.down) {
        release(source, mapped);
        return;
    }
    const bool named = input.button >= 0 && input.button < kNamedButtons;
    const std::optional<KeyBindings::Target> bound =
        named ? bindings_.targetOf(static_cast<PadButton>(input.button)) : std::nullopt;
    if (pressForHost(source, bound, std::nullopt, false, mapped)) return;
    if (hostKeys_.watching) return;
    // `bound` holds a PC key here: pressForHost took the actions
    const std::optional<std::uint8_t> code =
        bound ? std::get<std::uint8_t>(*bound) : makeCodeForButton(input.button);
    if (code) press(source, *code, mapped);
}

void InputMapping::on(const AxisInput& input, MappedInput& mapped) {
    if (hostKeys_.watching) return;
    const AxisKeys* keys = keysForAxis(input.axis);
    if (!keys) return;
    const auto index = static_cast<std::size_t>(keys - axisKeys().data());
    int& direction = sticks_[input.controller][index];
    const int next = stickDirection(direction, input.value);
    if (next == direction) return;
    if (direction != 0) release(stickSource(input.controller, index, direction), mapped);
    if (next != 0) {
        const std::uint8_t code = next < 0 ? keys->negative : keys->positive;
        press(stickSource(input.controller, index, next), code, mapped);
    }
    direction = next;
}

void InputMapping::on(const ControllerGone& input, MappedInput& mapped) {
    for (HeldKeys::Source part = 0; part < kSourcesPerController; ++part)
        release(controllerSource(input.controller, part), mapped);
    sticks_.erase(input.controller);
}

// Every stick counts as let go too: one still pushed presses its key again when it next moves.
void InputMapping::on(const FocusLost&, MappedInput& mapped) {
    heldBackAlt_.reset();  // Alt+Tab: the PC never saw the Alt
    while (!heldActions_.empty()) releaseForHost(heldActions_.begin()->first, mapped);
    for (const KeyChange& change : held_.releaseAll()) mapped.keys.push_back(change);
    sticks_.clear();
}

}  // namespace host
