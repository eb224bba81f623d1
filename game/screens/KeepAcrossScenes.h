#pragma once
// Keeps its object (a root object) alive when another scene loads.
#include "platform/core/Component.h"

namespace game {

class KeepAcrossScenes : public sc::Component {
  public:
    void Awake() override;
};

}  // namespace game
