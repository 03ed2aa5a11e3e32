#pragma once

#include <SDL_render.h>
#include <SDL_video.h>

#include <optional>
#include <string>
#include <vector>

#include "host/picture_layout.h"
#include "pc/renderer.h"

namespace host {

struct WindowSettings {
    std::optional<int> scale;  // nullopt: the largest that fits the screen
    bool fullscreen = false;
    bool integerScale = false;
};

// The window and what it shows: the PC's picture at 4:3, sharp and centred, on black. Presenting
// never waits for the display's refresh, so it costs the virtual clock nothing; a picture the
// window already shows is not presented again.
class VideoPresenter {
  public:
    static constexpr const char* kTitle = "Vortane v2";

    VideoPresenter() = default;
    ~VideoPresenter();
    VideoPresenter(const VideoPresenter&) = delete;
    VideoPresenter& operator=(const VideoPresenter&) = delete;

    // SDL's video must be initialised.
    std::optional<std::string> open(const WindowSettings& settings);
    void show(const pc::Picture& picture);
    // Presents the last picture again (after the window was uncovered or resized).
    void redraw();
    void toggleFullscreen();
    void close();

  private:
    bool makeTexture(ScreenSize size);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    ScreenSize textureSize_;
    std::vector<std::uint32_t> shownDots_;
    bool integerScale_ = false;
};

}  // namespace host
