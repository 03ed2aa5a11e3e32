#include "pc/png_writer.h"

#include <png.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/whole_file.h"

namespace pc {

void writePng(const std::filesystem::path& path, const Picture& picture) {
    auto fail = [&](const std::string& reason) {
        throw std::runtime_error("picture file " + path.string() + ": " + reason);
    };
    if (picture.width <= 0 || picture.height <= 0) fail("the picture is empty");
    if (picture.dots.size() != static_cast<std::size_t>(picture.width) * picture.height) {
        fail("the picture's dots do not match its size");
    }

    std::vector<std::uint8_t> rgb;
    rgb.reserve(picture.dots.size() * 3);
    for (std::uint32_t dot : picture.dots) {
        rgb.push_back(static_cast<std::uint8_t>(dot >> 16));
        rgb.push_back(static_cast<std::uint8_t>(dot >> 8));
        rgb.push_back(static_cast<std::uint8_t>(dot));
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    // Encoded in memory and written through a file of our own: libpng's own file writer removes
    // the path when a write fails, whatever the path was (a device, a symlink).
    png_alloc_size_t size = 0;
    bool encoded = png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr) != 0;
    std::vector<std::uint8_t> png(encoded ? size : 0);
    if (encoded)
        encoded = png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr);
    const std::string message = image.message;
    png_image_free(&image);
    if (!encoded) fail(message);
    png.resize(size);
    writeWholeFile(path, png, "picture file");
}

}  // namespace pc
