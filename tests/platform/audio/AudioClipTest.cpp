/*
 * Checks clip length, saving and loading of WAV files, and the errors for files that cannot be
 * used. Files reach the loader by two routes: saved by the clip itself for round trips, or
 * assembled byte by byte with a chosen header. The fixture gives each test a scratch directory and
 * gathers error lines from the log, so a test can check both the null or false result and the
 * message. Samples are floats in memory and 16-bit integers on disk, which is where the tolerances
 * come from.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/platform/audio/SignalTools.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

// Describes what the header claims, with mono 16-bit PCM as the default. Tests name only the
// fields they change, and designated initialisers must keep the order of declaration.
struct WavLayout {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint16_t bits = 16;
    bool extensible = false;
    std::uint32_t dataSizeField = 0;  // 0: the real size
};

// WAV numbers are little-endian, so the low byte goes first: 44100 is 0xAC44 and is written as 44
// AC 00 00.
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// Writes a WAV file by hand, so the reader is checked against the format rather than the writer.
void writeWav(const fs::path& path, const WavLayout& l, const std::vector<std::int16_t>& interleaved) {
    // Samples are written as two bytes each whatever `l.bits` says, so a layout with other bits
    // changes the header but not the data.
    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    // Bytes per frame across all channels: 2 channels of 16 bits give 4, and so a byte rate of
    // 176400.
    const std::uint16_t block = static_cast<std::uint16_t>(l.channels * l.bits / 8);
    std::string fmt;
    // An extensible header carries the marker 0xFFFE here and moves the real format code into the
    // extension below.
    putU16(fmt, l.extensible ? 0xFFFE : l.format);
    putU16(fmt, l.channels);
    putU32(fmt, 44100);
    putU32(fmt, 44100u * block);
    putU16(fmt, block);
    putU16(fmt, l.bits);
    if (l.extensible) {
        // The extension is 22 bytes long: 2 for the valid bits, 4 for the channel mask, 2 for the
        // format code and 14 for the rest of the identifier. The explicit length 14 matters
        // because the literal starts with a zero byte, at which a plain C string would end.
        putU16(fmt, 22);
        putU16(fmt, l.bits);
        putU32(fmt, 0);
        putU16(fmt, l.format);
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string out = "RIFF";
    // Counts everything after this field: "WAVE", the format chunk, the data chunk and the 12-byte
    // LIST chunk. Four mono samples give 4 + 24 + 16 + 12 = 56, in a file of 64 bytes.
    putU32(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + dataBytes + 8 + 4));
    out += "WAVE";
    // An unknown chunk before the format must be skipped.
    out += "LIST";
    putU32(out, 4);
    out += "abcd";
    out += "fmt ";
    putU32(out, static_cast<std::uint32_t>(fmt.size()));
    out += fmt;
    out += "data";
    putU32(out, l.dataSizeField ? l.dataSizeField : dataBytes);
    for (std::int16_t s : interleaved)
        putU16(out, static_cast<std::uint16_t>(s));
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // caller loads it.
    std::ofstream(path, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

class AudioClipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("sc_audio_clip_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        log::setCapture([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors_.emplace_back(line);
        });
    }
    void TearDown() override {
        // The capture holds `this`, so it must be removed before the fixture is destroyed.
        log::setCapture(nullptr);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::vector<std::string> errors_;
};

TEST_F(AudioClipTest, LengthIsSampleCountOverRate) {
    struct Case {
        std::size_t samples;
        int rate;
        float seconds;
    };
    for (const Case& c : {Case{44100, 44100, 1.0f}, Case{11025, 22050, 0.5f}, Case{0, 44100, 0.0f}}) {
        const AudioClip clip("c", std::vector<float>(c.samples), c.rate);
        EXPECT_FLOAT_EQ(clip.length(), c.seconds) << c.samples << " at " << c.rate;
    }
}

TEST_F(AudioClipTest, WavRoundTripKeepsSamplesRateAndName) {
    const auto clip = test::sineClip("tone", 523.0f, 0.25f, 0.9f, 22050);
    const fs::path path = dir_ / "tone.wav";
    ASSERT_TRUE(clip->saveWav(path.string()));

    const auto loaded = AudioClip::loadWav(path.string());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name(), "tone");
    EXPECT_EQ(loaded->sampleRate(), 22050);
    ASSERT_EQ(loaded->samples().size(), clip->samples().size());
    // Half a 16-bit step is the most that rounding to the nearest value can lose. Cutting off the
    // fraction could lose almost a whole step and fail.
    for (std::size_t i = 0; i < clip->samples().size(); ++i)
        ASSERT_NEAR(loaded->samples()[i], clip->samples()[i], 0.5f / 32768.0f + 1e-7f) << "sample " << i;
}

TEST_F(AudioClipTest, SavingClampsSamplesOutsideFullScale) {
    const AudioClip loud("loud", {2.0f, -2.0f, 0.5f});
    const fs::path path = dir_ / "loud.wav";
    ASSERT_TRUE(loud.saveWav(path.string()));
    const auto loaded = AudioClip::loadWav(path.string());
    ASSERT_NE(loaded, nullptr);
    // The largest 16-bit sample is 32767, which reads back as about 0.99997, hence the tolerance.
    // -1.0 and 0.5 are exact, as -32768 and 16384.
    EXPECT_NEAR(loaded->samples()[0], 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(loaded->samples()[1], -1.0f);
    EXPECT_FLOAT_EQ(loaded->samples()[2], 0.5f);
}

TEST_F(AudioClipTest, StereoIsMixedToMono) {
    for (const bool extensible : {false, true}) {
        const fs::path path = dir_ / "stereo.wav";
        // Each pair is one frame, and its channels are averaged: (16384, 0) gives 8192 / 32768 =
        // 0.25. The last pair leaves -0.5 / 32768, close to zero but not exactly zero.
        writeWav(path, {.channels = 2, .extensible = extensible}, {16384, 0, -8192, -8192, 32767, -32768});
        const auto clip = AudioClip::loadWav(path.string());
        ASSERT_NE(clip, nullptr) << "extensible " << extensible;
        ASSERT_EQ(clip->samples().size(), 3u);
        EXPECT_FLOAT_EQ(clip->samples()[0], 0.25f);
        EXPECT_FLOAT_EQ(clip->samples()[1], -0.25f);
        EXPECT_NEAR(clip->samples()[2], 0.0f, 1e-4f);
    }
}

TEST_F(AudioClipTest, UnpatchedDataSizeReadsToTheEndOfTheFile) {
    // A recorder that was killed leaves 0xFFFFFFFF as the data size.
    const fs::path path = dir_ / "cut.wav";
    writeWav(path, {.dataSizeField = 0xFFFFFFFFu}, {100, 200, 300, 400});
    const auto clip = AudioClip::loadWav(path.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples().size(), 4u);
}

TEST_F(AudioClipTest, UnusableFilesGiveNullAndAnError) {
    const fs::path eightBit = dir_ / "eight.wav";
    // Only the header differs from a readable file here. The next file claims format 3, which is
    // IEEE float.
    writeWav(eightBit, {.bits = 8}, {1, 2});
    const fs::path floats = dir_ / "float.wav";
    writeWav(floats, {.format = 3, .bits = 32}, {1, 2, 3, 4});
    const fs::path garbage = dir_ / "garbage.wav";
    std::ofstream(garbage) << "this is not a sound";
    for (const fs::path& p : {eightBit, floats, garbage, dir_ / "missing.wav"}) {
        // Cleared for each file, so the count of one below belongs to this path alone.
        errors_.clear();
        EXPECT_EQ(AudioClip::loadWav(p.string()), nullptr) << p;
        ASSERT_EQ(errors_.size(), 1u) << p;
        EXPECT_NE(errors_[0].find(p.string()), std::string::npos) << errors_[0];
    }
}

TEST_F(AudioClipTest, SavingToAnUnwritablePathFailsWithAnError) {
    const AudioClip clip("c", {0.1f});
    // The subdirectory is never created, so saving must report the failure and not make the
    // missing directory itself.
    EXPECT_FALSE(clip.saveWav((dir_ / "no_such_dir" / "c.wav").string()));
    EXPECT_EQ(errors_.size(), 1u);
}

}  // namespace
}  // namespace sc
