#include "game/screens/pausePanel.h"

#include "game/ClassInstance.h"
#include "game/audio/AudioClipManager.h"
#include "game/audio/BGSoundManager.h"
#include "game/audio/LoopSoundManager.h"
#include "game/audio/SETTINGUTILS.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/screens/BackPress.h"
#include "game/screens/LevelFail.h"
#include "game/screens/SoundSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace game {

pausePanel* pausePanel::Instance() {
    return keptInstance(_instance, InstanceSearch::AlsoSwitchedOff);
}

void pausePanel::resetClassState() {
    _instance.reset();
}

void pausePanel::Reflect(sc::TypeBuilder<pausePanel>& t) {
    t.field("soundOn", &pausePanel::soundOn)
        .field("soundOff", &pausePanel::soundOff)
        .field("pauseBtn", &pausePanel::pauseBtn)
        .op("Open", &pausePanel::Open)
        .op("Close", &pausePanel::Close)
        .op("retryClick", &pausePanel::retryClick)
        .op("homeClick", &pausePanel::homeClick)
        .op("SoundOnOff", &pausePanel::SoundOnOff)
        .op("SetToggles", &pausePanel::SetToggles);
}

void pausePanel::Awake() {
    _instance = this;
    SetToggles();
    gameObject().SetActive(false);
}

// The first frame comes with the first opening: the level music starts over, unheard until the
// resume turns the channel up again.
void pausePanel::Start() {
    if (AudioClipManager* clips = AudioClipManager::Instance()) clips->Play(MenuSounds::BG);
}

void pausePanel::Open() {
    openedInFrame_ = sc::Time::frameCount();
    gameObject().SetActive(true);
    setPauseButton(false);
    BGSoundManager::Instance()->SetVolume(0);
    setTruckVolume(0);
    LoopSoundManager::Instance()->PauseLoop();
}

// Escape, or the gamepad's pause or back button, closes the screen again; not in the frame whose
// press opened it, and not while the level fail screen of its home button lies over it.
void pausePanel::Update() {
    const bool pressed = BackPress::down() || sc::Input::GetActionDown("pause");
    if (!pressed || sc::Time::frameCount() == openedInFrame_) return;
    if (const gamePlayHandler* controller = gamePlayHandler::Instance(); controller && controller->isRunOver)
        return;
    Close();
}

void pausePanel::Close() {
    sc::Time::setTimeScale(1);
    setPauseButton(true);
    gameObject().SetActive(false);
    BGSoundManager::Instance()->SetVolume(kResumeMusicVolume);
    setTruckVolume(1);
    LoopSoundManager::Instance()->ResumeLoop();
}

void pausePanel::retryClick() {
    sc::Time::setTimeScale(1);
    sc::Runtime& runtime = gameObject().runtime();
    runtime.LoadScene(runtime.activeSceneName());
}

// The level fail screen takes the pause screen's place rather than opening over it.
void pausePanel::homeClick() {
    sc::Time::setTimeScale(1);
    if (LevelFail* fail = LevelFail::Instance()) fail->Open();
    gameObject().SetActive(false);
}

void pausePanel::SoundOnOff() {
    const bool on = SoundSwitch::flipBoth();
    SoundSwitch::showIcons(soundOn.get(), soundOff.get());
    if (TruckController* truck = TruckController::Instance()) {
        if (truck->accelAudio) truck->accelAudio->mute = !on;
        if (truck->idleAudio) truck->idleAudio->mute = !on;
    }
}

void pausePanel::SetToggles() {
    SoundSwitch::loadSaved();
    SoundSwitch::showIcons(soundOn.get(), soundOff.get());
}

void pausePanel::setPauseButton(bool interactable) {
    if (!pauseBtn) return;
    if (auto* button = pauseBtn->GetComponent<sc::Button>()) button->interactable = interactable;
}

void pausePanel::setTruckVolume(float volume) {
    TruckController* truck = TruckController::Instance();
    if (!truck) return;
    if (truck->accelAudio) truck->accelAudio->volume = volume;
    if (truck->idleAudio) truck->idleAudio->volume = volume;
}

}  // namespace game
