/*
 * Simulates an ad network with timers. Each ad kind has a slot that goes from Empty to Loading to
 * Ready, or back to Empty on no fill, and show() empties a Ready slot to put its ad on screen. One
 * ad shows at a time; its state is shared by show(), advancePanel(), the two presses and panel().
 * Time passes only through advance(), and whatever happens is queued until takeEvents() collects
 * it.
 */
#include "platform/ads/LocalAdProvider.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace sc {

namespace {
// Timers compare against this so a countdown of n frames of 1/35 s ends on frame n, not n + 1.
constexpr double kEpsilon = 1e-6;

std::string kindName(AdKind kind) {
    return kind == AdKind::Interstitial ? "interstitial" : "rewarded video";
}
}  // namespace

LocalAdProvider::LocalAdProvider(AdSettings settings) : settings_(std::move(settings)) {
    if (settings_.autoLoadRewarded) load(AdKind::Rewarded);
}

// Ignored while an ad is loading or ready, so repeated requests neither restart the wait nor count
// towards the flaky pattern.
void LocalAdProvider::load(AdKind kind) {
    if (slot(kind).state != SlotState::Empty) return;
    startLoad(kind, settings_.mode == AdMode::Slow ? settings_.slowLoadDelay : settings_.loadDelay);
}

// Whether the request fills is settled here, though it shows only when the wait is over. In flaky
// mode the slot's own count decides: request 1 fills, 2 fails, 3 fills.
void LocalAdProvider::startLoad(AdKind kind, double delay) {
    Slot& s = slot(kind);
    ++s.requests;
    const bool flakyMiss = settings_.mode == AdMode::Flaky && s.requests % 2 == 0;
    s.fills = settings_.mode != AdMode::Never && !flakyMiss;
    s.wait = delay;
    s.state = SlotState::Loading;
    log::info("ad service: loading " + kindName(kind));
}

bool LocalAdProvider::isReady(AdKind kind) const {
    return slot(kind).state == SlotState::Ready;
}

bool LocalAdProvider::show(AdKind kind) {
    const AdEventType failed =
        kind == AdKind::Interstitial ? AdEventType::InterstitialShowFailed : AdEventType::RewardedShowFailed;
    // Tested before readiness, so a request made during an ad gives this reason even when its own
    // slot is ready.
    if (showing_) {
        log::info("ad service: cannot show " + kindName(kind) + ", another ad is showing");
        emit(failed, "another ad is showing");
        return false;
    }
    if (!isReady(kind)) {
        log::info("ad service: cannot show " + kindName(kind) + ", none is ready");
        emit(failed, "not ready");
        return false;
    }
    // The ad is used up as it goes on screen, so the next one of its kind can load while this one
    // plays.
    slot(kind).state = SlotState::Empty;
    showing_ = true;
    showingKind_ = kind;
    elapsed_ = 0;
    countdownDone_ = false;
    rewardText_ = nullptr;
    log::info("ad service: showing " + kindName(kind));
    if (kind == AdKind::Rewarded) emitAvailability(false);
    emit(kind == AdKind::Interstitial ? AdEventType::InterstitialShown : AdEventType::RewardedShown);
    return true;
}

// A pause stops loads, the retry and the ad on screen together. A negative step counts as 0, so
// time never runs backwards.
void LocalAdProvider::advance(float realSeconds) {
    if (paused_) return;
    const double dt = std::max(0.0f, realSeconds);
    advanceSlot(AdKind::Interstitial, dt);
    advanceSlot(AdKind::Rewarded, dt);
    // A negative value means that no retry is waiting. If the game has asked for a video in the
    // meantime, load() finds the slot busy and the retry does nothing.
    if (rewardedRetry_ >= 0) {
        rewardedRetry_ -= dt;
        if (rewardedRetry_ <= kEpsilon) {
            rewardedRetry_ = -1;
            load(AdKind::Rewarded);
        }
    }
    advancePanel(dt);
}

// The wait is checked only here, so even a load with no delay finishes at an advance() and never
// inside load().
void LocalAdProvider::advanceSlot(AdKind kind, double dt) {
    Slot& s = slot(kind);
    if (s.state != SlotState::Loading) return;
    s.wait -= dt;
    if (s.wait <= kEpsilon) finishLoad(kind);
}

void LocalAdProvider::finishLoad(AdKind kind) {
    Slot& s = slot(kind);
    const bool interstitial = kind == AdKind::Interstitial;
    if (s.fills) {
        s.state = SlotState::Ready;
        log::info("ad service: " + kindName(kind) + " loaded");
        emit(interstitial ? AdEventType::InterstitialLoaded : AdEventType::RewardedLoaded);
        if (!interstitial) emitAvailability(true);
        return;
    }
    // Back to Empty, or load() would refuse every later request. Only a rewarded video is retried
    // by itself; an interstitial waits for the game to ask again.
    s.state = SlotState::Empty;
    log::info("ad service: " + kindName(kind) + " failed to load: no fill");
    emit(interstitial ? AdEventType::InterstitialLoadFailed : AdEventType::RewardedLoadFailed, "no fill");
    if (!interstitial && settings_.autoLoadRewarded) rewardedRetry_ = settings_.retryDelay;
}

float LocalAdProvider::countdownLength() const {
    return showingKind_ == AdKind::Interstitial ? settings_.interstitialDuration : settings_.rewardedDuration;
}

// The early close is tested before the normal end, so one long step past both still loses the
// reward. With a 5 s video it comes at 2.5 s. With autoClose the ad closes in the very step that
// ends its countdown.
void LocalAdProvider::advancePanel(double dt) {
    if (!showing_) return;
    elapsed_ += dt;
    const bool rewarded = showingKind_ == AdKind::Rewarded;
    if (rewarded && settings_.mode == AdMode::EarlyClose && !countdownDone_ &&
        elapsed_ >= settings_.rewardedDuration / 2 - kEpsilon) {
        log::info("ad service: the player closed the rewarded video early");
        close(false);
        return;
    }
    if (!countdownDone_ && elapsed_ >= countdownLength() - kEpsilon) completeCountdown();
    if (countdownDone_ && settings_.autoClose) close(true);
}

void LocalAdProvider::completeCountdown() {
    countdownDone_ = true;
    if (showingKind_ == AdKind::Rewarded) log::info("ad service: rewarded video completed");
}

// The single way off the screen, for presses, autoClose and the early close. The earned event is
// queued before the closed one, so a handler of the latter already knows the outcome. The next
// load comes last, and does nothing if the slot was refilled while the video played.
void LocalAdProvider::close(bool completed) {
    showing_ = false;
    rewardText_ = nullptr;
    const bool rewarded = showingKind_ == AdKind::Rewarded;
    log::info("ad service: " + kindName(showingKind_) + (completed ? " closed" : " closed before its end"));
    // The reward is collected as a watched video closes: once per video, never for a skip.
    if (rewarded && completed) emit(AdEventType::RewardedEarned);
    emit(rewarded ? AdEventType::RewardedClosed : AdEventType::InterstitialClosed);
    if (rewarded && settings_.autoLoadRewarded) load(AdKind::Rewarded);
}

bool LocalAdProvider::interstitialSkippable() const {
    return showingKind_ == AdKind::Interstitial && elapsed_ >= settings_.interstitialSkipAfter - kEpsilon;
}

// Together with pressSkip() this splits an ad's life at countdownDone_: at any moment at most one
// of the two can succeed, so a skip cannot collect a reward.
bool LocalAdProvider::pressClose() {
    if (!showing_ || !countdownDone_) return false;
    close(true);
    return true;
}

bool LocalAdProvider::pressSkip() {
    if (!showing_ || countdownDone_) return false;
    if (showingKind_ == AdKind::Interstitial && !interstitialSkippable()) return false;
    log::info("ad service: the player skipped the " + kindName(showingKind_));
    close(false);
    return true;
}

// show() and close() both drop the text, so a name cannot carry over to another video.
void LocalAdProvider::nameReward(std::function<std::string()> text) {
    if (showing_ && showingKind_ == AdKind::Rewarded) rewardText_ = std::move(text);
}

// Calls the game's reward text anew each time, so that function must still be valid to call for as
// long as the video shows.
AdPanel LocalAdProvider::panel() const {
    AdPanel p;
    if (!showing_) return p;
    p.visible = true;
    p.kind = showingKind_;
    if (rewardText_) p.reward = rewardText_();
    p.duration = countdownLength();
    // Pinned to 0 once done, since the countdown may end a hair early by kEpsilon and leave a tiny
    // remainder.
    p.secondsLeft = countdownDone_ ? 0.0f : static_cast<float>(std::max(0.0, p.duration - elapsed_));
    p.closable = countdownDone_;
    const bool rewarded = showingKind_ == AdKind::Rewarded;
    p.skippable = !countdownDone_ && (rewarded || interstitialSkippable());
    // With a delay of 2 s, an interstitial 0.5 s in has 1.5 s to go. A rewarded video has no delay
    // and keeps 0.
    if (!rewarded && !countdownDone_)
        p.secondsToSkip = static_cast<float>(std::max(0.0, settings_.interstitialSkipAfter - elapsed_));
    return p;
}

void LocalAdProvider::emit(AdEventType type, std::string reason) {
    events_.push_back({type, std::move(reason), false});
}

void LocalAdProvider::emitAvailability(bool available) {
    events_.push_back({AdEventType::RewardedAvailabilityChanged, {}, available});
}

// Appends, so events already waiting in `out` keep their place ahead of these. The clear drops the
// moved-from entries, so each event is handed over once.
void LocalAdProvider::takeEvents(std::vector<AdEvent>& out) {
    out.insert(out.end(), std::make_move_iterator(events_.begin()), std::make_move_iterator(events_.end()));
    events_.clear();
}

}  // namespace sc
