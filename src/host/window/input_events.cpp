#include "host/window/input_events.h"

#include "host/window/x11_key_event.h"

namespace host {

InputEvents::~InputEvents() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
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
            mapping_.take(ButtonInput{event.cbutton.which, event.cbutton.button,
                                      event.type == SDL_CONTROLLERBUTTONDOWN},
                          actions);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (controllers_.contains(event.caxis.which))
                mapping_.take(AxisInput{event.caxis.which, event.caxis.axis, event.caxis.value},
                              actions);
            break;
        default:
            break;
    }
}

// SDL's own release of a key already released by its X event finds it no longer held, and
// changes nothing. SDL marks as a repeat the first press after a release it dropped, which the
// mapping takes as the press it is.
void InputEvents::key(const SDL_KeyboardEvent& event, Actions& actions) {
    const bool down = event.type == SDL_KEYDOWN;
    if (down) {
        if (x11Press_) scancodeOfX11Key_[*x11Press_] = event.keysym.scancode;
        x11Press_.reset();
    }
    mapping_.take(KeyInput{event.keysym.scancode, down, event.repeat != 0,
                           (event.keysym.mod & KMOD_CTRL) != 0, (event.keysym.mod & KMOD_ALT) != 0},
                  actions);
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
    if (found != scancodeOfX11Key_.end()) mapping_.take(KeyInput{found->second, false}, actions);
}

void InputEvents::window(const SDL_WindowEvent& event, Actions& actions) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            mapping_.take(FocusLost{}, actions);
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
    controllers_[id] = handle;
}

void InputEvents::controllerRemoved(SDL_JoystickID id, Actions& actions) {
    const auto found = controllers_.find(id);
    if (found == controllers_.end()) return;
    mapping_.take(ControllerGone{id}, actions);
    SDL_GameControllerClose(found->second);
    controllers_.erase(found);
}

}  // namespace host
