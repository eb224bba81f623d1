#pragma once
// Swaps the texture of its object's renderer (a mesh or a sprite) while the mouse pointer is
// over the object's collider. Textures are catalogue names; an empty one leaves the texture as
// it is. Nothing is restored when the object is switched off.
#include <string>

#include "platform/core/Component.h"

namespace game {

class HoverEffect : public sc::Component {
  public:
    std::string NormalTexxture;
    std::string HoverTexture;

    static void Reflect(sc::TypeBuilder<HoverEffect>& t);

    bool hovered() const { return hovered_; }

    void Update() override;
    void OnMouseEnter() override;
    void OnMouseExit() override;

  private:
    void showTexture(const std::string& texture);

    bool hovered_ = false;
};

}  // namespace game
