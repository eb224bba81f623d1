/*
 * Turns the callbacks of the static ad service into one ordered list of text. The constructor adds
 * a handler per event, and all of them append to the same vector, so the order of the lines is the
 * order in which the events were raised, across both kinds of ad. A test then takes the list and
 * compares it whole, or counts lines by how they begin.
 */
#pragma once
// Subscribes to every event of the ad service and writes each one down as a short line, so a
// test can compare what happened with a list.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"

namespace sc::test {

class AdEventRecorder {
  public:
    // The handlers capture this, so the recorder must neither move nor die while events can still
    // be raised. The fixtures reset the service in their destructor body, which runs before the
    // recorder they own is destroyed.
    AdEventRecorder() {
        AdService::interstitialLoaded.add([this] { lines.push_back("interstitial loaded"); });
        AdService::interstitialLoadFailed.add(
            [this](const std::string& why) { lines.push_back("interstitial load failed: " + why); });
        AdService::interstitialShown.add([this] { lines.push_back("interstitial shown"); });
        AdService::interstitialShowFailed.add(
            [this](const std::string& why) { lines.push_back("interstitial show failed: " + why); });
        AdService::interstitialClosed.add([this] { lines.push_back("interstitial closed"); });
        AdService::rewardedLoaded.add([this] { lines.push_back("rewarded loaded"); });
        AdService::rewardedLoadFailed.add(
            [this](const std::string& why) { lines.push_back("rewarded load failed: " + why); });
        AdService::rewardedAvailabilityChanged.add([this](bool available) {
            lines.push_back(available ? "rewarded available" : "rewarded unavailable");
        });
        AdService::rewardedShown.add([this] { lines.push_back("rewarded shown"); });
        AdService::rewardedShowFailed.add(
            [this](const std::string& why) { lines.push_back("rewarded show failed: " + why); });
        AdService::rewardedEarned.add([this](const AdReward& reward) {
            lines.push_back("rewarded earned " + std::to_string(reward.amount) + " " + reward.name + " at " +
                            reward.placement);
        });
        AdService::rewardedClosed.add([this] { lines.push_back("rewarded closed"); });
    }

    // rfind from position 0 can match only at the start of a line, so reasons after the prefix are
    // ignored. Mind short prefixes: "rewarded show" would count "rewarded shown" as well as
    // "rewarded show failed".
    int count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
    // The lines written since the last call.
    std::vector<std::string> take() {
        // The swap hands the lines over and leaves the member empty, ready for the next step of
        // the test.
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }

    std::vector<std::string> lines;
};

}  // namespace sc::test
