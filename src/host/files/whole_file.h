#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace host {

// Writes `bytes` as the whole content of the file at `path`, through a descriptor of our own.
// A missing file is created, and removed again when the writing fails, so that a failure leaves
// nothing half-written of ours behind; an existing file, device or symlink is written in place
// and never removed or replaced. Throws std::runtime_error "WHAT PATH: REASON" on failure.
// A file it creates gets `mode` (less the umask).
void writeWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    std::string_view what, unsigned mode = 0666);

// Writes all of `bytes` to the descriptor, resuming after short writes and interrupted calls;
// false with errno set when it cannot.
bool writeAll(int fd, std::span<const std::uint8_t> bytes);

}  // namespace host

namespace host {

// Writes `text` as the new content of the file at `path`, whole or not at all: into a file of
// its own beside it, which then takes its place, so that a reader (or a crash) never meets half
// of it, and a failure leaves the old content as it was. Throws std::runtime_error as
// writeWholeFile does.
void replaceWholeFile(const std::filesystem::path& path, std::string_view text,
                      std::string_view what, unsigned mode = 0666);

}  // namespace host
