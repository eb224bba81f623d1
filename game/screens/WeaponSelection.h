#pragma once
// The small weapon selection panel of the menu scene. It only shows its buttons: the weapon is
// chosen in the level with the in-level weapon buttons.
#include "platform/core/Component.h"

namespace game {

class WeaponSelection : public sc::Component {
  public:
    static WeaponSelection* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<WeaponSelection>& t);

    void Awake() override;

    void Open();
    void Close();
    void SelectWeapon(int Index);

  private:
    static inline sc::Ref<WeaponSelection> _instance;
};

}  // namespace game
