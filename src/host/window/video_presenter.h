#pragma once

#include <SDL_render.h>
#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/desktop/window_state_file.h"
#include "host/native/run_stats.h"
#include "host/present/host_overlay.h"
#include "host/present/picture_layout.h"
#include "host/present/picture_look.h"
#include "host/present/window_fit.h"
#include "host/window/x11_shared_frame.h"
#include "pc/cga.h"
#include "pc/renderer.h"

namespace host {

struct WindowSettings {
    std::optional<int> scale;  // nullopt: the largest that fits the screen
    bool fullscreen = false;
    bool integerScale = false;
    PictureLook look = PictureLook::Plain;
    // Where the window was when it last closed: it opens there, as large and filling the screen
    // or not as it was, rather than at `scale` and `fullscreen`.
    std::optional<WindowPlace> remembered;
};

// The window and what it shows: the PC's picture in its border at 4:3, sharp and centred, on
// black. A frame costs what changed in it: the rows whose characters, attributes, blink or cursor
// changed are drawn again, the lines of them that look different are sent to the display, and a
// frame that changed nothing is not presented at all. Presenting never waits for the display's
// refresh, so it costs the virtual clock nothing.
//
// Without a GPU (no render node) or when SDL_RENDER_DRIVER is "software", the window draws into
// its own surface in the display server's memory and sends only the changed rows, on X without
// waiting for the server to take them (x11_shared_frame.h); OpenGL is never loaded. Otherwise
// SDL's renderer (the one SDL_RENDER_DRIVER names, if any) shows a texture of the picture, of
// which only the changed rows are uploaded.
//
// With scanlines (picture_look.h) the last window row of each picture line of two rows or more
// is drawn darker: on the surface as it is drawn, with the renderer as black half laid over it.
//
// Over the picture, in the window alone, the host's overlay (host_overlay.h): the picture itself,
// which screenshots and dumps are made of, never holds it. On the surface it is laid over the
// rows it covers as they are drawn, and its rows are drawn again from the picture when it
// changes; with the renderer its parts are textures of their own, drawn over the picture's.
class VideoPresenter {
  public:
    static constexpr const char* kTitle = "Vortane v2";

    VideoPresenter() = default;
    ~VideoPresenter();
    VideoPresenter(const VideoPresenter&) = delete;
    VideoPresenter& operator=(const VideoPresenter&) = delete;

    // SDL's video must be initialised. The window is the scale's size with its frame, or the
    // largest that fits the screen's usable area with it.
    std::optional<std::string> open(const WindowSettings& settings);
    // When the scale asked for did not fit: a line that says so, and what the window took.
    const std::optional<std::string>& scaleRefusal() const { return scaleRefusal_; }
    // Where the window is now (while it fills the screen, where it goes back to); nothing when it
    // is closed.
    std::optional<WindowPlace> place() const;
    // Shows the picture of `state` at `now` (its blink and cursor phases); what that cost.
    FrameCost show(const pc::VideoState& state, pc::Ticks now);
    // Draws and presents the whole window again (after it was uncovered or resized).
    void redraw();
    // What the host shows over the picture from the next frame shown on. Costs a comparison when
    // it is the overlay already shown; when it is not, the next show() presents the change even
    // if the picture is as it was: the rows of the overlay's parts that look different, those it
    // leaves showing the picture again. A position that moved by less than a dot of the bar, and
    // the same time text, draws nothing.
    void setOverlay(const HostOverlay& overlay);
    // Presents an overlay set since the last frame at once, over the picture last shown: for a
    // window that shows no frames meanwhile (its game paused).
    void presentOverlay();
    // The overlay as the window shows it, its boxes in the window's pixels (where the bar is,
    // for a click on it).
    const OverlayLook& shownOverlay() const { return overlayLook_; }
    void toggleFullscreen();
    void close();
    // Returns once the display has taken what was sent (at once unless it is still being sent):
    // for a window about to sleep, rather than one about to draw.
    void awaitSent();

    SDL_Window* window() const { return window_; }

  private:
    // Where the framed picture and the picture inside its border go in the window.
    struct Placement {
        ScreenSize output;
        ScreenRect framed;
        ScreenRect inner;
    };

    void prepareFirstFrame();
    std::vector<pc::LineSpan> redrawnLines(const pc::VideoState& state, pc::Ticks now);
    bool openSurface();
    // The surface drawn on and sent to the window: the shared frame's on X, else SDL's own.
    SDL_Surface* canvas();
    void sendCanvas(const std::vector<SDL_Rect>& rects);
    bool openRenderer();
    bool makeTexture();
    Placement placement(ScreenSize output) const;
    ScreenRect currentArea() const;
    bool fillsTheScreen() const;
    // Whether the presented overlay's look is not yet the one set (which it leaves as presented
    // when it comes out the same).
    bool overlayToPresent();
    // Brings the overlay's look and parts up to date for `place`: where the window shows them
    // differently (the parts it had, and those it has), nothing when it looks as it did.
    std::vector<ScreenRect> refreshOverlay(const Placement& place);
    void makeOverlayTextures();
    void dropOverlayTextures();
    // The picture lines that the surface's rows [top, bottom) show.
    pc::LineSpan linesOnRows(int top, int bottom) const;
    // Whether anything was sent.
    bool presentOnSurface(std::vector<pc::LineSpan> lines, bool borderChanged);
    void redrawSurface();
    void presentWithRenderer(const std::vector<pc::LineSpan>& lines);
    void uploadAndPresent(const std::vector<pc::LineSpan>& lines);
    void drawDarkRows(const Placement& place);
    void drawLinesOnSurface(SDL_Surface* surface, const Placement& place, pc::LineSpan lines);
    // The dots of surface row `y` inside the picture, `shown`, with the overlay's parts on that
    // row laid over them: `shown` itself where there are none.
    const std::uint32_t* withOverlay(const std::uint32_t* shown, int y, const ScreenRect& inner);
    // Sends what was drawn to the display, adding the time that took to presentSpent_us_.
    template <typename Send>
    void sendTimed(Send send);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // none when drawing on the window's surface
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<X11SharedFrame> sharedFrame_;  // none on SDL's own surface
    ScreenSize textureSize_;
    bool integerScale_ = false;
    std::optional<std::string> scaleRefusal_;
    ScreenRect windowed_;  // the window's place when it does not fill the screen
    PictureLook look_ = PictureLook::Plain;

    // The picture the window shows, inside its border, and what it was made of.
    bool showing_ = false;
    pc::VideoState shown_;
    pc::Ticks shownAt_ = 0;
    pc::PictureSize size_;
    std::uint32_t border_ = 0;
    std::vector<std::uint32_t> dots_;
    std::vector<std::uint32_t> spanDots_;  // rows drawn anew, before they are compared

    // The surface last drawn on whole, where the picture went on it, and for each of its columns
    // inside the border the picture's column it shows.
    SDL_Surface* drawnSurface_ = nullptr;
    Placement drawnPlace_;
    std::vector<int> sourceColumn_;
    bool columnsAsTheyAre_ = false;  // each column shows the picture's own: no gathering
    std::vector<std::uint32_t> rowDots_;
    std::vector<std::uint32_t> darkDots_;  // a dark row of the look, before the overlay
    std::vector<SDL_Rect> darkRects_;
    std::vector<SDL_Rect> sentRects_;

    // The overlay set, and whether it may look otherwise than the one presented.
    HostOverlay overlay_;
    bool overlayChanged_ = false;
    // The overlay presented: its look where it was laid out, its parts drawn and, with the
    // renderer, their textures.
    OverlayLook overlayLook_;
    Placement overlayPlace_;
    std::vector<OverlayPart> overlayParts_;
    std::vector<SDL_Texture*> overlayTextures_;
    std::vector<std::uint32_t> overlaidDots_;  // a surface row with the overlay over it

    std::int64_t presentSpent_us_ = 0;
};

}  // namespace host
