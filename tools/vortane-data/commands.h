#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vortane::data_tool {

// Runs one vortane-data command (arguments after the program name). Returns the exit status:
// 0 done, 1 bad sources or a file that cannot be read or written, 2 wrong usage.
int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vortane::data_tool
