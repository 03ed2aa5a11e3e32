#include "host/window/video_presenter.h"

#include <SDL_events.h>
#include <SDL_hints.h>
#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_surface.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "host/native/monotonic_clock.h"
#include "host/window/graphics_driver_pin.h"
#include "host/window/window_icon.h"

namespace host {

namespace {

constexpr int kLargestScale = 16;

std::string sdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

ScreenSize framedSize(pc::PictureSize inner) {
    return {inner.width + 2 * pc::kBorderDots, inner.height + 2 * pc::kBorderLines};
}

// The framed picture of the game's screens (640 × 200 inside the border), for the window's size.
constexpr ScreenSize kFramedPicture{640 + 2 * pc::kBorderDots, 200 + 2 * pc::kBorderLines};

// The first screen's area less its panels; nothing when SDL cannot tell.
std::optional<ScreenRect> usableBounds(int display = 0) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return std::nullopt;
    return ScreenRect{usable.x, usable.y, usable.w, usable.h};
}

ScreenSize usableSize() {
    const std::optional<ScreenRect> usable = usableBounds();
    // Without a size of the screen, a window at its own size.
    if (!usable) return windowSizeForScale(1, kFramedPicture);
    return {usable->width, usable->height};
}

ScreenSize smallestWindow() {
    const ScreenSize own = windowSizeForScale(1, kFramedPicture);
    const ScreenSize usable = usableSize();
    return {std::min(own.width, usable.width), std::min(own.height, usable.height)};
}

// Whether enough of `area` is on some screen's usable area to be seen and taken hold of.
bool onAScreen(const ScreenRect& area) {
    constexpr int kEnoughToHold = 64;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        const std::optional<ScreenRect> usable = usableBounds(display);
        if (!usable) continue;
        const int across =
            std::min(area.x + area.width, usable->x + usable->width) - std::max(area.x, usable->x);
        const int down = std::min(area.y + area.height, usable->y + usable->height) -
                         std::max(area.y, usable->y);
        if (across >= kEnoughToHold && down >= kEnoughToHold) return true;
    }
    return false;
}

constexpr int kCentred = SDL_WINDOWPOS_CENTERED;

ScreenRect centred(ScreenSize size) {
    return {kCentred, kCentred, size.width, size.height};
}

// Where a window of `area`'s size centred on the first screen is.
ScreenRect centredOnScreen(ScreenRect area) {
    const ScreenRect usable = usableBounds().value_or(ScreenRect{});
    return {usable.x + (usable.width - area.width) / 2,
            usable.y + (usable.height - area.height) / 2, area.width, area.height};
}

// The place remembered, within the screen's size; centred when too little of it is on a screen.
ScreenRect rememberedArea(const WindowPlace& place) {
    const ScreenSize usable = usableSize();
    const ScreenSize least = smallestWindow();
    ScreenRect area = place.area;
    area.width = std::clamp(area.width, least.width, std::max(usable.width, least.width));
    area.height = std::clamp(area.height, least.height, std::max(usable.height, least.height));
    return onAScreen(area) ? area : centred({area.width, area.height});
}

WindowFrame frameOf(SDL_Window* window) {
    // The window manager put the frame around the window before it was shown; SDL learns of it
    // from the events that said so.
    SDL_PumpEvents();
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
        return {};
    return frame;
}

// Whether the machine has a GPU that draws for its programs (a DRM render node). Without one an
// OpenGL renderer would be Mesa's, rasterising on the CPU at several times the cost of drawing
// the few changed rows into the window's own memory.
bool hasRenderNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

bool wantsSurface() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver) return SDL_strcasecmp(driver, "software") == 0;
    return !hasRenderNode();
}

SDL_Rect toSdl(const ScreenRect& r) {
    return {r.x, r.y, r.width, r.height};
}

Uint32 surfaceColour(const SDL_Surface* surface, std::uint32_t rgb) {
    return SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                      static_cast<Uint8>(rgb));
}

// `spans` in order, those that overlap or touch joined into one.
std::vector<pc::LineSpan> joined(std::vector<pc::LineSpan> spans) {
    std::sort(spans.begin(), spans.end(),
              [](pc::LineSpan a, pc::LineSpan b) { return a.first < b.first; });
    std::vector<pc::LineSpan> out;
    for (const pc::LineSpan span : spans) {
        if (span.end <= span.first) continue;
        if (!out.empty() && span.first <= out.back().end)
            out.back().end = std::max(out.back().end, span.end);
        else
            out.push_back(span);
    }
    return out;
}

// Whether the surface holds 0x00RRGGBB words, the picture's own form.
bool holdsPictureDots(const SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0x00FF00 &&
           f->Bmask == 0x0000FF;
}

}  // namespace

VideoPresenter::~VideoPresenter() {
    close();
}

std::optional<std::string> VideoPresenter::open(const WindowSettings& settings) {
    integerScale_ = settings.integerScale;
    look_ = settings.look;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    const bool surface = wantsSurface();
    // The window's surface is the display server's own memory, not an OpenGL texture.
    if (surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A scale asked for is kept to what the screen can show.
    WindowFit fit = fitWindow(settings.scale, kFramedPicture, usableSize(), {}, kLargestScale);
    const bool remembered = settings.remembered.has_value();
    const ScreenRect area = remembered ? rememberedArea(*settings.remembered) : centred(fit.size);
    const bool fullscreen = remembered ? settings.remembered->fullscreen : settings.fullscreen;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(kTitle, area.x, area.y, area.width, area.height, flags);
    if (!window_) return sdlError("cannot open a window");
    setShipIcon(window_);
    // No smaller than the picture at its own size (or the screen, if that is smaller still).
    const ScreenSize least = smallestWindow();
    SDL_SetWindowMinimumSize(window_, least.width, least.height);
    const bool drawing =
        surface ? openSurface() || openRenderer() : openRenderer() || openSurface();
    if (!drawing) return sdlError("cannot draw in the window");
    SDL_ShowWindow(window_);
    if (!fullscreen) {
        // Shown, the window has the frame the window manager put around it.
        const WindowFrame frame = frameOf(window_);
        if (remembered) {
            // The window manager may have put the frame where the window's inside was asked
            // for; SDL places the inside itself once it knows the frame.
            if (area.x != kCentred) SDL_SetWindowPosition(window_, area.x, area.y);
        } else {
            // A window of the scale's size that does not fit with its frame takes a smaller
            // scale.
            const WindowFit framed =
                fitWindow(settings.scale, kFramedPicture, usableSize(), frame, kLargestScale);
            if (framed.size != fit.size) {
                SDL_SetWindowSize(window_, framed.size.width, framed.size.height);
                SDL_SetWindowPosition(window_, kCentred, kCentred);
            }
            fit = framed;
        }
    }
    scaleRefusal_ = fit.refusal;
    if (fullscreen) SDL_ShowCursor(SDL_DISABLE);
    // Where leaving full screen goes back to (SDL's own place for it, were it not told any).
    windowed_ = !fullscreen ? currentArea() : area.x == kCentred ? centredOnScreen(area) : area;
    // Keys are read by position; no text input is wanted (it would start an input method).
    SDL_StopTextInput();
    prepareFirstFrame();
    redraw();
    return std::nullopt;
}

// A frame that shows a picture of a new size is drawn whole, with its memory mapped, its drawing
// code loaded, its scaling worked out and its texture made as it is drawn. That happens now
// instead, before the first frame, on the adapter's power-on picture: all black, as the window is
// when it opens, so that it is shown as the window's first picture and the first frame is drawn
// where it differs from it, as any other. (Were it not black, it would not be shown.)
void VideoPresenter::prepareFirstFrame() {
    const pc::VideoState powerOn = pc::Cga().state();
    const pc::PictureSize size = pc::pictureSize(powerOn);
    // The framed picture of the game's screens is larger than any picture inside it.
    const std::size_t largest =
        static_cast<std::size_t>(kFramedPicture.width) * kFramedPicture.height;
    spanDots_.assign(largest, 0);
    dots_.reserve(largest);
    dots_.assign(static_cast<std::size_t>(size.width) * size.height, 0);
    pc::renderLines(powerOn, 0, {0, size.height}, dots_.data(), size.width);
    pc::changedLines(powerOn, 0, powerOn, 0);
    const std::uint32_t black = pc::kCgaPalette[0];
    if (pc::borderColour(powerOn) != black ||
        !std::all_of(dots_.begin(), dots_.end(), [&](std::uint32_t dot) { return dot == black; }))
        return;
    showing_ = true;
    shown_ = powerOn;
    shownAt_ = 0;
    size_ = size;
    border_ = black;
}

bool VideoPresenter::openSurface() {
    sharedFrame_ = X11SharedFrame::of(window_);
    return sharedFrame_ || SDL_GetWindowSurface(window_) != nullptr;
}

SDL_Surface* VideoPresenter::canvas() {
    if (!window_) return nullptr;
    return sharedFrame_ ? sharedFrame_->surface() : SDL_GetWindowSurface(window_);
}

void VideoPresenter::awaitSent() {
    if (sharedFrame_) sharedFrame_->awaitTaken();
}

void VideoPresenter::sendCanvas(const std::vector<SDL_Rect>& rects) {
    sendTimed([&] {
        if (sharedFrame_)
            sharedFrame_->send(rects);
        else
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    });
}

bool VideoPresenter::openRenderer() {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    keepGraphicsDriverLoaded();
    return renderer_ != nullptr;
}

bool VideoPresenter::makeTexture() {
    const ScreenSize size{size_.width, size_.height};
    if (texture_ && textureSize_ == size) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    // RGB888 is 0x00RRGGBB in a 32-bit word, the picture's own form.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 size.width, size.height);
    textureSize_ = texture_ ? size : ScreenSize{};
    return texture_ != nullptr;
}

FrameCost VideoPresenter::show(const pc::VideoState& state, pc::Ticks now) {
    FrameCost cost;
    if (!window_) return cost;
    const std::int64_t start_us = monotonicNow_us();
    presentSpent_us_ = 0;
    const pc::PictureSize size = pc::pictureSize(state);
    const std::uint32_t border = pc::borderColour(state);
    const bool whole = !showing_ || size != size_;
    const bool borderChanged = !whole && border != border_;
    std::vector<pc::LineSpan> lines;
    if (whole) {
        dots_.resize(static_cast<std::size_t>(size.width) * size.height);
        lines.push_back({0, size.height});
        pc::renderLines(state, now, lines.front(), dots_.data(), size.width);
    } else {
        lines = redrawnLines(state, now);
    }
    // The window shows the picture of `state` now, whether anything in it changed or not.
    showing_ = true;
    shown_ = state;
    shownAt_ = now;
    size_ = size;
    border_ = border;
    const bool overlayChanged = overlayChanged_ && !whole && overlayToPresent();
    if (lines.empty() && !borderChanged && !overlayChanged) {
        cost.build_us = monotonicNow_us() - start_us;
        return cost;
    }
    cost.presented = true;
    if (whole)
        redraw();
    else if (renderer_)
        presentWithRenderer(lines);
    else
        cost.presented = presentOnSurface(std::move(lines), borderChanged);
    cost.present_us = presentSpent_us_;
    cost.build_us = monotonicNow_us() - start_us - presentSpent_us_;
    return cost;
}

// The lines whose dots differ from those the window shows: of the rows that the adapter's state
// says changed, the lines that come out otherwise (a screen cleared anew, a shape drawn twice
// over, looks the same), drawn into the picture.
std::vector<pc::LineSpan> VideoPresenter::redrawnLines(const pc::VideoState& state, pc::Ticks now) {
    std::vector<pc::LineSpan> redrawn;
    const auto width = static_cast<std::ptrdiff_t>(size_.width);
    for (const pc::LineSpan span : pc::changedLines(shown_, shownAt_, state, now)) {
        spanDots_.resize(static_cast<std::size_t>((span.end - span.first) * width));
        pc::renderLines(state, now, span, spanDots_.data(), width);
        for (int line = span.first; line < span.end; ++line) {
            const std::uint32_t* fresh = spanDots_.data() + (line - span.first) * width;
            std::uint32_t* shown = dots_.data() + line * width;
            if (std::equal(fresh, fresh + width, shown)) continue;
            std::copy(fresh, fresh + width, shown);
            if (!redrawn.empty() && redrawn.back().end == line)
                ++redrawn.back().end;
            else
                redrawn.push_back({line, line + 1});
        }
    }
    return redrawn;
}

void VideoPresenter::setOverlay(const HostOverlay& overlay) {
    if (overlay == overlay_) return;
    overlay_ = overlay;
    overlayChanged_ = true;
}

void VideoPresenter::presentOverlay() {
    if (!window_ || !showing_ || !overlayChanged_ || !overlayToPresent()) return;
    if (renderer_)
        presentWithRenderer({});
    else
        presentOnSurface({}, false);
}

bool VideoPresenter::overlayToPresent() {
    const OverlayLook look =
        layOutOverlay(overlay_, overlayPlace_.inner, overlayScale(overlayPlace_.output.height));
    if (look == overlayLook_) overlayChanged_ = false;
    return overlayChanged_;
}

std::vector<ScreenRect> VideoPresenter::refreshOverlay(const Placement& place) {
    std::vector<ScreenRect> changed;
    if (!overlayChanged_ && place.inner == overlayPlace_.inner &&
        place.output == overlayPlace_.output)
        return changed;
    overlayChanged_ = false;
    overlayPlace_ = place;
    OverlayLook look = layOutOverlay(overlay_, place.inner, overlayScale(place.output.height));
    if (look == overlayLook_) return changed;
    for (const OverlayPart& part : overlayParts_) changed.push_back(part.at);
    overlayLook_ = std::move(look);
    overlayParts_ = drawOverlay(overlayLook_);
    for (const OverlayPart& part : overlayParts_) changed.push_back(part.at);
    return changed;
}

void VideoPresenter::makeOverlayTextures() {
    dropOverlayTextures();
    for (const OverlayPart& part : overlayParts_) {
        // ARGB8888 is 0xAARRGGBB in a 32-bit word, the overlay's own form.
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              part.bitmap.width, part.bitmap.height);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_UpdateTexture(texture, nullptr, part.bitmap.dots.data(),
                              part.bitmap.width * static_cast<int>(sizeof(std::uint32_t)));
        }
        overlayTextures_.push_back(texture);
    }
}

void VideoPresenter::dropOverlayTextures() {
    for (SDL_Texture* texture : overlayTextures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    overlayTextures_.clear();
}

pc::LineSpan VideoPresenter::linesOnRows(int top, int bottom) const {
    const ScreenRect& f = drawnPlace_.framed;
    if (f.height <= 0 || size_.height <= 0 || bottom <= top) return {};
    const int framedHeight = framedSize(size_).height;
    // Row r shows the framed picture's line r × framedHeight / f.height, the inverse of
    // firstShowing.
    auto lineOn = [&](int row) {
        const int inFrame = std::clamp(row - f.y, 0, f.height - 1);
        return std::clamp(inFrame * framedHeight / f.height - pc::kBorderLines, 0,
                          size_.height - 1);
    };
    return {lineOn(top), lineOn(bottom - 1) + 1};
}

template <typename Send>
void VideoPresenter::sendTimed(Send send) {
    const std::int64_t start_us = monotonicNow_us();
    send();
    presentSpent_us_ += monotonicNow_us() - start_us;
}

VideoPresenter::Placement VideoPresenter::placement(ScreenSize output) const {
    const ScreenSize framed = framedSize(size_);
    Placement place{output, pictureRect(output, framed, integerScale_), {}};
    const ScreenRect& f = place.framed;
    if (framed.width <= 0 || framed.height <= 0) return place;
    const int left = firstShowing(pc::kBorderDots, framed.width, f.width);
    const int top = firstShowing(pc::kBorderLines, framed.height, f.height);
    place.inner = {f.x + left, f.y + top,
                   firstShowing(pc::kBorderDots + size_.width, framed.width, f.width) - left,
                   firstShowing(pc::kBorderLines + size_.height, framed.height, f.height) - top};
    return place;
}

void VideoPresenter::redraw() {
    if (renderer_)
        presentWithRenderer({{0, size_.height}});
    else
        redrawSurface();
}

void VideoPresenter::redrawSurface() {
    SDL_Surface* surface = canvas();
    if (!surface) return;
    drawnSurface_ = surface;
    drawnPlace_ = placement({surface->w, surface->h});
    SDL_FillRect(surface, nullptr, surfaceColour(surface, pc::kCgaPalette[0]));
    if (showing_) {
        refreshOverlay(drawnPlace_);
        const SDL_Rect framed = toSdl(drawnPlace_.framed);
        SDL_FillRect(surface, &framed, surfaceColour(surface, border_));
        const ScreenSize framedPicture = framedSize(size_);
        const ScreenRect& inner = drawnPlace_.inner;
        sourceColumn_.resize(static_cast<std::size_t>(std::max(inner.width, 0)));
        for (int x = 0; x < inner.width; ++x) {
            const int column = (inner.x - drawnPlace_.framed.x + x) * framedPicture.width /
                               std::max(drawnPlace_.framed.width, 1);
            sourceColumn_[static_cast<std::size_t>(x)] =
                std::clamp(column - pc::kBorderDots, 0, size_.width - 1);
        }
        columnsAsTheyAre_ = inner.width == size_.width;
        for (int x = 0; x < inner.width && columnsAsTheyAre_; ++x)
            columnsAsTheyAre_ = sourceColumn_[static_cast<std::size_t>(x)] == x;
        drawLinesOnSurface(surface, drawnPlace_, {0, size_.height});
    }
    sentRects_.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
    sendCanvas(sentRects_);
}

bool VideoPresenter::presentOnSurface(std::vector<pc::LineSpan> lines, bool borderChanged) {
    SDL_Surface* surface = canvas();
    if (!surface) return false;
    // A new surface (the window was resized) is drawn whole; the shared frame's two pictures
    // come by turns, each drawing anew the lines sent from it.
    const bool anotherSurface = !sharedFrame_ && surface != drawnSurface_;
    if (anotherSurface || ScreenSize{surface->w, surface->h} != drawnPlace_.output) {
        redrawSurface();
        return true;
    }
    // The rows the overlay changed on are drawn again from the picture, the overlay over them.
    if (overlayChanged_) {
        const std::vector<ScreenRect> changed = refreshOverlay(drawnPlace_);
        for (const ScreenRect& r : changed) lines.push_back(linesOnRows(r.y, r.y + r.height));
        if (!changed.empty()) lines = joined(std::move(lines));
    }
    std::vector<SDL_Rect>& rects = sentRects_;
    rects.clear();
    const ScreenSize framedPicture = framedSize(size_);
    const ScreenRect& f = drawnPlace_.framed;
    for (const pc::LineSpan span : lines) {
        drawLinesOnSurface(surface, drawnPlace_, span);
        const int top =
            f.y + firstShowing(pc::kBorderLines + span.first, framedPicture.height, f.height);
        const int bottom =
            f.y + firstShowing(pc::kBorderLines + span.end, framedPicture.height, f.height);
        if (bottom > top)
            rects.push_back({drawnPlace_.inner.x, top, drawnPlace_.inner.width, bottom - top});
    }
    if (borderChanged) {
        // The border is the framed area around the picture: above, below, left and right of it.
        const ScreenRect& in = drawnPlace_.inner;
        const int innerBottom = in.y + in.height;
        const int innerRight = in.x + in.width;
        const Uint32 colour = surfaceColour(surface, border_);
        for (const SDL_Rect side :
             {SDL_Rect{f.x, f.y, f.width, in.y - f.y},
              SDL_Rect{f.x, innerBottom, f.width, f.y + f.height - innerBottom},
              SDL_Rect{f.x, in.y, in.x - f.x, in.height},
              SDL_Rect{innerRight, in.y, f.x + f.width - innerRight, in.height}}) {
            if (side.w <= 0 || side.h <= 0) continue;
            SDL_FillRect(surface, &side, colour);
            rects.push_back(side);
        }
    }
    if (rects.empty()) return false;
    sendCanvas(rects);
    return true;
}

// Scales picture lines `lines` onto the surface, nearest dot, inside the border.
void VideoPresenter::drawLinesOnSurface(SDL_Surface* surface, const Placement& place,
                                        pc::LineSpan lines) {
    const ScreenRect& f = place.framed;
    const ScreenRect& inner = place.inner;
    if (inner.width <= 0 || size_.width <= 0) return;
    const int framedHeight = framedSize(size_).height;
    const bool direct = holdsPictureDots(surface);
    rowDots_.resize(static_cast<std::size_t>(inner.width));
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int line = lines.first; line < lines.end; ++line) {
        const int top = f.y + firstShowing(pc::kBorderLines + line, framedHeight, f.height);
        const int bottom = f.y + firstShowing(pc::kBorderLines + line + 1, framedHeight, f.height);
        if (bottom <= top) continue;
        const std::uint32_t* source =
            dots_.data() + static_cast<std::ptrdiff_t>(line) * size_.width;
        const std::uint32_t* shown = source;
        if (!columnsAsTheyAre_) {
            for (std::size_t x = 0; x < rowDots_.size(); ++x)
                rowDots_[x] = source[sourceColumn_[x]];
            shown = rowDots_.data();
        }
        const int dark = darkRowOfLine(top, bottom, look_);
        for (int y = std::max(top, 0); y < std::min(bottom, surface->h); ++y) {
            std::uint8_t* row =
                pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch +
                static_cast<std::ptrdiff_t>(inner.x) * surface->format->BytesPerPixel;
            const std::uint32_t* looked = shown;
            if (y == dark) {
                darkDots_.resize(rowDots_.size());
                darkenDots(shown, rowDots_.size(), darkDots_.data());
                looked = darkDots_.data();
            }
            // The overlay is laid over the look: its text is never darkened.
            const std::uint32_t* dots =
                overlayParts_.empty() ? looked : withOverlay(looked, y, inner);
            if (direct)
                std::memcpy(row, dots, rowDots_.size() * sizeof(std::uint32_t));
            else
                SDL_ConvertPixels(inner.width, 1, SDL_PIXELFORMAT_RGB888, dots, inner.width * 4,
                                  surface->format->format, row, surface->pitch);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

const std::uint32_t* VideoPresenter::withOverlay(const std::uint32_t* shown, int y,
                                                 const ScreenRect& inner) {
    const std::uint32_t* dots = shown;
    for (const OverlayPart& part : overlayParts_) {
        const OverlayBitmap& bitmap = part.bitmap;
        const int x0 = part.at.x;
        const int y0 = part.at.y;
        if (y < y0 || y >= y0 + bitmap.height) continue;
        if (dots == shown) {
            overlaidDots_.assign(shown, shown + inner.width);
            dots = overlaidDots_.data();
        }
        const int from = std::max(x0, inner.x);
        const int to = std::min(x0 + bitmap.width, inner.x + inner.width);
        const std::uint32_t* over =
            bitmap.dots.data() + static_cast<std::ptrdiff_t>(y - y0) * bitmap.width;
        for (int x = from; x < to; ++x) {
            std::uint32_t& dot = overlaidDots_[static_cast<std::size_t>(x - inner.x)];
            dot = blendDot(over[x - x0], dot);
        }
    }
    return dots;
}

void VideoPresenter::presentWithRenderer(const std::vector<pc::LineSpan>& lines) {
    if (renderer_) sendTimed([&] { uploadAndPresent(lines); });
}

// The renderer's work is all sending: the changed rows to the texture, the texture to the window.
void VideoPresenter::uploadAndPresent(const std::vector<pc::LineSpan>& lines) {
    if (showing_ && makeTexture()) {
        for (const pc::LineSpan span : lines) {
            const SDL_Rect rows{0, span.first, size_.width, span.end - span.first};
            SDL_UpdateTexture(texture_, &rows,
                              dots_.data() + static_cast<std::ptrdiff_t>(span.first) * size_.width,
                              size_.width * static_cast<int>(sizeof(std::uint32_t)));
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    ScreenSize output;
    if (showing_ && texture_ &&
        SDL_GetRendererOutputSize(renderer_, &output.width, &output.height) == 0) {
        const Placement place = placement(output);
        const SDL_Rect framed = toSdl(place.framed);
        const SDL_Rect inner = toSdl(place.inner);
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(border_ >> 16),
                               static_cast<Uint8>(border_ >> 8), static_cast<Uint8>(border_), 255);
        SDL_RenderFillRect(renderer_, &framed);
        SDL_RenderCopy(renderer_, texture_, nullptr, &inner);
        drawDarkRows(place);
        if (!refreshOverlay(place).empty()) makeOverlayTextures();
        for (std::size_t i = 0; i < overlayTextures_.size(); ++i) {
            const SDL_Rect at = toSdl(overlayParts_[i].at);
            if (overlayTextures_[i]) SDL_RenderCopy(renderer_, overlayTextures_[i], nullptr, &at);
        }
    }
    SDL_RenderPresent(renderer_);
}

// The look's dark rows, as black half laid over the picture the renderer has drawn.
void VideoPresenter::drawDarkRows(const Placement& place) {
    if (look_ == PictureLook::Plain) return;
    const ScreenRect& f = place.framed;
    const int framedHeight = framedSize(size_).height;
    darkRects_.clear();
    for (int line = 0; line < size_.height; ++line) {
        const int top = f.y + firstShowing(pc::kBorderLines + line, framedHeight, f.height);
        const int bottom = f.y + firstShowing(pc::kBorderLines + line + 1, framedHeight, f.height);
        const int dark = darkRowOfLine(top, bottom, look_);
        if (dark >= 0) darkRects_.push_back({place.inner.x, dark, place.inner.width, 1});
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, kDarkRowAlpha);
    SDL_RenderFillRects(renderer_, darkRects_.data(), static_cast<int>(darkRects_.size()));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

ScreenRect VideoPresenter::currentArea() const {
    ScreenRect area;
    SDL_GetWindowPosition(window_, &area.x, &area.y);
    SDL_GetWindowSize(window_, &area.width, &area.height);
    return area;
}

bool VideoPresenter::fillsTheScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::optional<WindowPlace> VideoPresenter::place() const {
    if (!window_) return std::nullopt;
    const bool fullscreen = fillsTheScreen();
    return WindowPlace{fullscreen ? windowed_ : currentArea(), fullscreen};
}

void VideoPresenter::toggleFullscreen() {
    if (!window_) return;
    const bool fullscreen = fillsTheScreen();
    if (!fullscreen) windowed_ = currentArea();
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(fullscreen ? SDL_ENABLE : SDL_DISABLE);
    redraw();
}

void VideoPresenter::close() {
    sharedFrame_.reset();
    dropOverlayTextures();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    textureSize_ = {};
    showing_ = false;
    dots_.clear();
    drawnSurface_ = nullptr;
    // The overlay set stays, to be shown over the next window's picture.
    overlayLook_ = {};
    overlayPlace_ = {};
    overlayParts_.clear();
    overlayChanged_ = !overlay_.empty();
}

}  // namespace host
