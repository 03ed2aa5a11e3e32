#include "host/window/window_icon.h"

#include <SDL_surface.h>
#include <png.h>

#include <cstddef>
#include <vector>

namespace host {

// The PNG bytes of the build's 64 × 64 ship icon (a generated source).
extern const unsigned char kShipIconPng[];
extern const std::size_t kShipIconPngSize;

void setShipIcon(SDL_Window* window) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, kShipIconPng, kShipIconPngSize)) return;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> dots(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, dots.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!read) return;
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    // SDL copies the picture into the window's icon; the surface only lends it the dots.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(dots.data(), width, height, 32,
                                                           4 * width, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace host
