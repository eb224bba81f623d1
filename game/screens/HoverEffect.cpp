/*
 * Enter and exit events set hovered_ and swap the texture at once; Update sets the hover texture
 * again each frame, so a change made elsewhere doesn't last during a hover.
 */
#include "game/screens/HoverEffect.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void HoverEffect::Reflect(sc::TypeBuilder<HoverEffect>& t) {
    t.field("NormalTexxture", &HoverEffect::NormalTexxture).field("HoverTexture", &HoverEffect::HoverTexture);
}

void HoverEffect::Update() {
    if (hovered_) showTexture(HoverTexture);
}

void HoverEffect::OnMouseEnter() {
    hovered_ = true;
    showTexture(HoverTexture);
}

void HoverEffect::OnMouseExit() {
    hovered_ = false;
    showTexture(NormalTexxture);
}

void HoverEffect::showTexture(const std::string& texture) {
    if (texture.empty()) return;
    // With both renderers present, the mesh alone is changed.
    if (auto* mesh = GetComponent<sc::MeshRenderer>())
        mesh->material.texture = texture;
    else if (auto* sprite = GetComponent<sc::SpriteRenderer>())
        sprite->texture = texture;
}

}  // namespace game
