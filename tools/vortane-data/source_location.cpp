/*
 * Turns problems into text and shortens long lists of them. SourceError joins the lines of
 * Problem::text into its message and keeps the list itself for callers, while fewPerFile limits
 * how much a single file contributes.
 */
#include "vortane-data/source_location.h"

#include <algorithm>

namespace vortane::data_tool {

std::string Problem::text() const {
    std::string out = at.file;
    if (at.line > 0) out += ":" + std::to_string(at.line);
    return out + ": " + what;
}

std::vector<Problem> fewPerFile(std::vector<Problem> problems) {
    std::vector<Problem> kept;
    std::vector<std::pair<std::string, std::size_t>> counts;  // each file in order of its first
    for (Problem& p : problems) {
        auto count = std::find_if(counts.begin(), counts.end(),
                                  [&](const auto& c) { return c.first == p.at.file; });
        if (count == counts.end()) count = counts.insert(counts.end(), {p.at.file, 0});
        // Counting goes on past the limit so that the closing line can give the rest: 13 problems
        // keep 10 and report 3.
        if (++count->second <= kMostProblemsPerFile) kept.push_back(std::move(p));
    }
    for (const auto& [file, count] : counts) {
        if (count > kMostProblemsPerFile) {
            kept.push_back({{file, 0},
                            std::to_string(count - kMostProblemsPerFile) +
                                " more problems in this file are not shown"});
        }
    }
    return kept;
}

namespace {

std::string joined(const std::vector<Problem>& problems) {
    std::string out;
    for (const Problem& p : problems) out += (out.empty() ? "" : "\n") + p.text();
    return out;
}

}  // namespace

// The base class is initialised before the member, so the message is built before the list is
// moved away.
SourceError::SourceError(std::vector<Problem> problems)
    : std::runtime_error(joined(problems)), problems_(std::move(problems)) {}

}  // namespace vortane::data_tool
