/*
 * Turns the project's "ads.*" settings into an AdSettings and translates availability modes to and
 * from their names. fromProject() starts from the struct's defaults and passes each as the
 * fallback for its own setting, so a project states only what it changes. Durations pass through
 * seconds(), the mode through parseAdMode().
 */
#include "platform/ads/AdSettings.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"

namespace sc {

namespace {
// Both parseAdMode() and adModeName() read this table, so the two directions agree. The list in
// adModeNames() is written out separately and must be kept in step by hand.
constexpr std::array<std::pair<std::string_view, AdMode>, 5> kModes = {{
    {"always", AdMode::Always},
    {"never", AdMode::Never},
    {"slow", AdMode::Slow},
    {"flaky", AdMode::Flaky},
    {"early-close", AdMode::EarlyClose},
}};

// Negative times become 0, so -2 means at once; the provider's timers never start below zero.
float seconds(const ProjectSettings& project, std::string_view path, float fallback) {
    return std::max(0.0f, project.getFloat(path, fallback));
}
}  // namespace

// The match is exact, including case: "Slow" gives nullopt.
std::optional<AdMode> parseAdMode(std::string_view name) {
    for (const auto& [text, mode] : kModes) {
        if (text == name) return mode;
    }
    return std::nullopt;
}

std::string_view adModeName(AdMode mode) {
    for (const auto& [text, m] : kModes) {
        if (m == mode) return text;
    }
    // Reached only by a value that has no row in the table.
    return "always";
}

std::string_view adModeNames() {
    return "always, never, slow, flaky, early-close";
}

// The length is tested first; capital A to F do not pass.
bool isValidAppKey(std::string_view key) {
    return key.size() == 9 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

AdSettings AdSettings::fromProject(const ProjectSettings& project) {
    AdSettings s;
    const std::string modeName = project.getString("ads.mode", adModeName(s.mode));
    // A bad name leaves s.mode at its default, which is the "always" the message mentions.
    if (auto mode = parseAdMode(modeName)) {
        s.mode = *mode;
    } else {
        log::error("ads.mode \"" + modeName + "\" is not one of " + std::string(adModeNames()) +
                   "; using always");
    }
    s.loadDelay = seconds(project, "ads.loadDelay", s.loadDelay);
    s.slowLoadDelay = seconds(project, "ads.slowLoadDelay", s.slowLoadDelay);
    s.interstitialDuration = seconds(project, "ads.interstitialDuration", s.interstitialDuration);
    s.interstitialSkipAfter = seconds(project, "ads.interstitialSkipAfter", s.interstitialSkipAfter);
    s.rewardedDuration = seconds(project, "ads.rewardedDuration", s.rewardedDuration);
    s.autoClose = project.getBool("ads.autoClose", s.autoClose);
    s.autoLoadRewarded = project.getBool("ads.autoLoadRewarded", s.autoLoadRewarded);
    s.retryDelay = seconds(project, "ads.retryDelay", s.retryDelay);
    s.reward.placement = project.getString("ads.rewardPlacement", s.reward.placement);
    s.reward.name = project.getString("ads.rewardName", s.reward.name);
    s.reward.amount = project.getInt("ads.rewardAmount", s.reward.amount);
    // These three have no usable default. Left empty, they are reported by
    // AdService::validateIntegration().
    s.appKey = project.getString("ads.appKey", "");
    s.packageName = project.getString("ads.packageName", "");
    s.developerId = project.getString("ads.developerId", "");
    return s;
}

}  // namespace sc
