#include "host/window/x11_shared_frame.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VORTANE_X11)
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

namespace host {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VORTANE_X11)

namespace {

// Whether the server refused the memory it was asked to share (an X error meanwhile).
bool refused = false;

int noteRefusal(Display*, XErrorEvent*) {
    refused = true;
    return 0;
}

class SharedFrame : public X11SharedFrame {
  public:
    SharedFrame(SDL_Window* window, Display* display, Window xwindow, const XWindowAttributes& a)
        : window_(window),
          display_(display),
          xwindow_(xwindow),
          visual_(a.visual),
          depth_(a.depth),
          gc_(XCreateGC(display, xwindow, 0, nullptr)) {}
    ~SharedFrame() override {
        release();
        XFreeGC(display_, gc_);
    }
    SharedFrame(const SharedFrame&) = delete;
    SharedFrame& operator=(const SharedFrame&) = delete;

    SDL_Surface* surface() override {
        awaitTaken();
        int width = 0;
        int height = 0;
        SDL_GetWindowSizeInPixels(window_, &width, &height);
        if (image_ && (image_->width != width || image_->height != height)) release();
        if (!image_ && !make(width, height)) return nullptr;
        return surface_;
    }

    // The server takes requests in turn: once anything has come from it that it sent after the
    // last put (an event, a reply), the picture is free to draw on. What has come is read without
    // waiting; only when nothing has is the server asked, and waited for.
    void awaitTaken() override {
        if (!sending_) return;
        if (!taken()) XEventsQueued(display_, QueuedAfterReading);
        if (!taken()) XSync(display_, False);
        sending_ = false;
    }

    void send(const std::vector<SDL_Rect>& rects) override {
        if (!image_ || rects.empty()) return;
        for (const SDL_Rect& r : rects) {
            XShmPutImage(display_, xwindow_, gc_, image_, r.x, r.y, r.x, r.y,
                         static_cast<unsigned>(r.w), static_cast<unsigned>(r.h), False);
        }
        sentSerial_ = NextRequest(display_) - 1;
        XFlush(display_);
        sending_ = true;
    }

  private:
    bool taken() const { return LastKnownRequestProcessed(display_) >= sentSerial_; }

    bool make(int width, int height) {
        if (width <= 0 || height <= 0) return false;
        // The image keeps a pointer to the segment's description.
        XShmSegmentInfo& shm = shm_;
        shm = XShmSegmentInfo{};
        XImage* image =
            XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr,
                            &shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (!image) return false;
        auto discard = [&] {
            image->data = nullptr;
            XDestroyImage(image);
            return false;
        };
        if (image->bits_per_pixel != 32 || image->red_mask != 0xFF0000 ||
            image->green_mask != 0x00FF00 || image->blue_mask != 0x0000FF)
            return discard();
        shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height,
                           IPC_CREAT | 0600);
        if (shm.shmid < 0) return discard();
        void* memory = shmat(shm.shmid, nullptr, 0);
        if (memory == reinterpret_cast<void*>(-1)) {
            shmctl(shm.shmid, IPC_RMID, nullptr);
            return discard();
        }
        shm.shmaddr = image->data = static_cast<char*>(memory);
        shm.readOnly = False;
        XSync(display_, False);  // an error still to come is no answer to this
        refused = false;
        const auto previous = XSetErrorHandler(noteRefusal);
        XShmAttach(display_, &shm);
        XSync(display_, False);
        XSetErrorHandler(previous);
        // The memory goes once both sides have let it go, however the program ends.
        shmctl(shm.shmid, IPC_RMID, nullptr);
        if (!refused)
            surface_ = SDL_CreateRGBSurfaceWithFormatFrom(
                memory, width, height, 32, image->bytes_per_line, SDL_PIXELFORMAT_RGB888);
        if (!surface_) {
            if (!refused) {
                XShmDetach(display_, &shm);
                XSync(display_, False);
            }
            shmdt(memory);
            return discard();
        }
        image_ = image;
        return true;
    }

    void release() {
        if (!image_) return;
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        XShmDetach(display_, &shm_);
        XSync(display_, False);
        shmdt(shm_.shmaddr);
        image_->data = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
        sending_ = false;
    }

    SDL_Window* window_;
    Display* display_;
    Window xwindow_;
    Visual* visual_;
    int depth_;
    GC gc_;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    SDL_Surface* surface_ = nullptr;
    bool sending_ = false;  // a put whose taking is not yet known
    unsigned long sentSerial_ = 0;
};

}  // namespace

std::unique_ptr<X11SharedFrame> X11SharedFrame::of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes{};
    if (!XShmQueryExtension(display) ||
        !XGetWindowAttributes(display, info.info.x11.window, &attributes))
        return nullptr;
    auto frame = std::make_unique<SharedFrame>(window, display, info.info.x11.window, attributes);
    if (!frame->surface()) return nullptr;
    return frame;
}

#else

std::unique_ptr<X11SharedFrame> X11SharedFrame::of(SDL_Window*) {
    return nullptr;
}

#endif

}  // namespace host
