#pragma once
// A headless runtime with the silent sound backend, an in-memory store, two empty scenes and the
// game's sound classes registered; class-level state is reset around every test.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/AudioTypes.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/storage/Prefs.h"
#include "tests/platform/core/ContentFixture.h"

namespace game::test {

constexpr float kFrame = 1.0f / 35.0f;  // s, the headless frame

class SoundFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        sc::registerAudioTypes();
        registerGameAudioTypes();
        sc::Registry::resetClassState();
        sc::Prefs::reset();
        sc::log::setCapture([this](sc::LogLevel, std::string_view line) { logLines_.emplace_back(line); });
        files_.scene("Boot", R"({"objects": []})");
        files_.scene("Second", R"({"objects": []})");
        startRuntime();
    }
    void TearDown() override {
        runtime_.reset();
        sc::log::setCapture(nullptr);
        sc::Registry::resetClassState();
        sc::Prefs::reset();
    }

    // After writing extra content files: a fresh runtime that sees them, with "Boot" loaded.
    void startRuntime() {
        runtime_.reset();
        runtime_ = std::make_unique<sc::Runtime>(sc::RuntimeOptions{files_.dir()});
        runtime_->addSubsystem<sc::AudioSubsystem>();
        runtime_->loadSceneNow("Boot");
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i)
            runtime_->frame(kFrame);
    }
    void runFor(float seconds) { runFrames(static_cast<int>(std::lround(seconds / kFrame))); }

    // A silent clip of exactly `seconds` (1000 samples per second).
    static sc::Asset<sc::AudioClip> clip(const std::string& name, float seconds) {
        const auto samples = static_cast<std::size_t>(std::lround(seconds * 1000.0f));
        return {std::make_shared<sc::AudioClip>(name, std::vector<float>(samples, 0.0f), 1000), name};
    }

    sc::test::ContentFixture files_;
    std::unique_ptr<sc::Runtime> runtime_;
    std::vector<std::string> logLines_;
};

}  // namespace game::test
