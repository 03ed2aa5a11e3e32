/*
 * Encodes pictures as PNG in memory with libpng's simplified API and then writes the bytes out in
 * one go. writePng unpacks the picture's dots to RGB bytes and hands them to writePngDots, which
 * checks the size, encodes and calls writeWholeFile. Because encoding comes first, a picture that
 * cannot be encoded leaves the path untouched.
 */
#include "host/media_files/png_writer.h"

#include <png.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/files/whole_file.h"

namespace host {

void writePng(const std::filesystem::path& path, const pc::Picture& picture) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(picture.dots.size() * 3);
    // A dot holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; higher bits are
    // dropped. 0x123456 becomes the bytes 12 34 56.
    for (std::uint32_t dot : picture.dots) {
        rgb.push_back(static_cast<std::uint8_t>(dot >> 16));
        rgb.push_back(static_cast<std::uint8_t>(dot >> 8));
        rgb.push_back(static_cast<std::uint8_t>(dot));
    }

    writePngDots(path, picture.width, picture.height, PngDots::Rgb, rgb, "picture file");
}

void writePngDots(const std::filesystem::path& path, int width, int height, PngDots layout,
                  std::span<const std::uint8_t> dots, std::string_view what) {
    auto fail = [&](const std::string& reason) {
        throw std::runtime_error(std::string(what) + " " + path.string() + ": " + reason);
    };
    const std::size_t channels = layout == PngDots::Rgb ? 3 : 4;
    if (width <= 0 || height <= 0) fail("the picture is empty");
    // libpng gets only a pointer, so this check keeps it from reading past the span: 320 × 200 RGB
    // dots need exactly 192000 bytes. Multiplying as size_t avoids overflow of int.
    if (dots.size() !=
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels)
        fail("the picture's dots do not match its size");

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = layout == PngDots::Rgb ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // Encoded in memory and written through a file of our own: libpng's own file writer removes
    // the path when a write fails, whatever the path was (a device, a symlink).
    png_alloc_size_t size = 0;
    // This call only finds the encoded size, which the buffer needs before the real write. The row
    // stride of 0 means rows follow each other without padding.
    bool encoded = png_image_write_get_memory_size(image, size, 0, dots.data(), 0, nullptr) != 0;
    std::vector<std::uint8_t> png(encoded ? size : 0);
    if (encoded)
        encoded = png_image_write_to_memory(&image, png.data(), &size, 0, dots.data(), 0, nullptr);
    const std::string message = image.message;
    // The image is released before fail, which throws and would skip it.
    png_image_free(&image);
    if (!encoded) fail(message);
    png.resize(size);
    writeWholeFile(path, png, what);
}

}  // namespace host
