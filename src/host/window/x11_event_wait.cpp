#include "host/window/x11_event_wait.h"

#include <SDL_events.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VORTANE_X11)
#include <X11/Xproto.h>
#include <X11/extensions/XShm.h>
#include <poll.h>

#include <ctime>
#endif

namespace host {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VORTANE_X11)

namespace {

class ConnectionWait : public X11EventWait {
  public:
    explicit ConnectionWait(Display* display)
        : display_(display),
          completion_(XShmQueryExtension(display) ? XShmGetEventBase(display) + ShmCompletion
                                                  : -1) {}

    bool wait(std::int64_t wait_us) override {
        // SDL learns of a game controller plugged in as it pumps its events: now and then it
        // pumps them, whatever came or not.
        if (++unpumpedWaits_ >= kWaitsPerPump) pump();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
        XFlush(display_);
        // Events read with a reply (the last frame's) wait in Xlib, not on the connection.
        if (XEventsQueued(display_, QueuedAlready) == 0) {
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            const timespec timeout{static_cast<std::time_t>(wait_us / 1'000'000),
                                   static_cast<long>(wait_us % 1'000'000) * 1000};
            if (ppoll(&connection, 1, &timeout, nullptr) <= 0) return false;
        }
        return take();
    }

    bool take() override {
        if (XEventsQueued(display_, QueuedAfterReading) > 0 && !onlyCompletions()) pump();
        return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

  private:
    // About four times a second, at a wait a frame.
    static constexpr int kWaitsPerPump = 15;

    void pump() {
        unpumpedWaits_ = 0;
        SDL_PumpEvents();
    }

    // The shared frame's completion events (x11_shared_frame.h) have done their part as they
    // were read; those at the head of the queue are taken from it, without reading the
    // connection again, so that they alone cost no pumping of SDL's events. Whether nothing else
    // is queued.
    bool onlyCompletions() {
        if (completion_ < 0) return false;
        XEvent event;
        while (XEventsQueued(display_, QueuedAlready) > 0) {
            XPeekEvent(display_, &event);
            if (event.type != completion_) return false;
            XNextEvent(display_, &event);
        }
        return true;
    }

    Display* display_;
    int completion_;  // the completion event's type, or -1 without shared memory
    int unpumpedWaits_ = 0;
};

XErrorHandler previousHandler = nullptr;
bool ignoring = false;

// The send fails with BadWindow, which Xlib's default handler turns into the end of the program.
int ignoreLateWakeUps(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void ignoreLateWakeUpErrors() {
    if (ignoring) return;
    ignoring = true;
    previousHandler = XSetErrorHandler(ignoreLateWakeUps);
}

std::unique_ptr<X11EventWait> X11EventWait::of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    ignoreLateWakeUpErrors();
    return std::make_unique<ConnectionWait>(info.info.x11.display);
}

#else

void ignoreLateWakeUpErrors() {}

std::unique_ptr<X11EventWait> X11EventWait::of(SDL_Window*) {
    return nullptr;
}

#endif

}  // namespace host
