#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "pc/renderer.h"

// A virtual X display of its own for a test: an Xvfb server on a free display number, whose
// screen can be read back, and the few things xdotool cannot do for a test. Many can run at once,
// each on its own number.
class XvfbDisplay {
  public:
    // A screen that can be read back is kept in a file, whose writes now and then hold up the
    // server's replies; a benchmark measures on a plain one.
    enum class Screen { ReadBack, Plain };

    // Returns once the display takes connections. Throws std::runtime_error, with what Xvfb
    // said, when Xvfb is there but gives no display: it ends first, or `timeout_s` passes.
    // `size` is the screen's, as Xvfb's -screen takes it ("WIDTHxHEIGHTxDEPTH").
    explicit XvfbDisplay(Screen screen = Screen::ReadBack, int timeout_s = 30,
                         const std::string& size = "1024x768x24");
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // False when Xvfb is not installed.
    bool ok() const { return !name_.empty(); }
    const std::string& name() const { return name_; }  // ":N", for DISPLAY

    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // What the screen shows there now, as dots 0xRRGGBB (an empty picture on a Plain screen).
    pc::Picture capture(const Area& area) const;

    // The first window titled `title`, waiting for it to appear; nothing after `timeout_s`.
    std::optional<unsigned long> findWindow(const std::string& title, int timeout_s = 10) const;
    std::optional<Area> windowArea(unsigned long window) const;
    // Where the window's inside is on the screen, as xwininfo tells it (xdotool's place of a
    // window in a window manager's frame is off by the frame).
    std::optional<Area> windowAreaOnScreen(unsigned long window) const;
    // Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
    bool closeWindow(unsigned long window) const;
    // Runs an xdotool command line on this display; its exit status.
    int xdotool(const std::string& arguments) const;
    // Starts openbox on the display, a window manager that frames windows with a title bar as
    // desktops do, and returns once it manages the screen; false when it is not installed or
    // does not start. It ends with the display.
    bool startWindowManager();
    // The frame the window manager put around `window` (its _NET_FRAME_EXTENTS): left, right,
    // top and bottom; nothing without one.
    std::optional<std::array<int, 4>> frameExtents(unsigned long window) const;

  private:
    int stopServer();  // its wait status

    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string name_;
    std::filesystem::path dir_;  // the server's output, and its screen when read back
    bool readBack_ = false;
};
