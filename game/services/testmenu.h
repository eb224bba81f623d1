#pragma once
// A test panel with one button per ad kind. Its rewarded video sets no reward code, so it pays
// whatever code is still pending (normally none).
#include "platform/core/Component.h"

namespace game {

class testmenu : public sc::Component {
  public:
    static void Reflect(sc::TypeBuilder<testmenu>& t);

    void Showmainad();
    void showrewardad();
};

}  // namespace game
