#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "vortane-data/data_set.h"

namespace vortane::data_tool {

struct SourceFile {
    std::string name;  // as it is to appear in messages
    std::string text;
};

// Reads the statements of the sources, in order, into one data set. Throws SourceError with
// every line it could not read. What the statements mean for the block (counts, slots, hit
// boxes) is checked afterwards by validateDataSet.
//
// The language, a statement per line; '#' starts a comment:
//   formation X          the statements below belong to formation X (A..O)
//     icon N             the picture of slot N follows, one line per row
//     frames S0 S1 ...   a bouncer's frame table: the slot shown in each frame
//     move DX DY SLOT    a stepper's path step: column and row change, slot shown after it
//   warble
//     tone N HZ          base tone N (from 0, in order)
//     step S TONE BORDER warble step S (1..32, in order): its tone and border colour
//   status-icons
//     status N           status icon N (0..17, in order), five rows of four pixels follow
//   bouncer-rows
//     row-offset SLOT R  bouncers draw slot SLOT (2..4) R rows below their row
// A picture ends at a blank line or the next statement.
DataSet parseSources(const std::vector<SourceFile>& files);

// The *.txt files of a directory, in name order, named by their path.
std::vector<SourceFile> readSourceDirectory(const std::filesystem::path& directory);

}  // namespace vortane::data_tool
