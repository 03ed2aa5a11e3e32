/*
 * Writes a mono WAV file piece by piece while keeping its header close to what the file holds.
 * open() writes a header for no sound, append() puts samples after it and refreshes the sizes as
 * whole seconds fill up, and finish() writes the final sizes and closes. Each write names its own
 * file offset, worked out from samples_, so rewriting the header does not disturb where the next
 * samples go. Failures in append() and close() pass through fail(), which closes a file still open
 * before it throws.
 */
#include "host/media_files/wav_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {

namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kBytesPerSample = kBitsPerSample / 8;
// The RIFF tag, size and WAVE take 12 bytes, the fmt chunk 8 + 16 and the data chunk's head 8.
// header() must produce exactly this many, since append() places the first sample here.
constexpr std::uint32_t kHeaderBytes = 44;

// Collects header fields low byte first by shifting, so the result does not depend on the
// machine's byte order.
class Bytes {
  public:
    // The array has five elements because of the literal's closing zero, which is not written.
    void text(const char (&tag)[5]) { out_.insert(out_.end(), tag, tag + 4); }
    void u16(std::uint16_t v) {
        out_.push_back(static_cast<std::uint8_t>(v));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    const std::vector<std::uint8_t>& bytes() const { return out_; }

  private:
    std::vector<std::uint8_t> out_;
};

std::vector<std::uint8_t> header(std::uint32_t dataBytes) {
    Bytes b;
    b.text("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes. One second of sound is 96000
    // data bytes, giving 96036 here.
    b.u32(kHeaderBytes - 8 + dataBytes);
    b.text("WAVE");
    b.text("fmt ");
    b.u32(16);
    b.u16(kPcmFormat);
    b.u16(kChannels);
    b.u32(WavWriter::kSampleRate_hz);
    b.u32(WavWriter::kSampleRate_hz * kChannels * kBytesPerSample);
    b.u16(kChannels * kBytesPerSample);
    b.u16(kBitsPerSample);
    b.text("data");
    b.u32(dataBytes);
    return b.bytes();
}

// Writes `bytes` at `offset`, resuming after short writes; the bytes written, which is all of them
// unless errno says why not.
std::size_t writeAt(int fd, std::span<const std::byte> bytes, off_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                   offset + static_cast<off_t>(done));
        // A signal that interrupted the call before it wrote anything is no failure, so the same
        // bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of nothing sets no errno, so one is supplied for the callers' message.
            // Stopping here also avoids looping forever.
            if (n == 0) errno = EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

// The samples as the file holds them, 16-bit little-endian: on a little-endian machine, their own
// bytes; elsewhere a copy with the bytes swapped, made in `swapped`.
std::span<const std::byte> fileBytes(std::span<const std::int16_t> samples,
                                     std::vector<std::byte>& swapped) {
    if constexpr (std::endian::native == std::endian::little) {
        // The span points into the caller's samples here and into `swapped` in the other branch,
        // so both must outlive its use.
        return std::as_bytes(samples);
    } else {
        swapped.resize(samples.size_bytes());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto v = static_cast<std::uint16_t>(samples[i]);
            swapped[2 * i] = static_cast<std::byte>(v);
            swapped[2 * i + 1] = static_cast<std::byte>(v >> 8);
        }
        return swapped;
    }
}

}  // namespace

// Capping the limit here is what lets the sizes be narrowed to 32 bits in header() and
// writeSizes().
WavWriter::WavWriter(std::uint64_t maxDataBytes)
    : maxDataBytes_(std::min(maxDataBytes, kMaxDataBytes)) {}

WavWriter::WavWriter(const std::filesystem::path& path) : WavWriter() {
    if (!open(path)) {
        // errno is saved first because building the message may change it.
        const int error = errno;
        throw std::runtime_error("sound file " + path.string() +
                                 ": cannot create: " + std::strerror(error));
    }
}

bool WavWriter::open(const std::filesystem::path& path) {
    // The earlier file is closed before path_ changes, so that an error in finishing it names that
    // file. Such an error is thrown, and the new file is then not created.
    close();
    path_ = path;
    samples_ = 0;
    sizedSeconds_ = 0;
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) return false;
    // A placeholder until close(), so that even a file never finished reads as a WAV; when it
    // cannot be written, the first append or close() reports why.
    const auto placeholder = header(0);
    writeAt(fd_, std::as_bytes(std::span(placeholder)), 0);
    return true;
}

WavWriter::~WavWriter() {
    if (!isOpen()) return;
    // An exception leaving a destructor would end the program, so it is printed instead.
    try {
        close();
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
    }
}

void WavWriter::append(std::span<const std::int16_t> samples) {
    if (!isOpen()) throw std::runtime_error("sound file " + path_.string() + ": not open");
    // Room is counted in whole samples: with a limit of 11 bytes and 3 samples written, (11 - 6) /
    // 2 leaves room for 2. The subtraction cannot wrap, as samples_ grows by no more than this
    // room.
    const std::uint64_t room = (maxDataBytes_ - samples_ * kBytesPerSample) / kBytesPerSample;
    const bool limited = samples.size() > room;
    if (limited) samples = samples.first(static_cast<std::size_t>(room));
    std::vector<std::byte> swapped;
    const std::span<const std::byte> bytes = fileBytes(samples, swapped);
    const std::size_t written =
        writeAt(fd_, bytes, static_cast<off_t>(kHeaderBytes + samples_ * kBytesPerSample));
    const int error = errno;
    // Samples that reached the file are counted before the failure is raised, so that the header
    // finish() writes covers them. Half a sample at the end is not counted.
    samples_ += written / kBytesPerSample;
    if (written != bytes.size()) fail("cannot write", error);
    // Integer division makes this true only when a whole second is passed, as from 47999 samples
    // to 48000. An append spanning several seconds still rewrites the header once.
    if (samples_ / kSampleRate_hz > sizedSeconds_) {
        sizedSeconds_ = samples_ / kSampleRate_hz;
        if (!writeSizes()) fail("cannot write", errno);
    }
    // This comes after the write so that the part that fits is kept. Filling the file exactly is
    // no error; the next append with samples in it finds no room and throws.
    if (limited) {
        const double seconds = static_cast<double>(samples_) / kSampleRate_hz;
        fail("reached the size limit of a WAV file; the sound ends at " +
                 std::to_string(static_cast<long long>(seconds)) + " s",
             0);
    }
}

bool WavWriter::writeSizes() {
    const auto sizes = header(static_cast<std::uint32_t>(samples_ * kBytesPerSample));
    return writeAt(fd_, std::as_bytes(std::span(sizes)), 0) == sizes.size();
}

// The first error is the one returned, and the file is closed even when the sizes could not be
// written. fd_ is cleared even if ::close fails, so the descriptor is not closed twice.
int WavWriter::finish() {
    int error = 0;
    if (!writeSizes()) error = errno;
    if (::close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    return error;
}

void WavWriter::close() {
    if (!isOpen()) return;
    // finish() has already cleared fd_, so fail() only throws here and does not finish a second
    // time.
    if (const int error = finish()) fail("cannot finish", error);
}

// The error comes in as a value because finish() may overwrite errno; its own result is dropped in
// favour of the first cause. An error of 0 leaves out the system's reason.
void WavWriter::fail(const std::string& what, int error) {
    if (isOpen()) finish();  // what was written stays a valid file, as far as it can be
    const std::string reason = error != 0 ? std::string(": ") + std::strerror(error) : "";
    throw std::runtime_error("sound file " + path_.string() + ": " + what + reason);
}

}  // namespace host
