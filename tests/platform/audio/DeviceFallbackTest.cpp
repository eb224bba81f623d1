// Without a usable sound device the engine runs silent and says so once. The configuration here
// names the wave output but no file for it, so opening the default device fails on any machine.
// OpenAL reads its configuration once per process, so this program holds nothing else.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Log.h"
#include "tests/platform/audio/SignalTools.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

class DeviceFallbackTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("sc_audio_fallback_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "alsoft.conf") << "[general]\ndrivers = wave\n";
        ::setenv("ALSOFT_CONF", (dir_ / "alsoft.conf").c_str(), 1);
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    void SetUp() override {
        AudioEngine::reset();
        log::setCapture([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors_.emplace_back(line);
        });
    }
    void TearDown() override {
        log::setCapture(nullptr);
        AudioEngine::reset();
    }

    static inline fs::path dir_;
    std::vector<std::string> errors_;
};

TEST_F(DeviceFallbackTest, MissingDeviceRunsSilentAndIsReportedOnce) {
    AudioEngine::init(AudioBackend::OpenAL);
    EXPECT_EQ(AudioEngine::backend(), AudioBackend::Null);
    AudioEngine::init(AudioBackend::OpenAL);
    EXPECT_EQ(AudioEngine::backend(), AudioBackend::Null);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("running silent"), std::string::npos) << errors_[0];

    AudioEngine::reset();
    AudioEngine::init(AudioBackend::OpenAL);
    EXPECT_EQ(errors_.size(), 2u) << "reset forgets the report";
}

TEST_F(DeviceFallbackTest, VoicesKeepWorkingOnTheFallback) {
    AudioEngine::init(AudioBackend::OpenAL);
    AudioVoice v;
    v.setClip(test::sineClip("tone", 440.0f, 0.5f));
    v.play();
    AudioEngine::update(0.3f);
    EXPECT_TRUE(v.isPlaying());
    AudioEngine::update(0.3f);
    EXPECT_FALSE(v.isPlaying());
}

TEST_F(DeviceFallbackTest, LoopbackStillWorksWithoutADevice) {
    AudioEngine::init(AudioBackend::Loopback);
    EXPECT_EQ(AudioEngine::backend(), AudioBackend::Loopback);
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace sc
