/*
 * Writes small pictures as PNG files in the test's temporary directory and reads them back to
 * compare size and dots, then checks that failures are thrown as std::runtime_error.
 */
#include "host/media_files/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "png_file.h"

namespace host {
namespace {

using pc::kCgaPalette;
using pc::Picture;

std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / ("png_writer_test_" + name + ".png");
}

Picture readPng(const std::filesystem::path& path) {
    return readPngFile(path);
}

TEST(PngWriterTest, WritesThePictureDotForDot) {
    Picture picture{7, 3, {}};
    // The XOR alters the red byte, so dots 16 to 20, which reuse palette entries 0 to 4, still
    // differ from dots 0 to 4.
    for (int i = 0; i < 21; ++i) picture.dots.push_back(kCgaPalette[i % 16] ^ (i << 16));
    const auto path = tempFile("dots");
    writePng(path, picture);
    const Picture back = readPng(path);
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.dots, picture.dots);
    std::filesystem::remove(path);
}

TEST(PngWriterTest, ReportsWhatItCannotWrite) {
    const Picture dot{1, 1, {0xFFFFFF}};
    EXPECT_THROW(writePng(tempFile("no/such/directory/file"), dot), std::runtime_error);
    EXPECT_THROW(writePng(tempFile("empty"), Picture{}), std::runtime_error);
    // A 2 × 2 picture needs four dots and this one holds one.
    EXPECT_THROW(writePng(tempFile("short"), Picture{2, 2, {0}}), std::runtime_error);
}

}  // namespace
}  // namespace host
