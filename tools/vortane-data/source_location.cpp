#include "vortane-data/source_location.h"

namespace vortane::data_tool {

std::string Problem::text() const {
    std::string out = at.file;
    if (at.line > 0) out += ":" + std::to_string(at.line);
    return out + ": " + what;
}

namespace {

std::string joined(const std::vector<Problem>& problems) {
    std::string out;
    for (const Problem& p : problems) out += (out.empty() ? "" : "\n") + p.text();
    return out;
}

}  // namespace

SourceError::SourceError(std::vector<Problem> problems)
    : std::runtime_error(joined(problems)), problems_(std::move(problems)) {}

}  // namespace vortane::data_tool
