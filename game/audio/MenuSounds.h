#pragma once
// Sound numbers of the menu scene: indexes into its AudioClipManager.Sounds table.
namespace game {

enum class MenuSounds {
    BG = 0,
    Button = 1,
    Loading = 2,
    LoadingIn = 3,
    LoadingOut = 4,
    MenuIntro = 5,
    CharacterSound = 6,
    VSSound = 7
};

}  // namespace game
