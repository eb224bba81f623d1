#pragma once
// A headless run of the game's screens: a temp content folder with the boot scene (ad manager,
// ad glue, popups), an empty loader scene, a menu scene (settings page) and a level scene (level
// controller, sound table, the four level screens wired to their buttons). The local ad provider
// fills at once and closes its panels itself: an interstitial after 0.2 s, a rewarded video after
// 1 s. Classes of other folders that the screens reach by name or interface are played by the
// doubles below.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/BGSoundManager.h"
#include "game/gameplay/HintPanel.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/services/AdManager.h"
#include "game/services/RewardReceiver.h"
#include "platform/core/Runtime.h"
#include "tests/platform/core/ContentFixture.h"

namespace sc {
class Button;
class Text;
}  // namespace sc

namespace game::test {

constexpr float kFrame = 1.0f / 35.0f;  // s, the headless frame
constexpr float kRewardedSeconds = 1.0f;
constexpr float kInterstitialSeconds = 0.2f;

// The level selection page or the garage of the menu scene, as the ad manager sees them: each
// pays its rewards through the reward interface, records which reward it paid and, like the real
// pages, hands the pending reward code back as 0.
template <int N>
class RewardPageDouble : public sc::Component, public RewardReceiver {
  public:
    std::vector<std::string> calls;
    bool receiveReward(RewardCode code) override {
        const char* paid = nameOf(code);
        if (!paid) return false;
        calls.emplace_back(paid);
        if (AdManager* ads = AdManager::Instance()) ads->rewardnum = 0;
        return true;
    }

  private:
    static const char* nameOf(RewardCode code) {
        if constexpr (N == 1) return code == RewardCode::UnlockLevel ? "videolevelreward" : nullptr;
        switch (code) {
            case RewardCode::UnlockTruck:
                return "videocarreward";
            case RewardCode::GarageCoins:
                return "videocoinreward";
            case RewardCode::GaragePopupCoins:
                return "videocoinrewardpopup";
            default:
                return nullptr;
        }
    }
};

using LevelSelectionDouble = RewardPageDouble<1>;
using GarageDouble = RewardPageDouble<2>;

// The hint panel: the level fail screen cancels a hint still waiting through its interface.
class HelpDouble : public sc::Component, public HintPanel {
  public:
    std::vector<std::string> calls;
    static void Reflect(sc::TypeBuilder<HelpDouble>& t) { t.op("showHelp", &HelpDouble::showHelp); }
    void showHelp() { calls.emplace_back("showHelp"); }
    bool hintHoldsTheGame() const override { return false; }
    int hintShowing() const override { return 0; }
    void dismissHint() override {}
    void cancelPendingHint() override { CancelInvoke(&HelpDouble::showHelp); }
};

class ScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh runtime on the content folder, with the boot scene loaded and its first frame run
    // (the ad manager has counted the launch, the ad glue has started the ad service).
    void boot();
    // Boots, then loads the level scene: level `level` with truck 0. The level's first frame has run.
    void startLevel(int level = 1);
    // Boots, then loads the menu scene.
    void startMenu();

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime->frame(kFrame);
    }
    void runFor(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }
    // Long enough for a rewarded video to play to its end and close.
    void watchVideo() { runFor(kRewardedSeconds + 0.3f); }

    sc::SceneObject& object(const std::string& path) const;
    sc::Button* button(const std::string& path) const;
    std::string text(const std::string& path) const;
    sc::Vec3 scale(const std::string& path) const { return object(path).transform().localScale(); }
    bool active(const std::string& path) const { return object(path).activeSelf(); }
    // Presses the button as a player would: nothing happens while it is not interactable.
    bool click(const std::string& path) const;
    // Calls an operation through the registry, as buttons and other folders do.
    void call(const std::string& typeName, const std::string& op) const;
    template <class T>
    T* find() const {
        return runtime->FindObjectOfType<T>(true);
    }

    bool logged(const std::string& line) const;
    int loggedCount(const std::string& line) const;

    AdManager& ads() const { return *AdManager::Instance(); }
    gamePlayHandler& level() const { return *gamePlayHandler::Instance(); }
    TruckController& truck() const { return *TruckController::Instance(); }
    float musicVolume() const;
    // Live voices of the one-shot channel that are playing a clip, with their volumes.
    std::vector<float> busyVoiceVolumes() const;
    const std::vector<std::string>& openedLinks() const { return *links; }

    std::string adMode = "always";  // the local provider's mode for the next boot()
    sc::test::ContentFixture files{projectJson()};
    std::unique_ptr<sc::Runtime> runtime;
    std::vector<std::string> logLines;
    std::shared_ptr<std::vector<std::string>> links = std::make_shared<std::vector<std::string>>();

    static std::string projectJson();
};

}  // namespace game::test
