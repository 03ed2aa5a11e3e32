#include "host/desktop/settings_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/files/whole_file.h"

namespace host {

namespace {

namespace fs = std::filesystem;

std::string systemError(int error) {
    return std::strerror(error);
}

// Makes the folder and those above it that are missing; errno when it cannot.
bool makeFolders(const fs::path& folder) {
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// The file that `path` names, the symlinks in its place followed (a relative one from the folder
// it is in) even when the file they end at does not exist yet; nothing, with errno, when they go
// round in a loop or cannot be read.
std::optional<fs::path> fileBehindLinks(fs::path path) {
    constexpr int kMostLinks = 40;  // as the kernel follows
    for (int links = 0; links < kMostLinks; ++links) {
        std::error_code ec;
        if (!fs::is_symlink(path, ec)) return path;
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) {
            errno = ec.value();
            return std::nullopt;
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    errno = ELOOP;
    return std::nullopt;
}

// The new files written beside `target` are named .NAME.new-PID-ATTEMPT.
std::string newFilePrefix(const fs::path& target) {
    return "." + target.filename().string() + ".new-";
}

bool isNewFileName(const fs::path& target, std::string_view name) {
    const std::string prefix = newFilePrefix(target);
    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    const std::size_t dash = name.find('-');
    const auto number = [](std::string_view digits) {
        return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dash != std::string_view::npos && number(name.substr(0, dash)) &&
           number(name.substr(dash + 1));
}

// A new file beside `target`, opened for writing, with the mode of the file it is to replace
// (else the usual one, less the umask); its path in `temporary`.
int createBeside(const fs::path& target, fs::path& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target.parent_path() / (newFilePrefix(target) + std::to_string(::getpid()) +
                                            "-" + std::to_string(attempt));
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        struct stat existing {};
        if (fd >= 0 && ::stat(target.c_str(), &existing) == 0)
            ::fchmod(fd, existing.st_mode & 07777);
        return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::optional<std::string> settingsTarget(const fs::path& path, fs::path& target) {
    const std::optional<fs::path> behind = fileBehindLinks(path);
    if (!behind) return path.string() + ": " + systemError(errno);
    target = *behind;
    if (target == path) {
        if (!makeFolders(target.parent_path())) return target.string() + ": " + systemError(errno);
    } else if (std::error_code ec; !fs::exists(target.parent_path(), ec) && !ec) {
        // The folders are made where the settings file belongs, not wherever a symlink points.
        return target.string() + ": its folder does not exist (the symlink " + path.string() +
               " names it)";
    }
    return std::nullopt;
}

fs::path settingsLockFile(const fs::path& target) {
    return target.parent_path() / ("." + target.filename().string() + ".lock");
}

void removeLeftNewFiles(const fs::path& target) {
    std::error_code ec;
    for (fs::directory_iterator entry(target.parent_path(), ec), end; !ec && entry != end;
         entry.increment(ec)) {
        const fs::path& file = entry->path();
        std::error_code statusError;
        if (entry->symlink_status(statusError).type() == fs::file_type::regular &&
            isNewFileName(target, file.filename().string()))
            ::unlink(file.c_str());
    }
}

std::optional<std::string> replaceSettingsFile(const fs::path& target, std::string_view text) {
    auto failure = [&](int error) { return target.string() + ": " + systemError(error); };
    fs::path temporary;
    const int fd = createBeside(target, temporary);
    if (fd < 0) return failure(errno);
    bool written =
        writeAll(fd, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}) &&
        ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return failure(error);
    }
    // The rename itself is kept once the folder is on disk.
    if (const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

std::optional<std::string> writeSettingsFile(const fs::path& path, std::string_view text) {
    fs::path target;
    if (std::optional<std::string> problem = settingsTarget(path, target)) return problem;
    return replaceSettingsFile(target, text);
}

}  // namespace host
