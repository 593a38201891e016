/*
 * Renders clips to files in the temp folder and checks what lands on disk. The first test reads
 * the bytes back and decodes header and samples with the two little-endian readers; the others
 * cover a path that cannot be opened and a clip from the audio library. The files are removed by
 * the tests themselves, after their contents or size have been read.
 */
#include "engine/audio/wav_writer.h"
#include "engine/audio/audio_library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace engine;

namespace {

// Shifts the bytes in from the highest down, so the result does not depend on the host's byte
// order. The unsigned char cast keeps a byte of 0x80 or more from being sign-extended.
std::uint32_t Read32(const std::vector<char>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::int16_t Read16(const std::vector<char>& b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

}  // namespace

TEST(WavWriter, WritesA16BitPcmFileThatReadsBack) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};
    const AudioClip clip("probe", 2, 22050, samples);
    const auto path = std::filesystem::temp_directory_path() / "gobblehog_wav_writer_test.wav";
    std::string error;
    ASSERT_TRUE(WriteWav(clip, path, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);

    // 44 header bytes plus 6 samples of 2 bytes make 56. It is an ASSERT because the reads below
    // index up to byte 55.
    ASSERT_EQ(bytes.size(), 44u + samples.size() * 2);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVE", 4), 0);
    // The RIFF size leaves out its own first 8 bytes: 56 - 8 = 48.
    EXPECT_EQ(Read32(bytes, 4), 36u + samples.size() * 2);
    EXPECT_EQ(Read32(bytes, 24), 22050u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[22]), 2) << "channels";
    EXPECT_EQ(Read32(bytes, 40), samples.size() * 2);
    // Full scale is 32767 both ways, and 2.0 is clamped to it. Half scale is 16383.5, so a
    // tolerance of 1 accepts either rounding.
    const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767};
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(Read16(bytes, 44 + 2 * i), expected[i], 1) << i;
}

TEST(WavWriter, ReportsAnUnwritablePath) {
    const AudioClip clip("probe", 1, 8000, {0.0f});
    std::string error;
    EXPECT_FALSE(WriteWav(clip, "/nonexistent-folder/x.wav", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.wav"), std::string::npos);
}

TEST(WavWriter, SynthesizedClipRendersToAFile) {
    const auto path = std::filesystem::temp_directory_path() / "gobblehog_coin_test.wav";
    ASSERT_TRUE(WriteWav(*AudioLibrary::Get("coin"), path));
    EXPECT_EQ(std::filesystem::file_size(path), 44u + AudioLibrary::Get("coin")->samples().size() * 2);
    std::filesystem::remove(path);
}
