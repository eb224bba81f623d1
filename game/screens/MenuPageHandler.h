#pragma once
// The main menu page of the menu scene: title, play, settings, rating, more-games, SCORES (the
// records page) and AWARDS (the awards page) buttons, and the one sound switch. At its first frame
// it starts the menu music and opens itself, or, when the player came back from a level, goes
// straight on to level selection.
#include "platform/core/Component.h"

namespace game {

class MenuPageHandler : public sc::Component {
  public:
    sc::Ref<sc::SceneObject> soundOn;   // shown and hidden by its scale, never switched off
    sc::Ref<sc::SceneObject> soundOff;  // the same
    sc::Ref<sc::SceneObject> title;
    sc::Ref<sc::SceneObject> playBtn;
    sc::Ref<sc::SceneObject> settingsBtn;
    sc::Ref<sc::SceneObject> LBBtn;
    sc::Ref<sc::SceneObject> AchBtn;
    sc::Ref<sc::SceneObject> RatingBtn;

    static MenuPageHandler* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<MenuPageHandler>& t);

    void Awake() override;
    void Start() override;

    void Open();
    void Close();
    void Play();
    void settingsClick();
    void OpenRate();
    void OpenMoreGames();
    void LBClick();
    void AchClick();
    void leaderBoardClick();
    void achievementClick();
    void SoundOnOff();
    void AnimPlayBtn();
    void SetToggles();

  private:
    static constexpr float kPulseDelay = 1.6f;  // s after Open before the play button pulses

    static inline sc::Ref<MenuPageHandler> _instance;
    float timeStamp = 0.15f;  // s: length of the icon shrink and delay of the icon pop
};

}  // namespace game
