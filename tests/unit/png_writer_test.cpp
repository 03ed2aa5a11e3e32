/*
 * Writes pictures to files in the test's temporary directory, reads them back through libpng's
 * simplified API and compares size and dots. Input that cannot be written has to end in
 * std::runtime_error.
 */
#include "pc/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace pc {
namespace {

std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / ("png_writer_test_" + name + ".png");
}

Picture readPng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << image.message;
        return {};
    }
    // Set after the begin call, which fills in the file's own format, and before PNG_IMAGE_SIZE,
    // which depends on it: three bytes a dot.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        ADD_FAILURE() << image.message;
        return {};
    }
    Picture p{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        p.dots.push_back(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
    }
    return p;
}

TEST(PngWriterTest, WritesThePictureDotForDot) {
    Picture picture{7, 3, {}};
    // The palette repeats after 16 dots, so the index is mixed into the red byte: dot 16 is entry
    // 0 with 0x100000 flipped.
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
    // Four dots are due and one is given.
    EXPECT_THROW(writePng(tempFile("short"), Picture{2, 2, {0}}), std::runtime_error);
}

}  // namespace
}  // namespace pc
