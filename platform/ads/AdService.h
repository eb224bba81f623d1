#pragma once
// The ad-mediation service as the game calls it: load, ask, show, and events for what happened.
// Behind it runs the local provider (LocalAdProvider), which plays its own in-game panels.
//
// Events are raised on the main thread from tick(), which AdSystem calls once a frame in real
// time: never from inside a call such as showRewarded(), and on while the time scale is 0.
// `rewardedEarned` is raised once per rewarded video that played to its end, as it is closed,
// never for a video skipped or closed early.
//
// While isShowing(), the ad owns the screen: AdSystem covers the game with the ad screen
// (AdScreen.h), holds game time, lowers the sound and takes the keys and the pad.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdPanel.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/Event.h"

namespace sc {

class LocalAdProvider;

class AdService {
  public:
    // Starts the provider; a second call starts over with the new settings. Logs that an app key
    // is set, never the key.
    static void init(AdSettings settings);
    static bool initialised();
    // The settings in use (the defaults before init).
    static const AdSettings& settings();
    static std::string_view versionText();
    // Logs each deployment setting that is missing or malformed; true when there is none.
    static bool validateIntegration();
    // The app went to the background (true) or came back: loads and countdowns wait meanwhile.
    static void setAppPaused(bool paused);

    static void loadInterstitial();
    static bool isInterstitialReady();
    // False, with interstitialShowFailed raised at the next tick, when nothing could be shown.
    static bool showInterstitial();
    static void loadRewarded();
    static bool isRewardedReady();
    static bool showRewarded();
    static bool isShowing();
    // Names what the rewarded video on screen pays ("+2500 coins"), for the ad screen. `text` is
    // asked each frame the screen is drawn, so a requester that settles its reward just after
    // asking for the video is named right. Ignored while no rewarded video shows.
    static void nameReward(std::function<std::string()> text);

    // The panel on screen (AdPanel.h says what it holds).
    static AdPanel panel();
    // The close button once the ad has ended: closes it as watched (a rewarded video pays).
    static bool pressClose();
    // The close button before the end: an interstitial after its skip delay, a rewarded video at
    // any time, with no reward.
    static bool pressSkip();

    // Moves the provider on by `realSeconds` and raises the events queued since the last tick.
    // Events queued by the handlers themselves are raised at the next tick.
    static void tick(float realSeconds);

    static inline Event<> interstitialLoaded;
    static inline Event<const std::string&> interstitialLoadFailed;  // reason
    static inline Event<> interstitialShown;
    static inline Event<const std::string&> interstitialShowFailed;  // reason
    static inline Event<> interstitialClosed;
    static inline Event<> rewardedLoaded;
    static inline Event<const std::string&> rewardedLoadFailed;
    static inline Event<bool> rewardedAvailabilityChanged;  // available
    static inline Event<> rewardedShown;
    static inline Event<const std::string&> rewardedShowFailed;
    static inline Event<const AdReward&> rewardedEarned;
    static inline Event<> rewardedClosed;

    // Back to the state before init, with no event handlers (tests).
    static void reset();

  private:
    static void raise(const AdEvent& event);

    static std::unique_ptr<LocalAdProvider> provider_;
    // Events waiting for the next tick.
    static std::vector<AdEvent> pending_;
};

}  // namespace sc
