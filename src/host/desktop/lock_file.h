#pragma once

#include <filesystem>

namespace host {

// An exclusive lock (flock) on a file kept for it, held while the object lives: the constructor
// waits for whoever holds it. The file is made when missing and left in place afterwards, since
// removing it would let two processes each hold a lock on a file of the same name.
class LockFile {
  public:
    explicit LockFile(const std::filesystem::path& path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // errno when the lock could not be taken; 0 while it is held.
    int error() const { return error_; }

  private:
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace host
