#include "host/window/video_presenter.h"

#include <SDL_events.h>
#include <SDL_hints.h>
#include <SDL_keyboard.h>
#include <SDL_mouse.h>

#include <string_view>

#include "host/window/graphics_driver_pin.h"

namespace host {

namespace {

constexpr ScreenSize kFramedPicture{640 + 2 * pc::kBorderDots, 200 + 2 * pc::kBorderLines};
constexpr int kLargestScale = 16;

std::string sdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

// The largest whole scale whose window fits the screen's usable area, and at least 1.
int scaleThatFits() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    int scale = 1;
    while (scale < kLargestScale) {
        const ScreenSize next = windowSizeForScale(scale + 1, kFramedPicture);
        if (next.width > usable.w || next.height > usable.h) break;
        ++scale;
    }
    return scale;
}

// Whether the renderer draws with an OpenGL that rasterises on the CPU (Mesa's llvmpipe,
// softpipe or swrast, as on a virtual display or a machine without a GPU driver).
bool drawsWithCpuOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (std::string_view(info.name).substr(0, 6) != "opengl") return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string_view gl(reinterpret_cast<const char*>(name));
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(software) != std::string_view::npos) return true;
    return false;
}

}  // namespace

VideoPresenter::~VideoPresenter() {
    close();
}

std::optional<std::string> VideoPresenter::open(const WindowSettings& settings) {
    integerScale_ = settings.integerScale;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    const ScreenSize size =
        windowSizeForScale(settings.scale.value_or(scaleThatFits()), kFramedPicture);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    auto createWindow = [&] {
        window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.width, size.height, flags);
        return window_ != nullptr;
    };
    if (!createWindow()) return sdlError("cannot open a window");
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    keepGraphicsDriverLoaded();
    // An OpenGL without a GPU costs several times what SDL's own drawing into the X server's
    // memory does; the player's choice of SDL_RENDER_DRIVER stands, though.
    if (renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && drawsWithCpuOpenGl(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        SDL_DestroyWindow(window_);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!createWindow()) return sdlError("cannot open a window");
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return sdlError("cannot draw in the window");
    SDL_ShowWindow(window_);
    if (settings.fullscreen) SDL_ShowCursor(SDL_DISABLE);
    // Keys are read by position; no text input is wanted (it would start an input method).
    SDL_StopTextInput();
    redraw();
    return std::nullopt;
}

bool VideoPresenter::makeTexture(ScreenSize size) {
    if (texture_ && textureSize_ == size) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    // RGB888 is 0x00RRGGBB in a 32-bit word, the picture's own form.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 size.width, size.height);
    textureSize_ = texture_ ? size : ScreenSize{};
    return texture_ != nullptr;
}

void VideoPresenter::show(const pc::Picture& picture) {
    if (!renderer_ || picture.width <= 0 || picture.height <= 0) return;
    const bool sameSize = texture_ && textureSize_ == ScreenSize{picture.width, picture.height};
    if (sameSize && picture.dots == shownDots_) return;  // the window still shows it
    if (!makeTexture({picture.width, picture.height})) return;
    shownDots_ = picture.dots;
    SDL_UpdateTexture(texture_, nullptr, picture.dots.data(),
                      picture.width * static_cast<int>(sizeof(picture.dots[0])));
    redraw();
}

void VideoPresenter::redraw() {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    ScreenSize output;
    if (texture_ && SDL_GetRendererOutputSize(renderer_, &output.width, &output.height) == 0) {
        const ScreenRect place = pictureRect(output, textureSize_, integerScale_);
        const SDL_Rect destination{place.x, place.y, place.width, place.height};
        SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
    }
    SDL_RenderPresent(renderer_);
}

void VideoPresenter::toggleFullscreen() {
    if (!window_) return;
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(fullscreen ? SDL_ENABLE : SDL_DISABLE);
    redraw();
}

void VideoPresenter::close() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    textureSize_ = {};
    shownDots_.clear();
}

}  // namespace host
