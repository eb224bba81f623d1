/*
 * Keeps one live component between the game and sc::AdService. Start claims _instance, makes sure
 * the AdSystem subsystem and the service are running, then calls callrequests, which attaches the
 * event handlers and asks for the first interstitial. After that, calls go out through Showmainad
 * and showreward, and the outcome comes back through the service's events, of which only
 * rewardedEarned does more than log. subscriptions_ holds what OnDestroy needs to detach the
 * handlers again.
 */
#include "game/services/AdNetworkScript.h"

#include <string>

#include "game/services/AdManager.h"
#include "platform/ads/AdService.h"
#include "platform/ads/AdSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

namespace {
const std::string kTag = "AdNetworkScript: ";

void note(const std::string& line) {
    sc::log::info(kTag + line);
}

// Adds `handler` to `event`; the result takes it off again.
template <class... Args, class F>
std::function<void()> listen(sc::Event<Args...>& event, F handler) {
    // The returned remover keeps a reference to the event and a copy of the handle, so the event
    // must outlive it; the events passed in here are static members of AdService.
    const auto handle = event.add(std::move(handler));
    return [&event, handle] { event.remove(handle); };
}
}  // namespace

void AdNetworkScript::resetClassState() {
    _instance.reset();
}

void AdNetworkScript::Reflect(sc::TypeBuilder<AdNetworkScript>& t) {
    t.op("callrequests", &AdNetworkScript::callrequests)
        .op("requestmainad", &AdNetworkScript::requestmainad)
        .op("Showmainad", &AdNetworkScript::Showmainad)
        .op("showreward", &AdNetworkScript::showreward)
        .op("OnApplicationPause", &AdNetworkScript::OnApplicationPause);
}

void AdNetworkScript::Start() {
    // A copy arriving with a reloaded boot scene leaves the running service alone.
    if (AdNetworkScript* live = _instance.get(); live && live != this) return;
    // Claimed before the service is touched. A later copy finds this instance and returns above,
    // so it adds no handlers of its own.
    _instance = this;
    sc::Runtime& runtime = gameObject().runtime();
    if (!runtime.subsystem<sc::AdSystem>()) runtime.addSubsystem<sc::AdSystem>();
    // The service checks the settings it runs with, so it starts before the check.
    if (!sc::AdService::initialised()) {
        note("starting the ad service");
        sc::AdService::init(sc::AdSettings::fromProject(runtime.project()));
    }
    note("validating the integration");
    sc::AdService::validateIntegration();
    note("ad service version " + std::string(sc::AdService::versionText()));
    callrequests();
}

void AdNetworkScript::OnDestroy() {
    unsubscribe();
    // Only the holder empties the slot, so destroying a copy that returned early from Start leaves
    // the running instance reachable.
    if (_instance.get() == this) _instance.reset();
}

void AdNetworkScript::unsubscribe() {
    // Clearing the list alone would leave the handlers attached to the service's events, so each
    // remover runs first.
    for (const auto& remove : subscriptions_)
        remove();
    subscriptions_.clear();
}

void AdNetworkScript::callrequests() {
    using sc::AdService;
    // Lets callrequests run again: without this, a second call would leave two rewardedEarned
    // handlers, and one completed video would reach OnRewardedEarned twice.
    unsubscribe();
    auto& s = subscriptions_;
    s.push_back(listen(AdService::interstitialLoaded, [] { note("interstitial ready"); }));
    s.push_back(listen(AdService::interstitialLoadFailed,
                       [](const std::string& why) { note("interstitial load failed: " + why); }));
    s.push_back(listen(AdService::interstitialShown, [] { note("interstitial shown"); }));
    s.push_back(listen(AdService::interstitialShowFailed,
                       [](const std::string& why) { note("interstitial show failed: " + why); }));
    s.push_back(listen(AdService::interstitialClosed, [] { note("interstitial closed"); }));
    s.push_back(listen(AdService::rewardedLoaded, [] { note("rewarded video loaded"); }));
    s.push_back(listen(AdService::rewardedLoadFailed,
                       [](const std::string& why) { note("rewarded video load failed: " + why); }));
    s.push_back(listen(AdService::rewardedAvailabilityChanged, [](bool available) {
        note(available ? "rewarded video available" : "rewarded video unavailable");
    }));
    s.push_back(listen(AdService::rewardedShown, [] { note("rewarded video opened"); }));
    s.push_back(listen(AdService::rewardedShowFailed,
                       [](const std::string& why) { note("rewarded video show failed: " + why); }));
    s.push_back(listen(AdService::rewardedClosed, [] { note("rewarded video closed"); }));
    s.push_back(listen(AdService::rewardedEarned, [](const sc::AdReward& reward) {
        // The manager is looked up when the reward arrives, not when the handler is added; with no
        // manager the reward is only logged.
        if (AdManager* ads = AdManager::Instance()) ads->OnRewardedEarned();
        sc::log::error(kTag + "rewarded " + std::to_string(reward.amount) + " " + reward.name + " (" +
                       reward.placement + ")");
    }));
    requestmainad();
}

void AdNetworkScript::requestmainad() {
    sc::AdService::loadInterstitial();
}

void AdNetworkScript::Showmainad() {
    sc::log::info(kTag + "interstitial requested");
    if (sc::AdService::isInterstitialReady())
        sc::AdService::showInterstitial();
    else
        sc::log::error(kTag + "no interstitial ready");
    // Scheduled whether or not an ad was shown, so a miss also leads to a new load request one
    // second later.
    Invoke(&AdNetworkScript::requestmainad, kReloadDelay);
}

void AdNetworkScript::showreward() {
    sc::log::error(kTag + "rewarded video requested");
    // No load is requested here, unlike in Showmainad. Showing the video pays nothing by itself;
    // payment waits for the rewardedEarned event.
    if (sc::AdService::isRewardedReady())
        sc::AdService::showRewarded();
    else
        sc::log::error(kTag + "no rewarded video available");
}

void AdNetworkScript::OnApplicationPause(bool isPaused) {
    note(isPaused ? "app in the background" : "app in the foreground");
    sc::AdService::setAppPaused(isPaused);
}

}  // namespace game
