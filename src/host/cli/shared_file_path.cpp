#include "host/cli/shared_file_path.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "host/cli/option_messages.h"

namespace host {

std::optional<std::string> sharedFilePath(const HostOptions& options) {
    std::vector<std::pair<std::string, std::string>> files;  // path, option
    auto add = [&](const std::optional<std::string>& path, const char* name) {
        if (path) files.emplace_back(*path, name);
    };
    add(options.keysPath, "--keys");
    add(options.recordPath, "--record");
    add(options.tracePath, "--trace");
    add(options.wavPath, "--wav");
    for (const TimedFile& f : options.dumps) files.emplace_back(f.path, "--dump");
    for (const TimedFile& f : options.screenshots) files.emplace_back(f.path, "--screenshot");
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::filesystem::path path = std::filesystem::path(files[i].first).lexically_normal();
        for (std::size_t j = 0; j < i; ++j) {
            if (std::filesystem::path(files[j].first).lexically_normal() == path)
                return "one file for two outputs: " + files[j].second + " and " + files[i].second +
                       " both name " + quotedArgument(files[i].first);
        }
    }
    return std::nullopt;
}

}  // namespace host
