/*
 * Reads a regular file into memory under a size limit, giving either its text or the reason there
 * is none.
 */
#include "host/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace host {

RegularFileText readRegularFile(const std::string& path, std::int64_t largest_bytes,
                                std::string_view what) {
    RegularFileText file;
    // With O_NONBLOCK a FIFO without a writer opens at once, and the check below turns it down.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.openError = errno;
        return file;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        file.problem = "not a regular file";
    } else if (info.st_size > largest_bytes) {
        file.problem =
            "larger than " + std::to_string(largest_bytes) + " bytes; not " + std::string(what);
    } else {
        // The size is fixed here: bytes added later are not read, and a file that shrinks
        // meanwhile ends the loop early as a "read error".
        file.text.resize(static_cast<std::size_t>(info.st_size));
        std::size_t total = 0;
        while (total < file.text.size()) {
            const ssize_t got = ::read(fd, file.text.data() + total, file.text.size() - total);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            total += static_cast<std::size_t>(got);
        }
        if (total < file.text.size()) file.problem = "read error";
    }
    ::close(fd);
    if (file.problem) file.text.clear();
    return file;
}

}  // namespace host
