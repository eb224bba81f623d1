#pragma once
// The ad provider that runs inside the game: it "loads" ads after a delay, fills or not as its
// mode says, and plays them as an in-game panel with a countdown. Time only moves when advance()
// is called, with real seconds, so a paused game (time scale 0) still plays ads.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdPanel.h"
#include "platform/ads/AdSettings.h"

namespace sc {

class LocalAdProvider {
  public:
    explicit LocalAdProvider(AdSettings settings);

    const AdSettings& settings() const { return settings_; }

    // Starts loading one ad of that kind unless one is loading or ready already.
    void load(AdKind kind);
    bool isReady(AdKind kind) const;
    // Opens the panel with the ready ad of that kind; false (and a show-failed event) when none is
    // ready or another ad is on screen.
    bool show(AdKind kind);
    bool isShowing() const { return showing_; }

    void advance(float realSeconds);
    // While the app is in the background nothing loads and no countdown runs.
    void setAppPaused(bool paused) { paused_ = paused; }
    bool appPaused() const { return paused_; }

    // The close button, each way it works (AdPanel.h). Each returns true when it closed the ad.
    bool pressClose();
    bool pressSkip();
    // What the rewarded video on screen pays, for its panel: asked each time the panel is read,
    // so the game may settle it just after asking for the video. Forgotten when the video closes;
    // ignored while no rewarded video shows.
    void nameReward(std::function<std::string()> text);
    AdPanel panel() const;

    // Appends the events queued since the last call to `out` and forgets them.
    void takeEvents(std::vector<AdEvent>& out);

  private:
    enum class SlotState { Empty, Loading, Ready };
    struct Slot {
        SlotState state = SlotState::Empty;
        double wait = 0;  // s until the load answers
        bool fills = false;
        std::uint64_t requests = 0;  // load requests so far, for "flaky"
    };

    Slot& slot(AdKind kind) { return kind == AdKind::Interstitial ? interstitial_ : rewarded_; }
    const Slot& slot(AdKind kind) const { return kind == AdKind::Interstitial ? interstitial_ : rewarded_; }
    void startLoad(AdKind kind, double delay);
    void finishLoad(AdKind kind);
    void advanceSlot(AdKind kind, double dt);
    void advancePanel(double dt);
    void close(bool completed);
    void completeCountdown();
    bool interstitialSkippable() const;
    void emit(AdEventType type, std::string reason = {});
    void emitAvailability(bool available);
    float countdownLength() const;

    AdSettings settings_;
    Slot interstitial_;
    Slot rewarded_;
    bool paused_ = false;

    bool showing_ = false;
    AdKind showingKind_ = AdKind::Interstitial;
    double elapsed_ = 0;  // s the panel has been on screen
    bool countdownDone_ = false;
    std::function<std::string()> rewardText_;
    double rewardedRetry_ = -1;  // s until the next automatic rewarded load; < 0: none planned

    std::vector<AdEvent> events_;
};

}  // namespace sc
