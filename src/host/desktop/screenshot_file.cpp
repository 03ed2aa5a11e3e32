/*
 * Chooses the folder for screenshots and writes each picture there under a name built from the
 * local time. saveScreenshot tries the numbered names in turn, claims the first free one by
 * creating it, and only then has the PNG written to that path.
 */
#include "host/desktop/screenshot_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "host/desktop/user_folders.h"
#include "host/media_files/png_writer.h"

namespace host {

namespace {

// Enough for a burst of screenshots within one second.
constexpr int kNamesPerSecond = 1000;

}  // namespace

std::filesystem::path screenshotFolder(const std::optional<std::string>& setting) {
    if (setting) {
        const char* home = std::getenv("HOME");
        // With HOME as /home/u, "~/shots" becomes /home/u/shots. When HOME is unset or empty, the
        // setting is used as it stands, tilde and all.
        if (setting->starts_with("~/") && home && *home)
            return std::filesystem::path(home) / setting->substr(2);
        return *setting;
    }
    if (std::optional<std::filesystem::path> pictures = picturesFolder()) return *pictures;
    return ".";
}

std::string screenshotName(const std::tm& when, int number) {
    char name[64];
    std::strftime(name, sizeof name, "vortane-%Y%m%d-%H%M%S", &when);
    std::string text = name;
    if (number > 1) text += "-" + std::to_string(number);
    return text + ".png";
}

std::filesystem::path saveScreenshot(const std::filesystem::path& folder,
                                     const pc::Picture& picture, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    for (int number = 1; number <= kNamesPerSecond; ++number) {
        const std::filesystem::path path = folder / screenshotName(local, number);
        // The name is taken by creating the file, so that no other file is ever written over;
        // the picture then goes into the file this made.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name is worth another number; other errors, such as a missing folder, end
        // the search at once.
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            throw std::runtime_error("picture file " + path.string() +
                                     ": cannot open: " + std::strerror(errno));
        }
        ::close(fd);
        // The file was made by this call, so removing it on failure takes nobody else's picture
        // and leaves no empty or partial one.
        try {
            host::writePng(path, picture);
        } catch (...) {
            ::unlink(path.c_str());
            throw;
        }
        return path;
    }
    throw std::runtime_error("picture file " + (folder / screenshotName(local, 1)).string() +
                             ": every name for this second is taken");
}

}  // namespace host
