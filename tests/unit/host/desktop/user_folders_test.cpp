/*
 * Checks that picturesFolder() takes its answer from a small regular user-dirs.dirs and answers
 * none, without hanging, when that path is missing, a FIFO, an endless device or too large. Each
 * lookup runs in a forked child that sends its answer back through a pipe, so a read that blocks
 * costs five seconds and not the whole test run. The child inherits the environment, which
 * therefore has to be set before the fork.
 */
#include "host/desktop/user_folders.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "host/desktop/screenshot_file.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Sets a variable of the environment for the object's life.
class ScopedVariable {
  public:
    // A null value removes the variable. The old value is copied because setenv may invalidate the
    // pointer getenv gave; the name is kept as a bare pointer and must outlive the object, as a
    // literal does.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// picturesFolder() in a child process, given five seconds: its answer as "folder PATH" or
// "none", or what became of the child when it gave none in time.
std::string picturesFolderPromptly() {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "no child";
    if (child == 0) {
        ::close(fds[0]);
        const std::optional<fs::path> folder = picturesFolder();
        const std::string answer = folder ? "folder " + folder->string() : "none";
        // A short write ends the child with status 1, so the parent reports that instead of a cut
        // answer. _exit skips the exit handlers and buffered output copied from the parent.
        const bool written =
            ::write(fds[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    std::string answer;
    pollfd ready{fds[0], POLLIN, 0};
    bool late = false;
    for (;;) {
        // The parent has closed its own write end by now, so the child's exit wakes poll and read
        // returns 0. The five seconds count for each wait, not for the loop as a whole.
        if (::poll(&ready, 1, 5000) <= 0) {
            late = true;
            break;
        }
        char buffer[256];
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fds[0]);
    // Must come before waitpid, which would otherwise wait for ever on a child blocked in the
    // lookup.
    if (late) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (late) return "no answer within five seconds";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child ended with status " + std::to_string(status);
    return answer;
}

TEST(UserFolders, AUserDirsThatIsNotASmallRegularFileIsTakenAsNone) {
    std::string name = (fs::temp_directory_path() / "vortane-user-dirs-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(name.data()));
    const fs::path config = name;
    const fs::path userDirs = config / "user-dirs.dirs";
    const ScopedVariable configHome("XDG_CONFIG_HOME", config.c_str());
    const ScopedVariable home("HOME", "/home/me");
    const ScopedVariable pictures("XDG_PICTURES_DIR", nullptr);
    const std::string line = "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";

    // The too large file begins with the valid line and has 32 + 65536 + 1 = 65569 bytes, so its
    // refusal is due to its size and not its content.
    const struct {
        const char* what;
        std::function<void()> make;
        const char* answer;
    } cases[] = {
        {"a file", [&] { std::ofstream(userDirs) << line; }, "folder /home/me/Bilder"},
        {"missing", [] {}, "none"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(userDirs.c_str(), 0600), 0); }, "none"},
        {"a symlink to /dev/zero", [&] { fs::create_symlink("/dev/zero", userDirs); }, "none"},
        {"a file too large",
         [&] { std::ofstream(userDirs) << line << std::string(1 << 16, '#') << '\n'; }, "none"},
    };
    for (const auto& c : cases) {
        // Frees the path, since mkfifo and create_symlink fail on an existing one. A symlink is
        // removed itself, not its target.
        fs::remove(userDirs);
        c.make();
        EXPECT_EQ(picturesFolderPromptly(), c.answer) << c.what;
    }
    // Screenshots then go where they go without one (here the file too large is in place).
    EXPECT_EQ(screenshotFolder(std::nullopt), ".");
    fs::remove_all(config);
}

}  // namespace
}  // namespace host
