/*
 * Picks the data file bytes that tests use and sets up a private copy of the program.
 */
#include "legacy_file.h"

#include "program_run.h"

namespace {

constexpr std::size_t kLegacyFileSize = 60416;

}  // namespace

std::string acceptedLegacyFile() {
    const std::filesystem::path built =
        std::filesystem::path(VORTANE_BINARY).parent_path() / "VORTANE.EXE";
    if (std::filesystem::exists(built)) return readFile(built);
    return std::string(kLegacyFileSize, '\0');
}

ProgramCopy::ProgramCopy(const std::filesystem::path& directory) : program(directory / "vortane") {
    // Throws if the directory is missing or already holds that name.
    std::filesystem::copy_file(VORTANE_BINARY, program);
}
