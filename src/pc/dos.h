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

    std::optional<std::uint16_t> openReadOnly(std::string_view name);  // fails on directories
    bool seek(std::uint16_t handle, std::uint32_t offset);
    std::optional<std::size_t> read(std::uint16_t handle, std::span<std::uint8_t> into);
    bool close(std::uint16_t handle);

    void writeStandardOutput(std::string_view text);
    [[noreturn]] void terminate(int code);

  private:
    Pc& pc_;
    DosSetup setup_;
    std::map<std::uint16_t, int> files_;
    std::uint16_t nextHandle_ = 5;
};

}  // namespace pc
