#pragma once
// The rate popup: its close button appears after 5 s; rating opens this app's store page.
#include "platform/core/Component.h"

namespace game {

class rate : public sc::Component {
  public:
    sc::Ref<sc::SceneObject> closebtn;

    static void Reflect(sc::TypeBuilder<rate>& t);

    void Start() override;

    void closebtnac();
    void callRate();
    void callrateclose();

  private:
    static constexpr float kCloseButtonDelay = 5.0f;  // s of game time
};

}  // namespace game
