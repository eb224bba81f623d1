#pragma once
// The settings page's ghost switch, on its button: flips the stored "ShowGhosts" and shows the
// mark of the state it is in.
#include "platform/core/Component.h"

namespace game {

class GhostSwitch : public sc::Component {
  public:
    sc::Ref<sc::SceneObject> onMark, offMark;

    static void Reflect(sc::TypeBuilder<GhostSwitch>& t);

    void OnEnable() override;
    void Flip();

  private:
    void showMarks();
};

}  // namespace game
