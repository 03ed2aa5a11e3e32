#pragma once

#include <filesystem>
#include <string>

// The bytes of a VORTANE.EXE that this build accepts: the data file the build placed beside the
// program when there is one, else a file whose data block is all zeros (checksum 0).
std::string acceptedLegacyFile();

// A directory holding a copy of the program, so that tests choose what lies beside it.
struct ProgramCopy {
    explicit ProgramCopy(const std::filesystem::path& directory);
    std::filesystem::path program;
};
