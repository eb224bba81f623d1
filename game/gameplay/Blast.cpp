/*
 * Moves the level's one blast effect to the given place, scales and restarts it, then shakes the
 * camera; a new blast therefore takes over one still showing.
 */
#include "game/gameplay/Blast.h"

#include <vector>

#include "game/gameplay/CameraShake.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void Blast::show(const sc::Vec3& position, float size) {
    gamePlayHandler* level = gamePlayHandler::Instance();
    if (sc::SceneObject* blast = level ? level->blastEffect.get() : nullptr) {
        blast->transform().setPosition(position);
        blast->transform().setLocalScale(sc::Vec3(size, size, size));
        // Switching off first restarts an effect left on by an earlier blast.
        blast->SetActive(false);
        blast->SetActive(true);
        // An emitter that does not play when switched on still plays for a blast.
        std::vector<sc::ParticleSystem*> emitters;
        blast->GetComponentsInChildren(emitters);
        for (sc::ParticleSystem* emitter : emitters)
            if (!emitter->isPlaying()) emitter->Play();
    }
    // The shake comes even when there is no level or effect.
    CameraShake::start(size);
}

}  // namespace game
