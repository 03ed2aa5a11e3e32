#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace host {

// Writes 48 kHz 16-bit mono PCM as a WAV file, as the samples come. The RIFF sizes are filled in
// on close(), and also when a write fails or the file reaches its size limit: the file then holds
// a valid WAV of every sample that was written. They are also brought up to date at every whole
// second of sound, so that a run killed outright leaves a WAV of all but its last second. open()
// says whether the file could be created; every other failure throws std::runtime_error naming the
// file. Call close() to learn of a failure at the end, since the destructor can only report it on
// standard error.
class WavWriter {
  public:
    static constexpr std::uint32_t kSampleRate_hz = 48000;
    // The RIFF size field counts everything after itself and must fit in 32 bits.
    static constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

    // `maxDataBytes` is the most sound the file may hold (a smaller limit is for tests).
    explicit WavWriter(std::uint64_t maxDataBytes = kMaxDataBytes);
    // Opens at once; throws when the file cannot be created.
    explicit WavWriter(const std::filesystem::path& path);
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    // Creates the file (closing one already open) and writes a header to be completed on close.
    [[nodiscard]] bool open(const std::filesystem::path& path);
    // Writes the samples. At the size limit it writes what fits, closes the file and throws.
    void append(std::span<const std::int16_t> samples);
    void close();

    bool isOpen() const { return fd_ >= 0; }
    std::uint64_t samplesWritten() const { return samples_; }

  private:
    // Completes the header over what was written, closes the file and throws.
    [[noreturn]] void fail(const std::string& what, int error);
    // Fills in the sizes and closes the file; the error number, 0 when all went well.
    int finish();
    // Writes the sizes of what the file holds into its header; false when that fails.
    bool writeSizes();

    std::uint64_t maxDataBytes_;
    std::filesystem::path path_;
    int fd_ = -1;
    std::uint64_t samples_ = 0;
    std::uint64_t sizedSeconds_ = 0;  // whole seconds of sound that the header counts
};

}  // namespace host
