/*
 * Checks how a screenshot gets its name, its file and its folder. Names come from a local time and
 * a number, and saving counts up from 1 until a name is free, so the tests fill a temporary folder
 * and compare what each save returns. The folder tests set environment variables, which the whole
 * process shares, and work out paths against a made-up home.
 */
#include "host/desktop/screenshot_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/desktop/user_folders.h"

namespace host {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ScreenshotFile, TheNameIsTheMomentAndASecondShotOfItIsNumbered) {
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so 11 is December.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 31;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 7;
    EXPECT_EQ(screenshotName(when, 1), "vortane-20261231-090507.png");
    EXPECT_EQ(screenshotName(when, 2), "vortane-20261231-090507-2.png");
}

TEST(ScreenshotFile, AnExistingFileIsNeverWrittenOver) {
    // mkdtemp writes the folder's real name over the six X's, so it needs a writable string, and
    // the name is read only afterwards.
    std::string name = (fs::temp_directory_path() / "vortane-shots-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(name.data()));
    const fs::path folder = name;
    const std::time_t when = 1'800'000'000;
    std::tm local{};
    localtime_r(&when, &local);
    // Number 1 is taken before the first save, so the two saves must get 2 and 3.
    std::ofstream(folder / screenshotName(local, 1)) << "mine";

    pc::Picture picture;
    picture.width = 2;
    picture.height = 1;
    picture.dots = {0xFF0000, 0x0000FF};
    const fs::path second = saveScreenshot(folder, picture, when);
    const fs::path third = saveScreenshot(folder, picture, when);
    EXPECT_EQ(second, folder / screenshotName(local, 2));
    EXPECT_EQ(third, folder / screenshotName(local, 3));
    EXPECT_EQ(contents(folder / screenshotName(local, 1)), "mine");
    // A PNG file starts with one non-text byte and then these three letters.
    EXPECT_EQ(contents(second).substr(1, 3), "PNG");

    // A picture that cannot be written leaves no file behind.
    EXPECT_THROW(saveScreenshot(folder, pc::Picture{}, when), std::runtime_error);
    // Numbers 1 to 3 are in use, so 4 is the name the failed save would have taken.
    EXPECT_FALSE(fs::exists(folder / screenshotName(local, 4)));
    EXPECT_THROW(saveScreenshot(folder / "missing", picture, when), std::runtime_error);
    fs::remove_all(folder);
}

TEST(ScreenshotFile, TheFolderIsTheSettingElseThePicturesFolder) {
    const char* home = std::getenv("HOME");
    // The value is copied because setenv may invalidate the pointer that getenv gave.
    const std::optional<std::string> savedHome =
        home ? std::optional<std::string>(home) : std::nullopt;
    setenv("HOME", "/home/me", 1);
    setenv("XDG_PICTURES_DIR", "/pictures", 1);
    EXPECT_EQ(screenshotFolder(std::string("shots")), "shots");
    EXPECT_EQ(screenshotFolder(std::string("~/shots")), "/home/me/shots");
    EXPECT_EQ(screenshotFolder(std::nullopt), "/pictures");
    setenv("XDG_PICTURES_DIR", "relative", 1);  // the conventions take absolute paths only
    setenv("XDG_CONFIG_HOME", "/nonexistent-vortane-config", 1);
    EXPECT_EQ(screenshotFolder(std::nullopt), ".");
    unsetenv("XDG_PICTURES_DIR");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(configFolder(), "/home/me/.config");
    if (savedHome)
        setenv("HOME", savedHome->c_str(), 1);
    else
        unsetenv("HOME");
}

// The value must be quoted, absolute once $HOME is replaced, and on a line that is not indented;
// otherwise there is no folder. A backslash keeps a quote inside the value. The slash at the end
// of /home/me/ counts, since paths with and without it compare unequal.
TEST(UserFolders, ThePicturesFolderOfUserDirs) {
    const struct {
        const char* text;
        std::optional<fs::path> folder;
    } cases[] = {
        {"", std::nullopt},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/me/Bilder"},
        {"XDG_PICTURES_DIR=\"/data/My \\\"Pics\\\"\"", "/data/My \"Pics\""},
        {"XDG_PICTURES_DIR=\"$HOME\"", "/home/me/"},
        {"XDG_PICTURES_DIR=$HOME/unquoted\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"relative\"\n", std::nullopt},
        {"  XDG_PICTURES_DIR=\"/indented\"\n", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(picturesFolderIn(c.text, "/home/me"), c.folder) << c.text;
}

}  // namespace
}  // namespace host
