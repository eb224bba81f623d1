#pragma once
// The loader scene: at its first frame keeps the screen from sleeping and loads the menu scene.
#include "platform/core/Component.h"

namespace game {

class LoadMenu : public sc::Component {
  public:
    void Start() override;
};

}  // namespace game
