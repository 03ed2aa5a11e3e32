#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

namespace pc {

// Writes 48 kHz 16-bit mono PCM as a WAV file, as the samples come. The RIFF sizes are filled in
// on close(). open() says whether the file could be created; every other failure throws
// std::runtime_error naming the file. Call close() to learn of a failure at the end, since the
// destructor can only report it on standard error.
class WavWriter {
  public:
    static constexpr std::uint32_t kSampleRate_hz = 48000;

    WavWriter() = default;
    // Opens at once; throws when the file cannot be created.
    explicit WavWriter(const std::filesystem::path& path);
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    // Creates the file (closing one already open) and writes a header to be completed on close.
    [[nodiscard]] bool open(const std::filesystem::path& path);
    void append(std::span<const std::int16_t> samples);
    void close();

    bool isOpen() const { return file_ != nullptr; }
    std::uint64_t samplesWritten() const { return samples_; }

  private:
    // Closes the file, unfinished, and throws.
    [[noreturn]] void fail(const char* what, int error);

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::uint64_t samples_ = 0;
};

}  // namespace pc
