#pragma once
// The screens a level opens when it ends or pauses. They live in game/screens, which builds on
// gameplay, so gameplay opens them through this interface, found on the loaded scenes' objects.

namespace game {

enum class LevelScreenKind { Crash, Fail, Complete, Pause };

class LevelScreen {
  public:
    virtual LevelScreenKind levelScreenKind() const = 0;
    virtual void Open() = 0;

  protected:
    ~LevelScreen() = default;
};

// Opens the loaded scenes' screen of that kind (hidden objects included: each screen hides
// itself once built); false when no scene has one.
bool openLevelScreen(LevelScreenKind kind);

}  // namespace game
