#pragma once
// A level scene in miniature for the game tests: a runtime with no content files, a level
// controller that only holds the level's state (switched off, so its own frame logic stays out
// of the way), captured log lines, and helpers that build bodies and triggers in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/Physics3DTypes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"

namespace game::test {

class LevelFixture : public ::testing::Test {
  protected:
    LevelFixture() {
        sc::registerPhysics2DTypes();
        sc::registerPhysics3DTypes();
        sc::registerRenderTypes();
        sc::registerTweenTypes();
        sc::registerAudioTypes();
        registerGameplayTypes();
        sc::Registry::resetClassState();
        sc::Prefs::reset();
        sc::log::setCapture([this](sc::LogLevel, std::string_view line) { lines.emplace_back(line); });
        level = runtime.createObject("Main Camera")->AddComponent<gamePlayHandler>();
        level->setEnabled(false);
    }
    ~LevelFixture() override {
        sc::log::setCapture(nullptr);
        sc::Registry::resetClassState();
        sc::Prefs::reset();
    }

    // Runs `seconds` of frames of `dt`.
    void run(float seconds, float dt = 0.02f) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i)
            runtime.frame(dt);
    }

    int count(std::string_view line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool logged(std::string_view line) const { return count(line) > 0; }

    // A body of the given type with a box collider, tagged `tag`.
    sc::SceneObject* box(const std::string& name, sc::Vec3 position, sc::Vec2 size, sc::RigidbodyType2D type,
                         const std::string& tag = "Untagged", sc::SceneObject* parent = nullptr) {
        sc::SceneObject* object = runtime.createObject(name, parent);
        object->setTag(tag);
        object->transform().setPosition(position);
        object->AddComponent<sc::Rigidbody2D>()->setBodyType(type);
        object->AddComponent<sc::BoxCollider2D>()->setSize(size);
        return object;
    }

    // A static box collider (no body), tagged `tag`.
    sc::SceneObject* ground(const std::string& name, sc::Vec3 position, sc::Vec2 size,
                            const std::string& tag) {
        sc::SceneObject* object = runtime.createObject(name);
        object->setTag(tag);
        object->transform().setPosition(position);
        object->AddComponent<sc::BoxCollider2D>()->setSize(size);
        return object;
    }

    // A trigger object as level content has them: marker mesh and a trigger box collider.
    sc::SceneObject* trigger(const std::string& name, sc::Vec3 localPosition,
                             sc::SceneObject* parent = nullptr) {
        sc::SceneObject* object = runtime.createObject(name, parent);
        object->transform().setLocalPosition(localPosition);
        object->AddComponent<sc::MeshRenderer>();
        auto* box = object->AddComponent<sc::BoxCollider2D>();
        box->setSize({2, 2});
        box->setIsTrigger(true);
        return object;
    }

    sc::Runtime runtime;
    gamePlayHandler* level = nullptr;
    std::vector<std::string> lines;
};

}  // namespace game::test
