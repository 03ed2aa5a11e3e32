#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "vortane-data/data_set.h"
#include "vortane-data/source_parser.h"

namespace vortane::data_tool::testing {

inline std::filesystem::path standinDirectory() {
    return std::filesystem::path(VORTANE_SOURCE_DIR) / "data" / "standin";
}

// The project's own stand-in sources, as files in memory.
inline std::vector<SourceFile> standinSources() {
    return readSourceDirectory(standinDirectory());
}

// Compares only the last path component. The reference points into `files`, so changes through it
// alter that element, and it dangles once the vector reallocates.
inline SourceFile& sourceNamed(std::vector<SourceFile>& files, const std::string& fileName) {
    for (SourceFile& f : files)
        if (std::filesystem::path(f.name).filename() == fileName) return f;
    throw std::runtime_error("no source " + fileName);
}

}  // namespace vortane::data_tool::testing
