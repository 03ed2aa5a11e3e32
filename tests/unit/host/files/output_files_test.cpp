// Output files that cannot be written in full: nothing we did not create is removed, every
// failure names its file, and what a WAV file holds stays a valid file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "host/media_files/png_writer.h"
#include "host/media_files/wav_writer.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each byte is widened before the shift, so a high top byte cannot overflow a signed int: 10 27 00
// 00 in hex gives 10000. A file too short for the field makes at() throw.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b.at(at)} | std::uint32_t{b.at(at + 1)} << 8 |
           std::uint32_t{b.at(at + 2)} << 16 | std::uint32_t{b.at(at + 3)} << 24;
}

// A fresh directory for one test, removed with it.
class TemporaryDirectory {
  public:
    TemporaryDirectory() {
        std::string name = fs::path(::testing::TempDir()) / "output_files_XXXXXX";
        if (!::mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
        path_ = name;
    }
    ~TemporaryDirectory() {
        // The error_code overload does not throw; an exception leaving a destructor would end the
        // whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

const pc::Picture kPicture{640, 200, std::vector<std::uint32_t>(640 * 200, 0x123456)};

// Returns an empty string when the write does not fail, so the callers' search for a path or
// message then fails the test. Exceptions of other kinds pass through to the test framework.
std::string failureOf(auto write) {
    try {
        write();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(FailedPngWrite, LeavesASymlinkToADeviceInPlace) {
    // On Linux this device opens normally but fails every write with "no space left", so the error
    // comes after the open has succeeded.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TemporaryDirectory dir;
    const fs::path link = dir.path() / "shot.png";
    fs::create_symlink("/dev/full", link);
    const std::string error = failureOf([&] { host::writePng(link, kPicture); });
    EXPECT_NE(error.find(link.string()), std::string::npos) << error;
    // symlink_status looks at the link itself, where status would follow it to the device.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(fs::read_symlink(link), "/dev/full");
}

TEST(FailedPngWrite, RemovesOnlyTheFileItCreated) {
    TemporaryDirectory dir;
    const fs::path target = dir.path() / "target.png";
    const fs::path link = dir.path() / "link.png";
    const fs::path existing = dir.path() / "existing.png";
    const fs::path created = dir.path() / "created.png";
    writeFile(target, "old");
    writeFile(existing, "old");
    fs::create_symlink(target, link);
    {
        const FileSizeLimit full(100);  // far less than the picture's PNG
        // The first two paths exist before the write and must still exist after it; only the third
        // is made by the write and has to go. The checks ask for the files' presence, not for
        // their old content.
        for (const fs::path& path : {link, existing, created}) {
            const std::string error = failureOf([&] { host::writePng(path, kPicture); });
            EXPECT_NE(error.find(path.string() + ": cannot write"), std::string::npos) << error;
        }
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_TRUE(fs::is_regular_file(target));
    EXPECT_TRUE(fs::is_regular_file(existing));
    EXPECT_FALSE(fs::exists(fs::symlink_status(created)));
}

TEST(FailedWavWrite, TheHeaderCountsWhatTheFileHolds) {
    TemporaryDirectory dir;
    const fs::path path = dir.path() / "sound.wav";
    std::string error;
    {
        host::WavWriter wav;
        ASSERT_TRUE(wav.open(path));
        const FileSizeLimit full(10000);
        error = failureOf([&] {
            // Each append holds 2002 bytes, so header and samples come to 44 + 4 * 2002 = 8052
            // bytes after four and would pass the limit of 10000 with the fifth.
            for (int i = 0; i < 10; ++i) wav.append(std::vector<std::int16_t>(1001, 7));
        });
        EXPECT_FALSE(wav.isOpen());
    }
    EXPECT_NE(error.find(path.string() + ": cannot write"), std::string::npos) << error;
    const std::vector<std::uint8_t> b = readBytes(path);
    ASSERT_EQ(b.size(), 10000u);
    // The field at 4 leaves out the first eight bytes and the one at 40 the whole header of 44, so
    // they must read 9992 and 9956.
    EXPECT_EQ(le32(b, 4), b.size() - 8);
    EXPECT_EQ(le32(b, 40), b.size() - 44);
}

TEST(WavSizeLimit, TheFileEndsCleanlyAtTheLimitWithAMessage) {
    TemporaryDirectory dir;
    const fs::path path = dir.path() / "long.wav";
    // The limit counts sample bytes without the header, hence a file of 1044 bytes below.
    host::WavWriter wav(1000);
    ASSERT_TRUE(wav.open(path));
    wav.append(std::vector<std::int16_t>(300, 1));
    // The first append took 600 bytes, so of these 600 the first 400 still fit. They are written
    // before the exception, and the writer closes itself.
    const std::string error = failureOf([&] { wav.append(std::vector<std::int16_t>(300, 2)); });
    EXPECT_NE(error.find("size limit"), std::string::npos) << error;
    EXPECT_FALSE(wav.isOpen());
    const std::vector<std::uint8_t> b = readBytes(path);
    ASSERT_EQ(b.size(), 44u + 1000u);
    EXPECT_EQ(le32(b, 40), 1000u);
    EXPECT_EQ(b[b.size() - 2], 2);  // the last sample is of the second append
}

}  // namespace
