/*
 * Runs an Xvfb server as a child process for as long as an object lives, and finds, measures,
 * closes and photographs the windows on it. The constructor learns the display's number through a
 * pipe and stores it in name_, which the X connections and the shell commands then use to reach
 * that server. Questions about windows are answered by parsing the text that xdotool, xprop and
 * xwininfo print, or over a short Xlib connection of the call's own, while pictures come from the
 * server's frame-buffer file. The logs and that file lie in dir_, which goes when the server has
 * been stopped.
 */
#include "xvfb_display.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// The shell's own status for a command not found. The window manager's child ends with it too.
constexpr int kNotInstalled = 127;          // the exit status of a child that could not run Xvfb
constexpr std::size_t kOutputShown = 2000;  // the end of what Xvfb said, in a failure

// The bytes 00 00 00 64 (hexadecimal) give 100, whatever the byte order of the machine running the
// test.
std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The command goes through a shell, so quotes and redirections in it work. Its exit status is
// dropped: a command that failed or could not be started gives whatever it printed, often nothing,
// and callers judge by the text alone.
std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

// Of a 2500-byte file with size 2000 it gives "..." and the last 2000 bytes; a file that cannot be
// opened gives an empty string.
std::string fileEnd(const std::filesystem::path& path, std::size_t size) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    return text.size() > size ? "..." + text.substr(text.size() - size) : text;
}

// The line `fd` gives within `timeout_s`, without its newline: nothing when the time is up, an
// empty line when the writer closed it first.
std::optional<std::string> lineWithin(int fd, int timeout_s) {
    using Clock = std::chrono::steady_clock;
    // One end for the whole line: neither single characters arriving slowly nor interrupted calls
    // start the time afresh.
    const Clock::time_point end = Clock::now() + std::chrono::seconds(timeout_s);
    std::string line;
    for (;;) {
        // Rounded up, so that the last fraction of a millisecond still counts as time left.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd readable{fd, POLLIN, 0};
        const int ready = poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char c;
        const ssize_t got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        // Characters read before the end are dropped, so a number cut short is not taken for a
        // whole one.
        if (got <= 0) return std::string();
        if (c == '\n') return line;
        line += c;
    }
}

// An exception from the constructor means that the destructor does not run, so the directory has
// to go here. The error code keeps a failed removal from throwing in place of the real reason.
[[noreturn]] void failToStart(const std::filesystem::path& dir, const std::string& why) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    throw std::runtime_error(why);
}

}  // namespace

XvfbDisplay::XvfbDisplay(Screen screen, int timeout_s, const std::string& size)
    : readBack_(screen == Screen::ReadBack) {
    char dirTemplate[] = "/tmp/vortane-xvfb-XXXXXX";
    int fds[2];
    if (!mkdtemp(dirTemplate)) throw std::runtime_error("cannot make a directory for Xvfb");
    dir_ = dirTemplate;
    // Close-on-exec keeps both ends out of other programs the test starts meanwhile; one holding
    // the write end would hide from the reader that Xvfb has ended.
    if (pipe2(fds, O_CLOEXEC) != 0) failToStart(dir_, "cannot make a pipe for Xvfb");
    // Xvfb picks a free display number itself, on its own among many starting at once, and writes
    // it to the pipe once it takes connections. Without -noreset it would start afresh each time
    // its last client leaves, dropping any client still connecting: a program starting while the
    // test's xdotool had just looked for its window found no display.
    std::vector<std::string> args{"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                  "-screen",   "0",          size,
                                  "-nolisten", "tcp",        "-noreset"};
    // This makes Xvfb keep its screen in a file in dir_, which capture() reads.
    if (readBack_) args.insert(args.end(), {"-fbdir", dir_.string()});
    // The pointers lead into the strings of args, which must not change from here until the exec.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string output = (dir_ / "xvfb.log").string();
    const pid_t parent = getpid();
    // Only what is safe between fork and exec from here on: the test may have threads.
    server_ = fork();
    if (server_ == 0) {
        // Linux sends this when the thread that forked ends, not only the process, so the object
        // belongs on a thread that outlives it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server left behind by a test that crashed
        // A parent that died before the prctl call sends no signal; the changed parent id shows
        // it.
        if (getppid() != parent) _exit(1);
        // Only the child's copy of the write end stays open through exec, under the number given
        // to -displayfd.
        fcntl(fds[1], F_SETFD, 0);
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A failed open gives -1 and leaves standard error as it was; a log opened as 2 is already
        // in place and must not be closed.
        if (out > 2) {  // its notes on the numbers it found taken, out of the test's output
            dup2(out, 2);
            close(out);
        }
        execvp("Xvfb", argv.data());
        _exit(kNotInstalled);
    }
    // With the parent's own copy open, the read below would never see the end of the pipe if Xvfb
    // died.
    close(fds[1]);
    if (server_ < 0) {
        close(fds[0]);
        failToStart(dir_, "cannot start Xvfb");
    }
    const std::optional<std::string> number = lineWithin(fds[0], timeout_s);
    close(fds[0]);
    if (number && !number->empty()) {
        name_ = ":" + *number;
        return;
    }
    // A server that has already ended keeps its own exit status until it is waited for, so the
    // signal does not hide a 127.
    const int status = stopServer();
    // Without Xvfb installed the constructor returns normally, with name_ not set, so that a test
    // can skip instead of fail.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNotInstalled) return;
    // The log's end is read while the arguments are built, before failToStart removes the
    // directory it lies in.
    failToStart(dir_, (number ? "Xvfb ended without giving a display"
                              : "Xvfb gave no display within " + std::to_string(timeout_s) + " s") +
                          "; it said:\n" + fileEnd(output, kOutputShown));
}

XvfbDisplay::~XvfbDisplay() {
    // The manager is a client of the server, so it is stopped first. The test for a positive id
    // matters: kill with 0 or -1 would signal whole groups of processes.
    if (windowManager_ > 0) {
        kill(windowManager_, SIGTERM);
        while (waitpid(windowManager_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    stopServer();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

int XvfbDisplay::stopServer() {
    int status = 0;
    if (server_ > 0) {
        kill(server_, SIGTERM);
        while (waitpid(server_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // A second call then signals nothing and returns 0, and an id that may have been given to
    // another process is not used again.
    server_ = -1;
    return status;
}

// Xvfb keeps its screen in the frame-buffer directory as an XWD image: a header of big-endian
// words, the screen's name, a colour map, then the dots row by row.
pc::Picture XvfbDisplay::capture(const Area& area) const {
    if (!readBack_) return {};
    std::ifstream in(dir_ / "Xvfb_screen0", std::ios::binary);
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), {});
    pc::Picture picture;
    // 100 bytes are 25 words of four; the last one read below, word 19, ends at byte 80.
    if (file.size() < 100) return picture;
    auto field = [&](int n) { return bigEndian32(&file[static_cast<std::size_t>(n) * 4]); };
    const std::uint32_t headerSize = field(0), width = field(4), height = field(5);
    const std::uint32_t lsbFirst = field(7) == 0, bitsPerPixel = field(11),
                        bytesPerLine = field(12);
    const std::uint32_t colours = field(19);
    // Each colour map entry takes 12 bytes, and the header size already includes the name: a
    // header of 160 bytes with 256 colours puts the first dot at byte 3232.
    const std::size_t pixels = headerSize + std::size_t{colours} * 12;
    // An area reaching outside the screen, or a file shorter than its header promises, gives an
    // empty picture. Negative corners are refused before the sums are compared as unsigned
    // numbers.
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
            // Both orders give 0xRRGGBB: 33 22 11 00 with the low byte first and 00 11 22 33 with
            // the high byte first are both 0x112233.
            const std::uint32_t dot = lsbFirst ? std::uint32_t{p[2]} << 16 | p[1] << 8 | p[0]
                                               : std::uint32_t{p[1]} << 16 | p[2] << 8 | p[3];
            picture.dots.push_back(dot & 0xFFFFFF);
        }
    }
    return picture;
}

// Waits until xdotool has ended. The result is a wait status, not an exit status (an exit with 1
// usually reads 256), so compare it only with 0. The arguments reach the shell unquoted and are
// split at spaces.
int XvfbDisplay::xdotool(const std::string& arguments) const {
    const std::string command = "DISPLAY=" + name_ + " xdotool " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

namespace {

// A shown top-level window whose _NET_WM_NAME is `title`: SDL's message box names itself only
// so (its WM_NAME is UTF-8 too), which xdotool's search does not read.
std::optional<unsigned long> shownWindowNamed(const std::string& displayName,
                                              const std::string& title) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return std::nullopt;
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::optional<unsigned long> found;
    // Only direct children of the root are looked at; a window that a manager has put inside a
    // frame is left to xdotool's search.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(display, children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* name = nullptr;
            // The length counts units of four bytes, so up to 4096 bytes of the name are read.
            if (XGetWindowProperty(display, children[i], netName, 0, 1024, False, utf8, &type,
                                   &format, &items, &after, &name) == Success &&
                name) {
                if (std::string(reinterpret_cast<char*>(name), items) == title) found = children[i];
                XFree(name);
            }
        }
        if (children) XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

}  // namespace

// Tries ten times a second, so 5 seconds mean 50 tries, and the time the searches take comes on
// top. The title is a regular expression inside single quotes for xdotool, but plain text for the
// second search.
std::optional<unsigned long> XvfbDisplay::findWindow(const std::string& title,
                                                     int timeout_s) const {
    for (int tries = 0; tries < timeout_s * 10; ++tries) {
        std::istringstream ids(commandOutput("DISPLAY=" + name_ +
                                             " xdotool search --onlyvisible --name '^" + title +
                                             "$' 2>/dev/null"));
        unsigned long id = 0;
        if (ids >> id) return id;
        if (const auto window = shownWindowNamed(name_, title)) return window;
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
    // A window that is gone prints no geometry, so fewer than four values mean no answer.
    if (found != 4) return std::nullopt;
    return area;
}

// Sends the request a window manager sends when its close button is pressed, so it works without
// one. True means that the message was sent, not that the window has closed; the program decides
// that itself.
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
    // With no event mask the message goes to the client that created the window.
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XFlush(display);
    XCloseDisplay(display);
    return sent;
}

bool XvfbDisplay::startWindowManager() {
    // While a manager's process is held, another call starts no second one.
    if (!ok() || windowManager_ > 0) return windowManager_ > 0;
    const std::string display = "DISPLAY=" + name_;
    const std::string log = (dir_ / "openbox.log").string();
    // Its own home, so that no settings of the machine's user change how it frames windows.
    std::vector<std::string> environment{display, "HOME=" + dir_.string()};
    // The lookup of openbox uses this process's PATH; the copy is for the new process's own use.
    if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = "openbox";
    char* argv[] = {program.data(), nullptr};
    const pid_t parent = getpid();
    // Only what is safe between fork and exec from here on, as for the server.
    windowManager_ = fork();
    if (windowManager_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out > 2) {
            dup2(out, 1);
            dup2(out, 2);
            close(out);
        }
        execvpe("openbox", argv, envp.data());
        _exit(kNotInstalled);
    }
    if (windowManager_ < 0) return false;
    // It manages the screen once it has said so on the root window.
    for (int tries = 0; tries < 100; ++tries) {
        // xprop prints "window id" only once the property names a window. 100 tries with 0.1 s
        // between them allow at least 10 seconds.
        if (commandOutput(display + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")
                .find("window id") != std::string::npos)
            return true;
        int status = 0;
        // Returns at once, with 0 while openbox runs. If it has ended, as when it is not
        // installed, this reaps it, and -1 keeps the destructor from signalling its old id.
        if (waitpid(windowManager_, &status, WNOHANG) == windowManager_) {
            windowManager_ = -1;
            return false;
        }
        usleep(100'000);
    }
    return false;
}

// The order is left, right, top, bottom: "= 1, 1, 20, 5" means a title bar side of 20. Without a
// frame property xprop prints no equals sign, and the result is empty.
std::optional<std::array<int, 4>> XvfbDisplay::frameExtents(unsigned long window) const {
    const std::string said =
        commandOutput("DISPLAY=" + name_ + " xprop -id " + std::to_string(window) +
                      " _NET_FRAME_EXTENTS 2>/dev/null");
    const std::size_t equals = said.find('=');
    if (equals == std::string::npos) return std::nullopt;
    std::array<int, 4> extents{};
    if (std::sscanf(said.c_str() + equals + 1, " %d, %d, %d, %d", &extents[0], &extents[1],
                    &extents[2], &extents[3]) != 4)
        return std::nullopt;
    return extents;
}

// Gives the window's inside in root coordinates, whatever frame it sits in.
std::optional<XvfbDisplay::Area> XvfbDisplay::windowAreaOnScreen(unsigned long window) const {
    std::istringstream said(commandOutput("DISPLAY=" + name_ + " xwininfo -id " +
                                          std::to_string(window) + " 2>/dev/null"));
    Area area;
    int found = 0;
    const std::pair<const char*, int*> fields[] = {{"Absolute upper-left X:", &area.x},
                                                   {"Absolute upper-left Y:", &area.y},
                                                   {"Width:", &area.width},
                                                   {"Height:", &area.height}};
    for (std::string line; std::getline(said, line);) {
        for (const auto& [name, value] : fields) {
            // The search minds case, so the "Border width:" line does not count as "Width:".
            const std::size_t at = line.find(name);
            if (at == std::string::npos) continue;
            *value = std::atoi(line.c_str() + at + std::strlen(name));
            ++found;
        }
    }
    if (found != 4) return std::nullopt;
    return area;
}
