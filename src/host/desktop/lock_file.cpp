/*
 * Takes the lock by blocking in flock, and lets it go by closing the descriptor.
 */
#include "host/desktop/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace host {

LockFile::LockFile(const std::filesystem::path& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    int locked;
    // A signal can cut the wait short with EINTR, so the lock is asked for again.
    while ((locked = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        error_ = errno;
        ::close(fd_);
        fd_ = -1;
    }
}

LockFile::~LockFile() {
    if (fd_ >= 0) ::close(fd_);  // lets the lock go
}

}  // namespace host
