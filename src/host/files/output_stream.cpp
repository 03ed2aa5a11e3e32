/*
 * Wraps a C stream so that its first error is reported once and later writes are dropped.
 */
#include "host/files/output_stream.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace host {

OutputStream::~OutputStream() {
    close();
}

bool OutputStream::open(const std::string& path) {
    // Closed before path_ changes, so that an error in the former file is told under its own name.
    close();
    path_ = path;
    failed_ = false;
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void OutputStream::write(std::string_view text) {
    if (!file_ || failed_) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        report("cannot write", errno);
}

void OutputStream::flush() {
    if (!file_ || failed_) return;
    if (std::fflush(file_) != 0) report("cannot write", errno);
}

void OutputStream::close() {
    if (!file_) return;
    flush();
    std::FILE* file = file_;
    // Cleared before fclose, which ends the stream even when it fails, so it cannot be closed
    // twice.
    file_ = nullptr;
    if (std::fclose(file) != 0 && !failed_) report("cannot close", errno);
}

void OutputStream::report(const char* doing, int error) {
    failed_ = true;
    std::cerr << "vortane: " << what_ << " " << path_ << ": " << doing << ": "
              << std::strerror(error) << '\n';
}

}  // namespace host
