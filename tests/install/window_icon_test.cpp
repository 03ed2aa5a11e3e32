// The program's window on a virtual display carries the ship icon the build installs, and the
// window class the desktop entry names, so that a task bar shows the one icon for both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>

#include "program_run.h"
#include "ship_icon_check.h"
#include "xvfb_display.h"

// Last: Xlib's macros (None, Bool) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;

// The window's _NET_WM_ICON: width, height, then a dot 0xAARRGGBB each, the first picture only.
IconImage windowIcon(const std::string& displayName, unsigned long window) {
    IconImage icon;
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return icon;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32 && count >= 2) {
        // Format 32 properties come as longs, one value each.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        const auto width = values[0];
        const auto height = values[1];
        if (count >= 2 + width * height) {
            icon.width = static_cast<int>(width);
            icon.height = static_cast<int>(height);
            for (unsigned long i = 0; i < width * height; ++i)
                icon.dots.push_back(static_cast<std::uint32_t>(values[2 + i]));
        }
    }
    if (data) XFree(data);
    XCloseDisplay(display);
    return icon;
}

std::string windowClass(const std::string& displayName, unsigned long window) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return "";
    XClassHint hint{};
    std::string name;
    if (XGetClassHint(display, window, &hint)) {
        if (hint.res_class) name = hint.res_class;
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    XCloseDisplay(display);
    return name;
}

std::string desktopEntryValue(const std::string& key) {
    const std::string entry =
        readFile(fs::path(VORTANE_SOURCE_DIR) / "dist" / "io.github.vortane.Vortane.desktop");
    const std::size_t at = entry.find("\n" + key + "=");
    if (at == std::string::npos) return "";
    const std::size_t begin = at + key.size() + 2;
    return entry.substr(begin, entry.find('\n', begin) - begin);
}

TEST(WindowIcon, IsTheInstalledShipIconAndTheClassIsTheDesktopEntrys) {
    XvfbDisplay display;
    if (!display.ok()) GTEST_SKIP() << "Xvfb is not available";
    if (display.xdotool("version") != 0) GTEST_SKIP() << "xdotool is not available";
    setenv("DISPLAY", display.name().c_str(), 1);
    TemporaryDirectory dir;
    // The player's own settings file is no part of this run.
    setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);

    // `timeout` keeps a program that never ends from holding up the test.
    auto windowed = std::async(std::launch::async, [&] {
        return runProgram("/usr/bin/timeout", {"20", VORTANE_BINARY, "--nosound", "--scale", "1"},
                          dir.path());
    });
    const auto window = display.findWindow("Vortane v2", 20);
    if (!window) {
        const ProgramRun run = windowed.get();
        FAIL() << "no window; exit status " << run.exitStatus << "\n"
               << run.standardOutput << run.standardError;
    }
    const IconImage shown = windowIcon(display.name(), *window);
    const std::string shownClass = windowClass(display.name(), *window);
    display.closeWindow(*window);
    const ProgramRun run = windowed.get();
    EXPECT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;

    const IconImage installed = readIconPng(fs::path(VORTANE_BUILD_DIR) / "icons" / "64x64" /
                                            "io.github.vortane.Vortane.png");
    ASSERT_EQ(shown.width, 64);
    EXPECT_EQ(shown.height, 64);
    EXPECT_EQ(shown.dots, installed.dots);
    EXPECT_EQ(shipIconFault(shown), "");
    EXPECT_EQ(shownClass, desktopEntryValue("StartupWMClass"));
}

}  // namespace
