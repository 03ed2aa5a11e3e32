#include "xvfb_display.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr const char* kScreen = "1024x768x24";

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

}  // namespace

XvfbDisplay::XvfbDisplay(Screen screen) {
    char dirTemplate[] = "/tmp/vortane-xvfb-XXXXXX";
    if (screen == Screen::ReadBack) {
        if (!mkdtemp(dirTemplate)) return;
        frameBufferDir_ = dirTemplate;
    }
    int fds[2];
    if (pipe(fds) != 0) return;
    server_ = fork();
    if (server_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server left behind by a test that crashed
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const std::string dir = frameBufferDir_.string();
        // Xvfb picks a free display number and writes it to the pipe once it is ready.
        if (dir.empty())
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", kScreen, "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
        else
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", kScreen, "-fbdir",
                   dir.c_str(), "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (server_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
    std::error_code ec;
    if (!frameBufferDir_.empty()) std::filesystem::remove_all(frameBufferDir_, ec);
}

// Xvfb keeps its screen in the frame-buffer directory as an XWD image: a header of big-endian
// words, the screen's name, a colour map, then the dots row by row.
pc::Picture XvfbDisplay::capture(const Area& area) const {
    if (frameBufferDir_.empty()) return {};
    std::ifstream in(frameBufferDir_ / "Xvfb_screen0", std::ios::binary);
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), {});
    pc::Picture picture;
    if (file.size() < 100) return picture;
    auto field = [&](int n) { return bigEndian32(&file[static_cast<std::size_t>(n) * 4]); };
    const std::uint32_t headerSize = field(0), width = field(4), height = field(5);
    const std::uint32_t lsbFirst = field(7) == 0, bitsPerPixel = field(11),
                        bytesPerLine = field(12);
    const std::uint32_t colours = field(19);
    const std::size_t pixels = headerSize + std::size_t{colours} * 12;
    if (bitsPerPixel != 32 || area.x < 0 || area.y < 0 ||
        static_cast<std::uint32_t>(area.x + area.width) > width ||
        static_cast<std::uint32_t>(area.y + area.height) > height ||
        file.size() < pixels + std::size_t{bytesPerLine} * height)
        return picture;
    picture.width = area.width;
    picture.height = area.height;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const unsigned char* p = &file[pixels + std::size_t(area.y + y) * bytesPerLine +
                                           std::size_t(area.x + x) * 4];
            const std::uint32_t dot = lsbFirst ? std::uint32_t{p[2]} << 16 | p[1] << 8 | p[0]
                                               : std::uint32_t{p[1]} << 16 | p[2] << 8 | p[3];
            picture.dots.push_back(dot & 0xFFFFFF);
        }
    }
    return picture;
}

int XvfbDisplay::xdotool(const std::string& arguments) const {
    const std::string command = "DISPLAY=" + name_ + " xdotool " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

std::optional<unsigned long> XvfbDisplay::findWindow(const std::string& title,
                                                     int timeout_s) const {
    for (int tries = 0; tries < timeout_s * 10; ++tries) {
        std::istringstream ids(commandOutput("DISPLAY=" + name_ +
                                             " xdotool search --onlyvisible --name '^" + title +
                                             "$' 2>/dev/null"));
        unsigned long id = 0;
        if (ids >> id) return id;
        usleep(100'000);
    }
    return std::nullopt;
}

std::optional<XvfbDisplay::Area> XvfbDisplay::windowArea(unsigned long window) const {
    std::istringstream shell(commandOutput("DISPLAY=" + name_ +
                                           " xdotool getwindowgeometry --shell " +
                                           std::to_string(window) + " 2>/dev/null"));
    Area area;
    int found = 0;
    for (std::string line; std::getline(shell, line);) {
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const int value = std::atoi(line.c_str() + equals + 1);
        if (key == "X") area.x = value, ++found;
        if (key == "Y") area.y = value, ++found;
        if (key == "WIDTH") area.width = value, ++found;
        if (key == "HEIGHT") area.height = value, ++found;
    }
    if (found != 4) return std::nullopt;
    return area;
}

bool XvfbDisplay::closeWindow(unsigned long window) const {
    Display* display = XOpenDisplay(name_.c_str());
    if (!display) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XFlush(display);
    XCloseDisplay(display);
    return sent;
}
