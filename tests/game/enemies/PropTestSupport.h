#pragma once
// The four destructible props built the way level content has them, and the throw a piece
// should get: what the runtime's explosion gives a lone 1 kg box for the same strength and
// centre, capped as every piece of debris is (DebrisFlight).
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../LevelFixture.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/enemies/barrelController.h"
#include "game/enemies/cratesController.h"
#include "game/enemies/doorController.h"
#include "game/enemies/oilTanker.h"
#include "game/gameplay/DebrisFlight.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Rigidbody.h"

namespace game::test {

enum class PropKind { Crates, Barrels, Door, Tanker };

inline const char* tagOf(PropKind kind) {
    switch (kind) {
        case PropKind::Crates:
            return "crates";
        case PropKind::Barrels:
            return "barrels";
        case PropKind::Door:
            return "door";
        case PropKind::Tanker:
            return "oilTank";
    }
    return "";
}

inline void PrintTo(PropKind kind, std::ostream* os) {
    *os << tagOf(kind);
}

class PropFixture : public LevelFixture {
  protected:
    PropFixture() { registerEnemiesTypes(); }

    // A prop at `position` with `health`; crate stacks and barrel groups get `pieces` children
    // spaced 3 units apart along x.
    Damageable* makeProp(PropKind kind, float health, sc::Vec3 position = {10, 2, 0}, int pieces = 3) {
        target = addProp(kind, health, position, pieces);
        return target;
    }

    sc::SceneObject* prop = nullptr;
    Damageable* target = nullptr;

  private:
    Damageable* addProp(PropKind kind, float health, sc::Vec3 position, int pieces) {
        prop = box(tagOf(kind), position, {2, 2}, sc::RigidbodyType2D::Kinematic, tagOf(kind));
        std::vector<sc::Ref<sc::SceneObject>> parts;
        const bool hasPieces = kind == PropKind::Crates || kind == PropKind::Barrels;
        for (int i = 0; hasPieces && i < pieces; ++i) {
            sc::SceneObject* piece = runtime.createObject("piece" + std::to_string(i), prop);
            piece->transform().setLocalPosition({3.0f * static_cast<float>(i), 0, 0});
            parts.emplace_back(piece);
        }
        switch (kind) {
            case PropKind::Crates: {
                auto* c = prop->AddComponent<cratesController>();
                c->Health = health;
                c->crates = parts;
                return c;
            }
            case PropKind::Barrels: {
                auto* c = prop->AddComponent<barrelController>();
                c->Health = health;
                c->barrels = parts;
                return c;
            }
            case PropKind::Door: {
                auto* c = prop->AddComponent<doorController>();
                c->Health = health;
                return c;
            }
            case PropKind::Tanker: {
                auto* c = prop->AddComponent<oilTanker>();
                c->Health = health;
                return c;
            }
        }
        return nullptr;
    }

  protected:
    // The prop's Health, read by its registered field name.
    float health() const {
        sc::Component& c = *dynamic_cast<sc::Component*>(target);
        const sc::FieldInfo* field = c.type().findField("Health");
        return *static_cast<const float*>(field->address(c.type().self(c)));
    }

    // The objects that become 3D debris.
    std::vector<sc::SceneObject*> debrisObjects() const {
        std::vector<sc::SceneObject*> out;
        if (prop->childCount() == 0) out.push_back(prop);
        for (std::size_t i = 0; i < prop->childCount(); ++i)
            out.push_back(&prop->childAt(i));
        return out;
    }

    // Frames of 0.01 s until the debris has its 3D body; the seconds that took. The frame that
    // adds the bodies runs no physics step after it, so their velocity is the throw alone.
    float runUntilDebris(float limit = 1) {
        float waited = 0;
        while (!debrisObjects().front()->GetComponent<sc::Rigidbody>() && waited < limit) {
            runtime.frame(0.01f);
            waited += 0.01f;
        }
        return waited;
    }

    sc::Vec3 expectedThrow(float strength, sc::Vec3 offset) {
        sc::SceneObject* probe = runtime.createObject("probe");
        probe->transform().setPosition({-500, 0, 0});
        probe->AddComponent<sc::BoxCollider>();
        auto* body = probe->AddComponent<sc::Rigidbody>();
        game::DebrisFlight::throwBody(*body, strength, probe->transform().position() + offset, 50);
        const sc::Vec3 v = body->velocity();
        sc::Destroy(probe);
        return v;
    }
};

inline void expectNear(sc::Vec3 actual, sc::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace game::test
