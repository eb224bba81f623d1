/*
 * Offers a resume after a crash and leads to one of two ends. Closing the screen opens LevelFail;
 * watching the video leaves a code in AdManager, whose payout comes back through receiveReward to
 * videoresumereward, which closes the screen and resumes the level. isOnlyClosePop tells Close
 * which of the two is happening, and the controller's isRunOver blocks both opening and resuming
 * once the run has ended.
 */
#include "game/screens/crashPage.h"

#include "game/ClassInstance.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/progress/StoredKeys.h"
#include "game/screens/LevelFail.h"
#include "game/screens/ScreenMotion.h"
#include "game/services/AdManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

crashPage* crashPage::Instance() {
    return keptInstance(_instance, InstanceSearch::AlsoSwitchedOff);
}

void crashPage::resetClassState() {
    _instance.reset();
}

void crashPage::Reflect(sc::TypeBuilder<crashPage>& t) {
    t.field("WatchResumeLevel", &crashPage::WatchResumeLevel)
        .field("popUp", &crashPage::popUp)
        .field("closeBtn", &crashPage::closeBtn)
        .field("isOnlyClosePop", &crashPage::isOnlyClosePop)
        .op("Open", &crashPage::Open)
        .op("Close", &crashPage::Close)
        .op("watchVideoToResume", &crashPage::watchVideoToResume)
        .op("videoresumereward", &crashPage::videoresumereward);
}

void crashPage::Awake() {
    _instance = this;
    gameObject().SetActive(false);
}

namespace {

bool runIsOver() {
    const gamePlayHandler* controller = gamePlayHandler::Instance();
    // Without a controller the run counts as not over, so the screen can still open.
    return controller && controller->isRunOver;
}

}  // namespace

void crashPage::Open() {
    // A result screen already ended the run (the pause screen's home button, for one).
    if (runIsOver()) return;
    back_.opened();
    gameObject().SetActive(true);
    if (popUp) popUp->transform().setLocalPosition(sc::Vec3(22, 48, 0));
    ScreenMotion::slideInFromX(popUp.get(), -1300, 0, 0.4f);
    if (WatchResumeLevel) WatchResumeLevel->SetActive(true);
    ScreenMotion::popIn(WatchResumeLevel.get(), 0.4f, 0.3f);
    ScreenMotion::popIn(closeBtn.get(), 0.7f, 0.3f);
    // A resume leaves this true; without the reset, closing after the next crash would skip the
    // level fail screen.
    isOnlyClosePop = false;
}

void crashPage::Update() {
    if (back_.taken()) Close();
}

void crashPage::Close() {
    gameObject().SetActive(false);
    if (isOnlyClosePop) return;
    if (LevelFail* fail = LevelFail::Instance()) fail->Open();
}

void crashPage::watchVideoToResume() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowRewarded();
        ads->rewardnum = rewardNumber(RewardCode::ResumeRun);  // paid by videoresumereward
    }
}

bool crashPage::receiveReward(RewardCode code) {
    // Returning false lets AdManager go on to ask the next receiver; true ends its search.
    switch (code) {
        case RewardCode::ResumeRun:
            videoresumereward();
            return true;
        default:
            return false;
    }
}

void crashPage::videoresumereward() {
    sc::log::info("watched Video done resume game");
    // Closed while the video played: the level fail screen has ended the run.
    if (runIsOver()) {
        sc::log::info("crash screen closed before the video ended: no resume");
        // The code is cleared even though nothing is paid, so it does not linger for a later
        // reward.
        if (AdManager* ads = AdManager::Instance()) ads->rewardnum = rewardNumber(RewardCode::None);
        return;
    }
    // Must come before Close, which would otherwise open the level fail screen over the resumed
    // run.
    isOnlyClosePop = true;
    Close();
    if (gamePlayHandler* controller = gamePlayHandler::Instance()) controller->resumeLevel();
    if (AdManager* ads = AdManager::Instance()) ads->rewardnum = rewardNumber(RewardCode::None);
}

}  // namespace game
