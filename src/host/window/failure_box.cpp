#include "host/window/failure_box.h"

#include <SDL_messagebox.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "host/cli/exit_status.h"

namespace host {

namespace {

// Far more than any failure to start prints; a long run's lines past it are not kept.
constexpr std::size_t kKeptBytes = 16384;

// A stream's buffer that passes everything on to the stream's own buffer and keeps a copy.
class KeepingBuffer : public std::streambuf {
  public:
    KeepingBuffer(std::ostream& stream, std::string& kept)
        : stream_(stream), passedTo_(stream.rdbuf()), kept_(kept) {
        stream_.rdbuf(this);
    }
    ~KeepingBuffer() override { stream_.rdbuf(passedTo_); }
    KeepingBuffer(const KeepingBuffer&) = delete;
    KeepingBuffer& operator=(const KeepingBuffer&) = delete;

  protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        keep(&ch, 1);
        return passedTo_->sputc(ch);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        keep(text, count);
        return passedTo_->sputn(text, count);
    }
    int sync() override { return passedTo_->pubsync(); }

  private:
    void keep(const char* text, std::streamsize count) {
        const std::size_t room = kKeptBytes > kept_.size() ? kKeptBytes - kept_.size() : 0;
        kept_.append(text, std::min(room, static_cast<std::size_t>(count)));
    }

    std::ostream& stream_;
    std::streambuf* passedTo_;
    std::string& kept_;
};

// A message box does not break lines itself: longer ones are broken at a space before this.
constexpr std::size_t kBoxColumns = 90;

// The text as a message box shows it: DOS line ends as the host's, long lines broken at spaces,
// no blank line at the end.
std::string shownInBox(const std::string& text) {
    std::string shown;
    std::size_t lineStart = 0;
    for (const char c : text) {
        if (c == '\r') continue;
        shown += c;
        if (c == '\n') lineStart = shown.size();
        if (shown.size() - lineStart <= kBoxColumns) continue;
        const std::size_t space = shown.rfind(' ');
        if (space == std::string::npos || space < lineStart) continue;  // one long word
        shown[space] = '\n';
        lineStart = space + 1;
    }
    while (!shown.empty() && shown.back() == '\n') shown.pop_back();
    return shown;
}

}  // namespace

class FailureBox::CopyingBuffer {
  public:
    const std::string& text() const { return text_; }

  private:
    std::string text_;  // declared first: the buffers write into it until they are gone
    KeepingBuffer output_{std::cout, text_};
    KeepingBuffer error_{std::cerr, text_};
};

FailureBox::FailureBox() {
    // VORTANE_MESSAGE_BOX=no: whoever started the program without a terminal reads its standard
    // error (a script, a test) and wants no box waiting for a click.
    const char* wanted = std::getenv("VORTANE_MESSAGE_BOX");
    const bool turnedOff = wanted && std::string_view(wanted) == "no";
    if (::isatty(STDERR_FILENO) != 1 && !turnedOff) copy_ = std::make_unique<CopyingBuffer>();
}

FailureBox::~FailureBox() = default;

void FailureBox::showAfter(int exitStatus, bool windowRun) const {
    const bool failed = exitStatus >= kExitFailure && exitStatus <= kExitOutputFailed;
    if (!copy_ || !windowRun || !failed) return;
    const std::string text = shownInBox(copy_->text());
    if (text.empty()) return;
    // The run's outputs are finished: a signal that asks the program to end (a second Ctrl+C
    // included) ends it at once, box and all.
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) std::signal(number, SIG_DFL);
    // Without a display the box cannot open either; the text has gone to standard error.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vortane v2: error", text.c_str(), nullptr);
}

}  // namespace host
