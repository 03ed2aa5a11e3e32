#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace host {

// An output file written as a run goes (a trace, a key record). Its first write error is told on
// standard error in one line that names the file, and nothing more is written to it; failed()
// says so afterwards, for the run's exit status.
class OutputStream {
  public:
    // `what` names the output in messages: "trace file", "key record".
    explicit OutputStream(std::string_view what) : what_(what) {}
    ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    // Creates the file or empties it; false (errno set) when it cannot be written.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    void write(std::string_view text);
    // Hands what is written so far to the system, so that a run killed later keeps it.
    void flush();
    // Flushes and closes; a failure is told as for a write.
    void close();
    bool failed() const { return failed_; }

  private:
    void report(const char* doing, int error);

    std::string what_;
    std::string path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace host
