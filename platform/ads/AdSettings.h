#pragma once
// How the local ad provider behaves: read from the project's "ads.*" settings, and the program's
// --ads option picks the availability mode. The app key, package name and developer id are
// deployment settings, never code; the app key is never written to the log.
#include <optional>
#include <string>
#include <string_view>

namespace sc {

class ProjectSettings;

enum class AdMode {
    Always,      // every load request fills
    Never,       // no fill: every load request fails
    Slow,        // fills, but only after slowLoadDelay
    Flaky,       // per ad kind, the 1st, 3rd, 5th ... request fills and the others fail
    EarlyClose,  // fills; the player closes every rewarded video before its end (no reward)
};

// "always", "never", "slow", "flaky", "early-close"; nullopt for anything else.
std::optional<AdMode> parseAdMode(std::string_view name);
std::string_view adModeName(AdMode mode);
// "always, never, slow, flaky, early-close", for help texts and error messages.
std::string_view adModeNames();

// What a completed rewarded video pays out, as the provider reports it to the game.
struct AdReward {
    std::string placement = "default";
    std::string name = "reward";
    int amount = 1;
};

struct AdSettings {
    AdMode mode = AdMode::Always;
    float loadDelay = 0.5f;              // s from a load request to its fill or no-fill
    float slowLoadDelay = 8.0f;          // s, the load delay in "slow" mode
    float interstitialDuration = 3.0f;   // s an interstitial plays
    float interstitialSkipAfter = 2.0f;  // s before an interstitial can be skipped
    float rewardedDuration = 5.0f;       // s of video before the reward is earned
    // false: a person closes the ad screen. Headless runs, tests and the autoplay set it so an
    // ad closes by itself once it has played to its end.
    bool autoClose = false;
    // Keeps one rewarded video loading or ready without being asked: after init, after each
    // rewarded video closes, and retryDelay after a failed load.
    bool autoLoadRewarded = true;
    float retryDelay = 5.0f;  // s
    AdReward reward;

    std::string appKey;  // 9 lowercase hexadecimal characters
    std::string packageName;
    std::string developerId;

    // Reads every "ads.*" setting, falling back to the defaults above. An unknown "ads.mode" is
    // logged and reads as "always".
    static AdSettings fromProject(const ProjectSettings& project);
};

// True for a well-formed app key: 9 lowercase hexadecimal characters.
bool isValidAppKey(std::string_view key);

}  // namespace sc
