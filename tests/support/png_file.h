#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "host/media_files/png_writer.h"
#include "pc/renderer.h"

// The picture a PNG file holds, each dot 0xRRGGBB, or 0xAARRGGBB when read as Rgba; an empty
// picture when the file cannot be read.
inline pc::Picture readPngFile(const std::filesystem::path& path,
                               host::PngDots layout = host::PngDots::Rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    pc::Picture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    const bool alpha = layout == host::PngDots::Rgba;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    const std::size_t channels = alpha ? 4 : 3;
    for (std::size_t i = 0; i + channels <= bytes.size(); i += channels) {
        const std::uint32_t rgb =
            std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        picture.dots.push_back(alpha ? std::uint32_t{bytes[i + 3]} << 24 | rgb : rgb);
    }
    return picture;
}
