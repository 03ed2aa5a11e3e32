#include "host/media_files/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {
namespace {

std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / ("wav_writer_test_" + name + ".wav");
}

std::vector<std::uint8_t> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b.at(at + i);
    return v;
}

std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return {b.begin() + at, b.begin() + at + 4};
}

TEST(WavWriterTest, WritesHeaderAndSamplesInChunks) {
    const auto path = tempFile("chunks");
    {
        WavWriter wav(path);
        const std::int16_t first[] = {1, -2, 32767};
        const std::int16_t second[] = {-32768};
        wav.append(first);
        wav.append({});
        wav.append(second);
        EXPECT_EQ(wav.samplesWritten(), 4u);
        wav.close();
        EXPECT_FALSE(wav.isOpen());
    }
    const auto b = readAll(path);
    ASSERT_EQ(b.size(), 44u + 8u);
    struct Field {
        std::size_t offset;
        int bytes;
        std::uint32_t value;
    };
    const Field fields[] = {
        {4, 4, 36 + 8},  // RIFF size
        {16, 4, 16},     // fmt size
        {20, 2, 1},      // PCM
        {22, 2, 1},      // mono
        {24, 4, 48000},  // sample rate
        {28, 4, 96000},  // byte rate
        {32, 2, 2},      // block align
        {34, 2, 16},     // bits per sample
        {40, 4, 8},      // data size
        {44, 2, 0x0001}, {46, 2, 0xFFFE}, {48, 2, 0x7FFF}, {50, 2, 0x8000},
    };
    for (const Field& f : fields) EXPECT_EQ(le(b, f.offset, f.bytes), f.value) << f.offset;
    EXPECT_EQ(tag(b, 0), "RIFF");
    EXPECT_EQ(tag(b, 8), "WAVE");
    EXPECT_EQ(tag(b, 12), "fmt ");
    EXPECT_EQ(tag(b, 36), "data");
    std::filesystem::remove(path);
}

TEST(WavWriterTest, DestructorFinishesTheFile) {
    const auto path = tempFile("destructor");
    {
        WavWriter wav;
        ASSERT_TRUE(wav.open(path));
        wav.append(std::vector<std::int16_t>(1000, 5));
    }
    const auto b = readAll(path);
    ASSERT_EQ(b.size(), 44u + 2000u);
    EXPECT_EQ(le(b, 4, 4), 36u + 2000u);
    EXPECT_EQ(le(b, 40, 4), 2000u);
    std::filesystem::remove(path);
}

// While the file is open its header counts every whole second of sound written so far, so that
// a run killed outright leaves a WAV that reads.
TEST(WavWriterTest, TheHeaderKeepsUpAtEveryWholeSecond) {
    const auto path = tempFile("seconds");
    WavWriter wav(path);
    const std::vector<std::int16_t> half(WavWriter::kSampleRate_hz / 2, 7);
    const struct {
        int halves;             // half-seconds written in all
        std::uint32_t counted;  // data bytes the header says
    } steps[] = {{1, 0}, {2, 96000}, {3, 96000}, {4, 192000}};
    int written = 0;
    for (const auto& step : steps) {
        for (; written < step.halves; ++written) wav.append(half);
        const auto b = readAll(path);
        EXPECT_EQ(le(b, 40, 4), step.counted) << step.halves;
        EXPECT_EQ(le(b, 4, 4), 36 + step.counted) << step.halves;
    }
    wav.close();
    EXPECT_EQ(le(readAll(path), 40, 4), 192000u);
}

TEST(WavWriterTest, ReportsFailures) {
    EXPECT_THROW(WavWriter(tempFile("no/such/directory/file")), std::runtime_error);
    WavWriter unopened;
    EXPECT_FALSE(unopened.open(tempFile("no/such/directory/file")));
    EXPECT_FALSE(unopened.isOpen());

    const auto path = tempFile("closed");
    WavWriter wav(path);
    wav.close();
    wav.close();  // closing twice is harmless
    EXPECT_THROW(wav.append(std::vector<std::int16_t>(3)), std::runtime_error);
    std::filesystem::remove(path);
}

TEST(WavWriterTest, ReportsAFullDisk) {
    // Only the device fails every write; a machine where /dev/full is a plain file would take
    // the sound and be changed by the test.
    if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full device";
    WavWriter wav("/dev/full");
    EXPECT_THROW(
        {
            wav.append(std::vector<std::int16_t>(100000));
            wav.close();
        },
        std::runtime_error);
}

}  // namespace
}  // namespace host
