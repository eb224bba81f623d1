/*
 * Static front between the game and a single LocalAdProvider. Calls are forwarded while a provider
 * exists; before init they answer with false, the default settings or an empty panel. What
 * happened travels back through two queues: the provider collects its own events, and tick() moves
 * them into pending_, where a show call made before init puts its failure directly. Only tick()
 * hands events to the handlers, so a handler never runs inside the call that caused its event.
 */
#include "platform/ads/AdService.h"

#include <utility>

#include "platform/ads/LocalAdProvider.h"
#include "platform/core/Log.h"

namespace sc {

// Null means not initialised; each forwarding method tests for that.
std::unique_ptr<LocalAdProvider> AdService::provider_;
std::vector<AdEvent> AdService::pending_;

namespace {
// settings() returns a reference, so the defaults need an object that lives as long as the
// program.
const AdSettings kDefaults;
}  // namespace

// The settings are moved into the provider last, after the log lines have read them. On a second
// call the old provider goes with its loads, its ad on screen and the events it still held, while
// pending_ and the registered handlers stay.
void AdService::init(AdSettings settings) {
    log::info("ad service: " + std::string(versionText()) + ", mode " +
              std::string(adModeName(settings.mode)));
    log::info(settings.appKey.empty() ? "ad service: app key missing" : "ad service: app key set");
    provider_ = std::make_unique<LocalAdProvider>(std::move(settings));
}

bool AdService::initialised() {
    return provider_ != nullptr;
}

// The reference is good only until the next init() or reset(), which destroy the provider that
// owns the settings.
const AdSettings& AdService::settings() {
    return provider_ ? provider_->settings() : kDefaults;
}

std::string_view AdService::versionText() {
    return "local ad provider 1.0";
}

// Goes through every check instead of stopping at the first, so one run lists all problems. Before
// init it looks at the defaults, whose deployment settings are unset, and logs four errors. A
// missing app key is reported as missing only, not as malformed too.
bool AdService::validateIntegration() {
    const AdSettings& s = settings();
    bool ok = true;
    auto problem = [&ok](const std::string& what) {
        log::error("ad service integration: " + what);
        ok = false;
    };
    if (!initialised()) problem("the service is not initialised");
    if (s.appKey.empty())
        problem("ads.appKey is not set");
    else if (!isValidAppKey(s.appKey))
        problem("ads.appKey is not 9 lowercase hexadecimal characters");
    if (s.packageName.empty()) problem("ads.packageName is not set");
    if (s.developerId.empty()) problem("ads.developerId is not set");
    if (ok) log::info("ad service integration: ok");
    return ok;
}

void AdService::setAppPaused(bool paused) {
    log::info(paused ? "ad service: app in the background" : "ad service: app in the foreground");
    if (provider_) provider_->setAppPaused(paused);
}

void AdService::loadInterstitial() {
    if (provider_)
        provider_->load(AdKind::Interstitial);
    else
        log::info("ad service: not initialised, interstitial not loaded");
}

bool AdService::isInterstitialReady() {
    return provider_ && provider_->isReady(AdKind::Interstitial);
}

bool AdService::showInterstitial() {
    if (provider_) return provider_->show(AdKind::Interstitial);
    log::info("ad service: not initialised, no interstitial shown");
    // With no provider to queue the failure, it goes straight into pending_. The caller thus gets
    // the same pair as from a provider: false now, the event at the next tick.
    pending_.push_back({AdEventType::InterstitialShowFailed, "not initialised"});
    return false;
}

void AdService::loadRewarded() {
    if (provider_)
        provider_->load(AdKind::Rewarded);
    else
        log::info("ad service: not initialised, rewarded video not loaded");
}

bool AdService::isRewardedReady() {
    return provider_ && provider_->isReady(AdKind::Rewarded);
}

bool AdService::showRewarded() {
    if (provider_) return provider_->show(AdKind::Rewarded);
    log::info("ad service: not initialised, no rewarded video shown");
    pending_.push_back({AdEventType::RewardedShowFailed, "not initialised"});
    return false;
}

bool AdService::isShowing() {
    return provider_ && provider_->isShowing();
}

void AdService::nameReward(std::function<std::string()> text) {
    if (provider_) provider_->nameReward(std::move(text));
}

// The empty panel is neither visible, closable nor skippable, which AdScreen::closeClick() relies
// on.
AdPanel AdService::panel() {
    return provider_ ? provider_->panel() : AdPanel{};
}

// The earned and closed events of a successful press wait in the provider's queue and are raised
// by the next tick.
bool AdService::pressClose() {
    return provider_ && provider_->pressClose();
}

bool AdService::pressSkip() {
    return provider_ && provider_->pressSkip();
}

// Advancing comes before collecting, so an ad that loads or ends in this step is reported in the
// same tick. The queue is raised even without a provider, or the failures queued before init would
// never arrive.
void AdService::tick(float realSeconds) {
    if (provider_) {
        provider_->advance(realSeconds);
        provider_->takeEvents(pending_);
    }
    if (pending_.empty()) return;
    // Handlers may call back into the service (and even reset it): raise from a batch of our own.
    std::vector<AdEvent> batch;
    // The swap leaves pending_ empty for whatever the handlers queue; pushing into the vector
    // being walked could invalidate the loop. If a handler calls reset(), the rest of this batch
    // is still walked, but the handlers registered until then are gone.
    batch.swap(pending_);
    for (const AdEvent& event : batch)
        raise(event);
}

// Each type passes on only the field that belongs to it: the reason for failures, the flag for
// availability. The reason is a reference into tick()'s batch, so a handler that wants to keep it
// must copy it.
void AdService::raise(const AdEvent& event) {
    switch (event.type) {
        case AdEventType::InterstitialLoaded:
            interstitialLoaded.raise();
            break;
        case AdEventType::InterstitialLoadFailed:
            interstitialLoadFailed.raise(event.reason);
            break;
        case AdEventType::InterstitialShown:
            interstitialShown.raise();
            break;
        case AdEventType::InterstitialShowFailed:
            interstitialShowFailed.raise(event.reason);
            break;
        case AdEventType::InterstitialClosed:
            interstitialClosed.raise();
            break;
        case AdEventType::RewardedLoaded:
            rewardedLoaded.raise();
            break;
        case AdEventType::RewardedLoadFailed:
            rewardedLoadFailed.raise(event.reason);
            break;
        case AdEventType::RewardedAvailabilityChanged:
            rewardedAvailabilityChanged.raise(event.available);
            break;
        case AdEventType::RewardedShown:
            rewardedShown.raise();
            break;
        case AdEventType::RewardedShowFailed:
            rewardedShowFailed.raise(event.reason);
            break;
        case AdEventType::RewardedEarned: {
            // A copy: a handler may start the service over, and with it the settings.
            const AdReward reward = settings().reward;
            rewardedEarned.raise(reward);
            break;
        }
        case AdEventType::RewardedClosed:
            rewardedClosed.raise();
            break;
    }
}

// The events are cleared in groups because each signature is a type of its own. An event added to
// the class must be added here too, or its handlers survive the reset.
void AdService::reset() {
    provider_.reset();
    pending_.clear();
    for (Event<>* e : {&interstitialLoaded, &interstitialShown, &interstitialClosed, &rewardedLoaded,
                       &rewardedShown, &rewardedClosed})
        e->clear();
    for (Event<const std::string&>* e :
         {&interstitialLoadFailed, &interstitialShowFailed, &rewardedLoadFailed, &rewardedShowFailed})
        e->clear();
    rewardedAvailabilityChanged.clear();
    rewardedEarned.clear();
}

}  // namespace sc
