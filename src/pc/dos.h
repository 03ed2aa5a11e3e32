#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pc {

class Pc;

struct DosSetup {
    std::string programPath;  // the running program's full path
    std::filesystem::path workingDirectory = ".";
};

// Maps a DOS file name to a host path: `\`, `/` and `:` all separate directories, a leading
// drive letter is dropped, and each name is matched without regard to case as DOS does.
std::filesystem::path resolveDosName(std::string_view name, const std::filesystem::path& cwd);

// The DOS services the program uses: its own path, read-only files, standard output, terminate,
// and the default handlers of the divide-error and Ctrl-C vectors.
class Dos {
  public:
    Dos(Pc& pc, DosSetup setup);
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    void powerOn();

    const std::string& programPath() const { return setup_.programPath; }

    // Opens a regular file without waiting for anything (a FIFO with no writer, a device). A
    // name that leads to nothing, or to a directory, fails with kFileNotFound; a file that is
    // there but cannot be read (no permission, not a regular file) fails with kAccessDenied, and
    // the host is handed a note with the host path and the reason.
    std::optional<std::uint16_t> openReadOnly(std::string_view name);
    bool seek(std::uint16_t handle, std::uint32_t offset);
    std::optional<std::size_t> read(std::uint16_t handle, std::span<std::uint8_t> into);
    bool close(std::uint16_t handle);

    // The DOS error code of the last open that failed.
    static constexpr std::uint16_t kFileNotFound = 2;
    static constexpr std::uint16_t kAccessDenied = 5;
    std::uint16_t lastOpenError() const { return lastOpenError_; }

    void writeStandardOutput(std::string_view text);
    [[noreturn]] void terminate(int code);

  private:
    std::nullopt_t refuse(const std::filesystem::path& path, std::string_view reason);

    Pc& pc_;
    DosSetup setup_;
    std::map<std::uint16_t, int> files_;
    std::uint16_t nextHandle_ = 5;
    std::uint16_t lastOpenError_ = 0;
    std::filesystem::path lastRefused_;
};

}  // namespace pc
