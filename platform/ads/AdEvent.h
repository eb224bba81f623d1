#pragma once
// One thing the ad provider reports to the game. The provider queues them; AdService raises them
// on the main thread during the frame.
#include <string>

namespace sc {

enum class AdEventType {
    InterstitialLoaded,
    InterstitialLoadFailed,  // reason: "no fill"
    InterstitialShown,
    InterstitialShowFailed,  // reason: "not ready", "another ad is showing", "not initialised"
    InterstitialClosed,
    RewardedLoaded,
    RewardedLoadFailed,
    RewardedAvailabilityChanged,  // available: whether a rewarded video is ready now
    RewardedShown,
    RewardedShowFailed,
    RewardedEarned,  // the video played to its end; raised once per video, never after a skip
    RewardedClosed,
};

struct AdEvent {
    AdEventType type;
    std::string reason;  // why a load or show failed; empty otherwise
    bool available = false;
};

}  // namespace sc
