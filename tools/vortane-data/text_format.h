#pragma once

#include <string>

#include "vortane-data/data_set.h"

namespace vortane::data_tool {

// The data set written in the sources' own language (source_parser.h), in one canonical order
// and layout, with comments saying what each table is for, so that it reads back as sources.
// Enemy icon pictures lose their trailing empty cells; everything else is as given.
std::string formatDataSet(const DataSet& set);

}  // namespace vortane::data_tool
