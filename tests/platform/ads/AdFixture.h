#pragma once
// A runtime with the ad system, moved on in headless frames of 1/35 s, and the service reset
// around every test.
#include <gtest/gtest.h>

#include <memory>

#include "AdEventRecorder.h"
#include "platform/ads/AdService.h"
#include "platform/ads/AdSystem.h"
#include "platform/core/Runtime.h"

namespace sc::test {

inline constexpr float kFrame = 1.0f / 35;

class AdFixture : public ::testing::Test {
  protected:
    AdFixture() {
        AdService::reset();
        runtime.addSubsystem<AdSystem>();
        recorder = std::make_unique<AdEventRecorder>();
    }
    ~AdFixture() override { AdService::reset(); }

    // Headless defaults: panels close by themselves once they can; rewarded videos load only when
    // asked, so every event a test sees comes from its own requests.
    static AdSettings settings(AdMode mode) {
        AdSettings s;
        s.mode = mode;
        s.autoClose = true;
        s.autoLoadRewarded = false;
        s.appKey = "8f3a0c2d1";
        s.packageName = "org.example.steelconvoy";
        s.developerId = "example-dev";
        return s;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.frame(kFrame);
    }

    Runtime runtime;
    std::unique_ptr<AdEventRecorder> recorder;
};

}  // namespace sc::test
