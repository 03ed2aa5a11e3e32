/*
 * Writes files whole, either in place or through a new file renamed over the old one. Both ways
 * end in writeAll, and a failure is thrown as one line naming the file and the system's reason.
 */
#include "host/files/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace host {

namespace {

[[noreturn]] void fail(const std::filesystem::path& path, std::string_view what, const char* doing,
                       int error) {
    throw std::runtime_error(std::string(what) + " " + path.string() + ": " + doing + ": " +
                             std::strerror(error));
}

}  // namespace

// write may take only part of the bytes, so the rest is offered again; on false, errno holds the
// reason.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

void writeWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    std::string_view what, unsigned mode) {
    // O_EXCL tells whether this call made the file, so that a failure removes only a file that was
    // not there before. `mode` counts only for a new file.
    bool created = true;
    int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0 && errno == EEXIST) {
        created = false;
        fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    }
    if (fd < 0) fail(path, what, "cannot open", errno);
    const bool written = writeAll(fd, bytes);
    // Saved before close can overwrite errno; a write error takes precedence over one from
    // closing.
    int error = errno;
    const bool closed = ::close(fd) == 0;
    if (written && !closed) error = errno;
    if (written && closed) return;
    if (created) ::unlink(path.c_str());
    fail(path, what, "cannot write", error);
}

void replaceWholeFile(const std::filesystem::path& path, std::string_view text,
                      std::string_view what, unsigned mode) {
    // "window.state" becomes "window.state.new" in the same folder, which keeps the rename within
    // one file system, where it replaces the old file in one step.
    std::filesystem::path fresh = path;
    fresh += ".new";
    ::unlink(fresh.c_str());  // left by a run killed while writing it
    writeWholeFile(fresh, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, what,
                   mode);
    if (::rename(fresh.c_str(), path.c_str()) != 0) {
        // Kept because unlink may change errno.
        const int error = errno;
        ::unlink(fresh.c_str());
        fail(path, what, "cannot write", error);
    }
}

}  // namespace host
