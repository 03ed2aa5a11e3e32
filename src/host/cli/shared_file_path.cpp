#include "host/cli/shared_file_path.h"

#include <sys/stat.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "host/cli/option_messages.h"

namespace host {

namespace {

// What a path names, as the system tells files apart: the device and inode of the file when it
// exists (so that a relative and an absolute path, a symlink or a hard link to it all match),
// else those of the folder it would be made in, with its name.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;  // empty for a file that exists
    bool known = false;

    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) return {status.st_dev, status.st_ino, "", true};
    const std::filesystem::path name = std::filesystem::path(path).lexically_normal();
    std::string folder = name.parent_path().string();
    if (folder.empty()) folder = ".";
    if (::stat(folder.c_str(), &status) == 0)
        return {status.st_dev, status.st_ino, name.filename().string(), true};
    return {};
}

bool sameFile(const std::string& a, const FileIdentity& aIdentity, const std::string& b,
              const FileIdentity& bIdentity) {
    if (aIdentity.known && bIdentity.known) return aIdentity == bIdentity;
    return std::filesystem::path(a).lexically_normal() ==
           std::filesystem::path(b).lexically_normal();
}

}  // namespace

std::optional<std::string> sharedFilePath(const HostOptions& options) {
    struct File {
        std::string path;
        const char* option;
        FileIdentity identity;
    };
    std::vector<File> files;
    auto add = [&](const std::string& path, const char* name) {
        files.push_back({path, name, identityOf(path)});
    };
    if (options.keysPath) add(*options.keysPath, "--keys");
    if (options.recordPath) add(*options.recordPath, "--record");
    if (options.tracePath) add(*options.tracePath, "--trace");
    if (options.wavPath) add(*options.wavPath, "--wav");
    for (const TimedFile& f : options.dumps) add(f.path, "--dump");
    for (const TimedFile& f : options.screenshots) add(f.path, "--screenshot");
    for (const TimedFile& f : options.saves) add(f.path, "--save");
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (sameFile(files[j].path, files[j].identity, files[i].path, files[i].identity))
                return "one file for two outputs: " + std::string(files[j].option) + " and " +
                       files[i].option + " both name " + quotedArgument(files[i].path);
        }
    }
    return std::nullopt;
}

}  // namespace host
