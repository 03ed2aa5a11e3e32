#pragma once

#include <vector>

#include "vortane-data/data_set.h"

namespace vortane::data_tool {

// Everything that keeps the data set from making a block the game plays well with: each icon
// exactly the entries its table holds, inside its formation's hit box and in colours the bullet
// stops at; frame and path tables of the right length naming filled slots; the warble's 6 tones
// and 32 steps; the 18 status icons. `sources` names the sources as a whole, for what is missing.
std::vector<Problem> validateDataSet(const DataSet& set, const Location& sources);

// The limits a source's numbers are held to.
inline constexpr int kLongestStep = 8;        // cells a stepper moves in one path step
inline constexpr int kLargestRowOffset = 8;   // rows a bouncer's slot may be drawn lower or higher
inline constexpr int kLowestWarbleTone = 40;  // Hz, so that half of it is still a tone
inline constexpr int kHighestWarbleTone = 8000;

}  // namespace vortane::data_tool
