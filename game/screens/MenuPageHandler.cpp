/*
 * Drives the main menu. Awake stores the instance and sets the sound icons, then Start either
 * shows the menu through Open or passes straight to level selection through Play. Open replays a
 * staggered entrance that ends in a delayed pulse on the play button. Buttons that lead to another
 * page share one order: click sound, this object off, next page opened. The sound button works on
 * the flags that SoundSwitch handles, and Open reloads those flags.
 */
#include "game/screens/MenuPageHandler.h"

#include "game/ClassInstance.h"
#include "game/audio/AudioClipManager.h"
#include "game/audio/BGSoundManager.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/screens/AwardsPage.h"
#include "game/screens/LevelSelectionHandler.h"
#include "game/screens/MenuClick.h"
#include "game/screens/RecordsPage.h"
#include "game/screens/SoundSwitch.h"
#include "game/screens/settingsPage.h"
#include "game/services/AdManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tween.h"

namespace game {

namespace {

// Stops the object's tweens, scale 1, then springs it up from nothing.
void popFromNothing(sc::SceneObject* object, float delay, float time) {
    if (!object) return;
    sc::Tween::Stop(*object);
    // ScaleFrom ends at the scale the object has when it is called. Without this reset, a button
    // caught in the middle of its pulse, say at 1.05, would settle there instead of at 1.
    object->transform().setLocalScale(sc::Vec3(1, 1, 1));
    sc::Tween::ScaleFrom(*object, {0, 0}, {.time = time, .delay = delay, .ease = sc::EaseType::spring});
}

}  // namespace

MenuPageHandler* MenuPageHandler::Instance() {
    // The search includes switched-off objects because the page's own buttons switch it off, and
    // RecordsPage::Close must still find it to open it again.
    return keptInstance(_instance, InstanceSearch::AlsoSwitchedOff);
}

void MenuPageHandler::resetClassState() {
    _instance.reset();
}

// The strings are the names under which fields and methods are registered, so renaming a member
// does not rename its entry. timeStamp is listed although it is private.
void MenuPageHandler::Reflect(sc::TypeBuilder<MenuPageHandler>& t) {
    t.field("soundOn", &MenuPageHandler::soundOn)
        .field("soundOff", &MenuPageHandler::soundOff)
        .field("title", &MenuPageHandler::title)
        .field("playBtn", &MenuPageHandler::playBtn)
        .field("settingsBtn", &MenuPageHandler::settingsBtn)
        .field("LBBtn", &MenuPageHandler::LBBtn)
        .field("AchBtn", &MenuPageHandler::AchBtn)
        .field("RatingBtn", &MenuPageHandler::RatingBtn)
        .field("timeStamp", &MenuPageHandler::timeStamp)
        .op("Open", &MenuPageHandler::Open)
        .op("Close", &MenuPageHandler::Close)
        .op("Play", &MenuPageHandler::Play)
        .op("settingsClick", &MenuPageHandler::settingsClick)
        .op("OpenRate", &MenuPageHandler::OpenRate)
        .op("OpenMoreGames", &MenuPageHandler::OpenMoreGames)
        .op("LBClick", &MenuPageHandler::LBClick)
        .op("AchClick", &MenuPageHandler::AchClick)
        .op("leaderBoardClick", &MenuPageHandler::leaderBoardClick)
        .op("achievementClick", &MenuPageHandler::achievementClick)
        .op("SoundOnOff", &MenuPageHandler::SoundOnOff)
        .op("AnimPlayBtn", &MenuPageHandler::AnimPlayBtn)
        .op("SetToggles", &MenuPageHandler::SetToggles);
}

void MenuPageHandler::Awake() {
    _instance = this;
    SetToggles();
}

void MenuPageHandler::Start() {
    if (AudioClipManager* clips = AudioClipManager::Instance()) clips->Play(MenuSounds::BG);
    BGSoundManager::Instance()->SetVolume(100);
    gamePlayHandler::directPlayInGame = false;
    // Coming back from a level, Play hides the menu at once, so Open's entrance tweens and pulse
    // are not started. Play also makes the click sound on this path, though no button was pressed.
    if (gamePlayHandler::cameFromLvlComplete)
        Play();
    else
        Open();
}

void MenuPageHandler::Open() {
    gameObject().SetActive(true);
    SetToggles();
    // Both tweens share delay and time, so the title grows while it moves in from y 1000 and
    // settles at 1.0 s, just as the play button starts.
    if (sc::SceneObject* t = title.get()) {
        sc::Tween::ScaleFrom(*t, {0, 0}, {.time = 0.5f, .delay = 0.5f, .ease = sc::EaseType::spring});
        sc::Tween::MoveFrom(*t, sc::AxisValues::y(1000),
                            {.time = 0.5f, .delay = 0.5f, .ease = sc::EaseType::spring});
    }
    // Delay plus time gives each button's end: play 1.5 s, settings 1.8 s, AchBtn 1.85 s, LBBtn
    // 1.9 s and rating 2.2 s.
    popFromNothing(playBtn.get(), 1.0f, 0.5f);
    popFromNothing(settingsBtn.get(), 1.4f, 0.4f);
    popFromNothing(AchBtn.get(), 1.4f, 0.45f);
    popFromNothing(LBBtn.get(), 1.5f, 0.4f);
    if (sc::SceneObject* rating = RatingBtn.get()) {
        if (AdManager::rated())
            rating->SetActive(false);
        else
            popFromNothing(rating, 1.7f, 0.5f);
    }
    // Dropping a pulse still waiting from an earlier Open keeps a quick close and reopen from
    // starting it too early. The new one waits 1.6 s, just after the play button's pop ends at 1.5
    // s, so the two scale tweens do not overlap.
    CancelInvoke(&MenuPageHandler::AnimPlayBtn);
    Invoke(&MenuPageHandler::AnimPlayBtn, kPulseDelay);
}

void MenuPageHandler::Close() {
    gameObject().SetActive(false);
}

void MenuPageHandler::Play() {
    MenuClick::play();
    gameObject().SetActive(false);
    if (LevelSelectionHandler* levels = LevelSelectionHandler::Instance()) levels->Open();
}

void MenuPageHandler::settingsClick() {
    sc::log::info("settings click");
    MenuClick::play();
    gameObject().SetActive(false);
    if (settingsPage* settings = settingsPage::Instance.get()) settings->Open();
}

void MenuPageHandler::OpenRate() {
    MenuClick::play();
    // Unlike the page buttons, this one leaves the menu switched on.
    if (AdManager* ads = AdManager::Instance()) ads->RateUS();
}

void MenuPageHandler::OpenMoreGames() {
    MenuClick::play();
    if (AdManager* ads = AdManager::Instance()) ads->Moregames();
}

void MenuPageHandler::LBClick() {
    MenuClick::play();
    gameObject().SetActive(false);
    if (RecordsPage* records = RecordsPage::Instance()) records->Open();
}

void MenuPageHandler::AchClick() {
    MenuClick::play();
    gameObject().SetActive(false);
    if (AwardsPage* awards = AwardsPage::Instance()) awards->Open();
}

void MenuPageHandler::leaderBoardClick() {
    sc::log::info("leaderBoardClick");
}

void MenuPageHandler::achievementClick() {
    sc::log::info("achievementClick");
}

void MenuPageHandler::SoundOnOff() {
    // The flags must flip first, because animateIcons reads the new sound flag to choose which
    // icon to show. With timeStamp at 0.15, the old icon shrinks until 0.15 s and the new one pops
    // up until 0.30 s.
    SoundSwitch::flipBoth();
    SoundSwitch::animateIcons(soundOn.get(), soundOff.get(), timeStamp);
}

// Swings the button between its own scale and 1.1 without end; the next Open stops it through
// popFromNothing.
void MenuPageHandler::AnimPlayBtn() {
    if (sc::SceneObject* play = playBtn.get())
        sc::Tween::ScaleTo(*play, {1.1f, 1.1f},
                           {.time = 0.5f, .loop = sc::LoopType::pingPong, .isLocal = true});
}

void MenuPageHandler::SetToggles() {
    // Loading comes first, since showIcons picks the icon from the flag as it stands.
    SoundSwitch::loadSaved();
    SoundSwitch::showIcons(soundOn.get(), soundOff.get());
}

}  // namespace game
