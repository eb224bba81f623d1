#pragma once
// The glue between the game and the ad service: starts the service at its first frame, logs
// every event it reports, keeps an interstitial loading, and hands each completed rewarded video
// to AdManager.OnRewardedEarned exactly once. It must sit on an object that survives scene loads
// (the ad manager's own object).
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace game {

class AdNetworkScript : public sc::Component {
  public:
    static inline sc::Ref<AdNetworkScript> _instance;
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<AdNetworkScript>& t);

    void Start() override;
    void OnDestroy() override;

    void callrequests();
    void requestmainad();
    void Showmainad();
    void showreward();
    // The app went to the background (true) or came back; the front end reports it.
    void OnApplicationPause(bool isPaused);

  private:
    static constexpr float kReloadDelay = 1.0f;  // s of game time after each interstitial attempt

    void unsubscribe();

    // Removers of the service event handlers this component added.
    std::vector<std::function<void()>> subscriptions_;
};

}  // namespace game
