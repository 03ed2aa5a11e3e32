/*
 * Streams samples to disk behind a header whose sizes aren't known until the end. Opening writes
 * the header with a data size of zero, appending adds sample bytes and counts them, and closing
 * goes back to the start and writes the header again with the real sizes. Failures after opening
 * pass through one function that releases the file before it throws, so the object is then closed
 * and can be opened again.
 */
#include "pc/wav_writer.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pc {

namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kBytesPerSample = kBitsPerSample / 8;
constexpr std::uint32_t kHeaderBytes = 44;
// The RIFF size field counts everything after itself and must fit in 32 bits.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - (kHeaderBytes - 8);

// Collects header fields low byte first, as RIFF wants them, whatever the byte order of the host.
class Bytes {
  public:
    // A four-letter tag is an array of five with its terminating zero, which is left out.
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

// Builds the same 44 bytes in length for any size, so a later header exactly covers the first one.
// For one second of sound dataBytes is 96000 and the RIFF size 96036.
std::vector<std::uint8_t> header(std::uint32_t dataBytes) {
    Bytes b;
    b.text("RIFF");
    b.u32(kHeaderBytes - 8 + dataBytes);
    b.text("WAVE");
    b.text("fmt ");
    // The length of the format fields that follow, up to the data tag: 2 + 2 + 4 + 4 + 2 + 2.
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

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& path) {
    if (!open(path)) fail("cannot create", errno);
}

bool WavWriter::open(const std::filesystem::path& path) {
    close();
    path_ = path;
    samples_ = 0;
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) return false;
    const auto placeholder = header(0);
    if (std::fwrite(placeholder.data(), 1, placeholder.size(), file_) != placeholder.size()) {
        // fclose may change errno, and the constructor reads it for its message after this
        // returns.
        const int error = errno;
        std::fclose(file_);
        file_ = nullptr;
        errno = error;
        return false;
    }
    return true;
}

WavWriter::~WavWriter() {
    if (!isOpen()) return;
    try {
        close();
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
    }
}

void WavWriter::append(std::span<const std::int16_t> samples) {
    if (!isOpen()) throw std::runtime_error("sound file " + path_.string() + ": not open");
    if (samples.empty()) return;
    // Checked before anything is written, so the byte count always fits the 32-bit cast in
    // close(). The most a file can hold is 2147483629 samples.
    if ((samples_ + samples.size()) * kBytesPerSample > kMaxDataBytes) {
        close();  // what fits stays a valid file
        throw std::runtime_error("sound file " + path_.string() + ": too long for a WAV file");
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(samples.size() * kBytesPerSample);
    for (std::int16_t s : samples) {
        const auto v = static_cast<std::uint16_t>(s);
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        fail("cannot write", errno);
    }
    // Counted only after a complete write, so the sizes never claim samples that failed to go out.
    samples_ += samples.size();
}

void WavWriter::close() {
    if (!isOpen()) return;
    const auto sizes = header(static_cast<std::uint32_t>(samples_ * kBytesPerSample));
    const bool written = std::fseek(file_, 0, SEEK_SET) == 0 &&
                         std::fwrite(sizes.data(), 1, sizes.size(), file_) == sizes.size() &&
                         std::fflush(file_) == 0;
    if (!written) fail("cannot finish", errno);
    // Forgotten before fclose, which ends the stream even when it fails; otherwise fail() would
    // close it a second time.
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) fail("cannot close", errno);
}

// The error number comes in by value and its text is made first, so closing the file can't disturb
// the reason given.
void WavWriter::fail(const char* what, int error) {
    const std::string reason = error != 0 ? std::string(": ") + std::strerror(error) : "";
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    throw std::runtime_error("sound file " + path_.string() + ": " + what + reason);
}

}  // namespace pc
