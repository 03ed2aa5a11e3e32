#include "host/window/input_events.h"

#include "host/input/key_map.h"
#include "host/input/key_names.h"
#include "host/window/x11_key_event.h"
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
// directions above them, by the controller's instance.
constexpr HeldKeys::Source kControllerSources = 1u << 31;
constexpr HeldKeys::Source kSourcesPerController = 256;
constexpr HeldKeys::Source kFirstStickSource = 128;

HeldKeys::Source controllerSource(SDL_JoystickID id, HeldKeys::Source part) {
    return kControllerSources +
           (static_cast<HeldKeys::Source>(id) & 0xFFFFFF) * kSourcesPerController + part;
}

HeldKeys::Source stickSource(SDL_JoystickID id, std::size_t axisIndex, int direction) {
    return controllerSource(
        id, kFirstStickSource + static_cast<HeldKeys::Source>(axisIndex * 2 + (direction > 0)));
}

bool isEnter(SDL_Scancode scancode) {
    return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
}

}  // namespace

InputEvents::~InputEvents() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller.handle);
}

InputEvents::Actions InputEvents::poll() {
    Actions actions;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, actions);
    return actions;
}

void InputEvents::handle(const SDL_Event& event, Actions& actions) {
    switch (event.type) {
        case SDL_QUIT:
            actions.quit = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key, actions);
            break;
        case SDL_SYSWMEVENT:
            windowSystemKey(event.syswm, actions);
            break;
        case SDL_WINDOWEVENT:
            window(event.window, actions);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            controllerAdded(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            controllerRemoved(event.cdevice.which, actions);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(event.cbutton, actions);
            break;
        case SDL_CONTROLLERAXISMOTION:
            axis(event.caxis, actions);
            break;
        default:
            break;
    }
}

void InputEvents::release(HeldKeys::Source source, Actions& actions) {
    if (source == SDL_SCANCODE_F12) screenshotKeyDown_ = false;
    if (heldBackAlt_ && heldBackAlt_->source == source) {
        letHeldBackAltThrough(actions);  // a lone Alt: its press, then its release
        if (!held_.holds(source)) return;
    }
    if (const auto change = held_.release(source)) actions.keys.push_back(*change);
}

void InputEvents::press(HeldKeys::Source source, std::uint8_t code, Actions& actions) {
    letHeldBackAltThrough(actions);
    actions.keys.push_back(held_.press(source, code));
}

void InputEvents::letHeldBackAltThrough(Actions& actions) {
    if (!heldBackAlt_) return;
    const HeldBackAlt alt = *heldBackAlt_;
    heldBackAlt_.reset();
    if (!alt.dropped) actions.keys.push_back(held_.press(alt.source, alt.code));
}

// SDL's own release of a key already released by its X event finds it no longer held, and
// changes nothing. SDL marks as a repeat the first press after a release it dropped; a key not
// held is pressed anew, whatever SDL says.
void InputEvents::key(const SDL_KeyboardEvent& event, Actions& actions) {
    const auto source = static_cast<HeldKeys::Source>(event.keysym.scancode);
    if (event.type == SDL_KEYUP) {
        release(source, actions);
        return;
    }
    if (x11Press_) scancodeOfX11Key_[*x11Press_] = event.keysym.scancode;
    x11Press_.reset();
    const SDL_Scancode scancode = event.keysym.scancode;
    const bool withAlt = heldBackAlt_ || (event.keysym.mod & KMOD_ALT);
    if (scancode == SDL_SCANCODE_F11 || (isEnter(scancode) && withAlt)) {
        if (!event.repeat) actions.toggleFullscreen = true;
        if (heldBackAlt_) heldBackAlt_->dropped = true;
        return;
    }
    if (scancode == SDL_SCANCODE_F12) {
        if (!event.repeat || !screenshotKeyDown_) ++actions.screenshots;
        screenshotKeyDown_ = true;
        return;
    }
    if (heldBackAlt_ && heldBackAlt_->source == source) return;  // its repeats wait with it
    const std::optional<std::uint8_t> own = makeCodeForScancode(scancode);
    if (!own) return;
    const std::uint8_t code =
        pressedCode(bindings_.forKey(*own), (event.keysym.mod & KMOD_CTRL) != 0);
    const bool repeat = event.repeat && held_.holds(source);
    if (repeat && code == kPauseKey) return;  // Pause does not repeat
    if (code == pc::scan_code::kAlt && !heldBackAlt_ && !held_.holds(source)) {
        heldBackAlt_ = HeldBackAlt{source, code, false};
        return;
    }
    press(source, code, actions);
}

// An X key press comes just before SDL's press of the same key, which names its scan code; an X
// release lets go of the key by that scan code.
void InputEvents::windowSystemKey(const SDL_SysWMEvent& event, Actions& actions) {
    x11Press_.reset();
    const auto key = x11KeyEvent(event);
    if (!key) return;
    if (key->press) {
        x11Press_ = key->keycode;
        return;
    }
    const auto found = scancodeOfX11Key_.find(key->keycode);
    if (found != scancodeOfX11Key_.end())
        release(static_cast<HeldKeys::Source>(found->second), actions);
}

void InputEvents::window(const SDL_WindowEvent& event, Actions& actions) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            heldBackAlt_.reset();  // Alt+Tab: the PC never saw the Alt
            for (const KeyChange& change : held_.releaseAll()) actions.keys.push_back(change);
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            actions.redraw = true;
            break;
        default:
            return;
    }
    actions.active = focused_ && !minimised_;
}

void InputEvents::controllerAdded(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    if (controllers_.contains(id)) {
        SDL_GameControllerClose(handle);  // already open: SDL reports those present at start twice
        return;
    }
    controllers_[id].handle = handle;
}

void InputEvents::controllerRemoved(SDL_JoystickID id, Actions& actions) {
    const auto found = controllers_.find(id);
    if (found == controllers_.end()) return;
    for (HeldKeys::Source part = 0; part < kSourcesPerController; ++part)
        release(controllerSource(id, part), actions);
    SDL_GameControllerClose(found->second.handle);
    controllers_.erase(found);
}

void InputEvents::button(const SDL_ControllerButtonEvent& event, Actions& actions) {
    const HeldKeys::Source source = controllerSource(event.which, event.button);
    if (event.type == SDL_CONTROLLERBUTTONUP) {
        release(source, actions);
        return;
    }
    std::optional<std::uint8_t> code;
    if (event.button < kNamedButtons)
        code = bindings_.forButton(static_cast<PadButton>(event.button));
    if (!code) code = makeCodeForButton(event.button);
    if (code) press(source, *code, actions);
}

void InputEvents::axis(const SDL_ControllerAxisEvent& event, Actions& actions) {
    const auto found = controllers_.find(event.which);
    const AxisKeys* keys = keysForAxis(event.axis);
    if (found == controllers_.end() || !keys) return;
    const auto index = static_cast<std::size_t>(keys - axisKeys().data());
    int& direction = found->second.stick[index];
    const int next = stickDirection(direction, event.value);
    if (next == direction) return;
    if (direction != 0) release(stickSource(event.which, index, direction), actions);
    if (next != 0) {
        const std::uint8_t code = next < 0 ? keys->negative : keys->positive;
        press(stickSource(event.which, index, next), code, actions);
    }
    direction = next;
}

}  // namespace host
