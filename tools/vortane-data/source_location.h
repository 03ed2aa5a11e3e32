#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace vortane::data_tool {

// A line of a data source; line 0 names the file (or directory) as a whole.
struct Location {
    std::string file;
    int line = 0;
};

// One thing wrong with the sources, written "file:line: what".
struct Problem {
    Location at;
    std::string what;

    std::string text() const;
};

// The first kMostProblemsPerFile problems of each file, in their order, then for each file that
// had more a line saying how many were left out: a single bad picture row can hold thousands.
inline constexpr std::size_t kMostProblemsPerFile = 10;
std::vector<Problem> fewPerFile(std::vector<Problem> problems);

// Thrown when the sources cannot be read on; carries every problem found so far.
class SourceError : public std::runtime_error {
  public:
    explicit SourceError(std::vector<Problem> problems);
    const std::vector<Problem>& problems() const { return problems_; }

  private:
    std::vector<Problem> problems_;
};

}  // namespace vortane::data_tool
