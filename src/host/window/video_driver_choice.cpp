#include "host/window/video_driver_choice.h"

#include <SDL_hints.h>
#include <SDL_video.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace host {

namespace {

constexpr std::string_view kWayland = "wayland";

// Whether a Wayland client could find its display: a socket handed over, a display named by an
// absolute path, or the runtime directory that holds the named (or default) display's socket.
bool waylandReachable() {
    if (std::getenv("WAYLAND_SOCKET")) return true;
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (display && display[0] == '/') return true;
    return std::getenv("XDG_RUNTIME_DIR") != nullptr;
}

}  // namespace

void leaveOutUnreachableWayland() {
    if (std::getenv("SDL_VIDEODRIVER") || waylandReachable()) return;
    std::string others;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || name == kWayland) continue;
        if (!others.empty()) others += ',';
        others += name;
    }
    // SDL takes the first driver of the list that starts.
    if (!others.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

}  // namespace host
