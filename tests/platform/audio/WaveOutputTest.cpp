// Plays through OpenAL Soft's "wave" output, which records the mix into a WAV file instead of a
// sound card, to check the real device path end to end. OpenAL reads its configuration once per
// process, so this program holds nothing else.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioVoice.h"
#include "tests/platform/audio/SignalTools.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

TEST(WaveOutputTest, DefaultDeviceRecordsWhatWasPlayed) {
    const fs::path dir = fs::temp_directory_path() / ("sc_audio_wave_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path wav = dir / "out.wav";
    const fs::path conf = dir / "alsoft.conf";
    std::ofstream(conf)
        << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = 44100\n"
        << "[wave]\nfile = " << wav.string() << "\n";
    ASSERT_EQ(::setenv("ALSOFT_CONF", conf.c_str(), 1), 0);

    AudioEngine::init(AudioBackend::OpenAL);
    ASSERT_EQ(AudioEngine::backend(), AudioBackend::OpenAL);
    AudioVoice v;
    v.setClip(test::sineClip("tone", 440.0f, 0.4f));
    v.play();
    // The wave output mixes in real time; wait until it has written a second of sound (2 bytes a
    // frame), long after the clip has ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline &&
           (!fs::exists(wav) || fs::file_size(wav) < 44 + 2 * 44100 + 8192))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    AudioEngine::shutdown();

    const auto recorded = AudioClip::loadWav(wav.string());
    fs::remove_all(dir);
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->sampleRate(), 44100);
    EXPECT_GE(recorded->length(), 1.0f);
    const test::Span span = test::audibleSpan(recorded->samples(), 44100);
    EXPECT_NEAR(span.length(), 0.4, 0.02);
    EXPECT_GT(test::rms(test::slice(recorded->samples(), span.start + 0.05, span.end - 0.05, 44100)), 0.1f);
    EXPECT_NEAR(test::crossingHz(test::slice(recorded->samples(), span.start, span.end, 44100), 44100), 440.0,
                5.0);
}

}  // namespace
}  // namespace sc
