#include "host/window/x11_shared_frame.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VORTANE_X11)
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <array>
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

// One picture in shared memory, the window's size.
struct SharedPicture {
    XImage* image = nullptr;
    XShmSegmentInfo shm{};  // the image keeps a pointer to it: a picture is never moved
    SDL_Surface* surface = nullptr;
    unsigned long sentSerial = 0;  // of its last put
};

// Two pictures, drawn on and sent by turns: each frame sends from one the lines that changed in
// it, which are drawn on it anew, so the other may still be being taken meanwhile. Every other
// frame's last put asks the server to tell when it has been taken (a completion event, sent as
// it takes the put, which costs it no waking of its own), and that says so of every put before
// it: a picture is about to be drawn on a frame after the later of its last put and the one
// before, so one of them has told by then. Only when nothing has come yet (the server is
// behind) is it asked, and waited for.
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
        const XImage* image = pictures_[next_].image;
        if (image && (image->width != width || image->height != height)) release();
        if (!pictures_[0].image && !make(width, height)) return nullptr;
        return pictures_[next_].surface;
    }

    // The server takes requests in turn: once anything has come from it that it sent after a
    // picture's last put (an event, a reply), that picture is free to draw on. What has come is
    // read without waiting; only when nothing has is the server asked, and waited for.
    void awaitTaken() override {
        if (taken(pictures_[next_])) return;
        XEventsQueued(display_, QueuedAfterReading);
        if (!taken(pictures_[next_])) XSync(display_, False);
    }

    void send(const std::vector<SDL_Rect>& rects) override {
        SharedPicture& picture = pictures_[next_];
        if (!picture.image || rects.empty()) return;
        const bool told = (sends_++ % 2) == 0;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const SDL_Rect& r = rects[i];
            const bool last = i + 1 == rects.size();
            XShmPutImage(display_, xwindow_, gc_, picture.image, r.x, r.y, r.x, r.y,
                         static_cast<unsigned>(r.w), static_cast<unsigned>(r.h),
                         told && last ? True : False);
        }
        picture.sentSerial = NextRequest(display_) - 1;
        XFlush(display_);
        next_ = 1 - next_;
    }

  private:
    bool taken(const SharedPicture& picture) const {
        return LastKnownRequestProcessed(display_) >= picture.sentSerial;
    }

    bool make(int width, int height) {
        for (SharedPicture& picture : pictures_) {
            if (!make(picture, width, height)) {
                release();
                return false;
            }
        }
        next_ = 0;
        return true;
    }

    bool make(SharedPicture& picture, int width, int height) {
        if (width <= 0 || height <= 0) return false;
        XShmSegmentInfo& shm = picture.shm;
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
        SDL_Surface* surface = nullptr;
        if (!refused)
            surface = SDL_CreateRGBSurfaceWithFormatFrom(
                memory, width, height, 32, image->bytes_per_line, SDL_PIXELFORMAT_RGB888);
        if (!surface) {
            if (!refused) {
                XShmDetach(display_, &shm);
                XSync(display_, False);
            }
            shmdt(memory);
            return discard();
        }
        picture.image = image;
        picture.surface = surface;
        picture.sentSerial = 0;
        return true;
    }

    void release() {
        bool attached = false;
        for (SharedPicture& picture : pictures_) {
            if (!picture.image) continue;
            SDL_FreeSurface(picture.surface);
            XShmDetach(display_, &picture.shm);
            attached = true;
        }
        if (attached) XSync(display_, False);
        for (SharedPicture& picture : pictures_) {
            if (!picture.image) continue;
            shmdt(picture.shm.shmaddr);
            picture.image->data = nullptr;
            XDestroyImage(picture.image);
            picture = SharedPicture{};
        }
    }

    SDL_Window* window_;
    Display* display_;
    Window xwindow_;
    Visual* visual_;
    int depth_;
    GC gc_;
    std::array<SharedPicture, 2> pictures_;
    int next_ = 0;  // the picture drawn on and sent next
    unsigned sends_ = 0;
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
