#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// A text file of the player's, read whole: its text, or why it could not be read.
struct RegularFileText {
    std::string text;
    int openError = 0;  // errno when the file could not be opened at all
    // Once it was open: "not a regular file", "larger than N bytes; not WHAT", "read error".
    std::optional<std::string> problem;
};

// Reads a regular file of at most `largest_bytes` (`what` names what it ought to be, "a key
// script"). Only a regular file: a FIFO would block the open, a device such as /dev/zero would be
// read for ever.
RegularFileText readRegularFile(const std::string& path, std::int64_t largest_bytes,
                                std::string_view what);

}  // namespace host
