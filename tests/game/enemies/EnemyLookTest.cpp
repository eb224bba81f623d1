// The shipped enemy templates read as what they are: the hostile truck is not in the player's
// colours, and nothing an enemy draws reaches past its collider towards a truck that has stopped
// against it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/enemies/EnemiesTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/level/LevelTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/physics3d/Physics3DTypes.h"
#include "platform/render/Aabb.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/Tween.h"

namespace game::test {
namespace {

class EnemyLookTest : public ::testing::Test {
  protected:
    EnemyLookTest() {
        sc::registerPhysics2DTypes();
        sc::registerPhysics3DTypes();
        sc::registerRenderTypes();
        sc::registerTweenTypes();
        sc::registerAudioTypes();
        registerGameplayTypes();
        registerEnemiesTypes();
        registerLevelTypes();
        sc::Registry::resetClassState();
    }
    ~EnemyLookTest() override { sc::Registry::resetClassState(); }

    sc::SceneObject* build(const std::string& name) {
        return runtime.Instantiate(sc::TemplateRef{runtime.content().loadTemplate(name)}, sc::Vec3(0, 0, 0),
                                   sc::Quat(1, 0, 0, 0));
    }

    static std::vector<sc::MeshRenderer*> drawn(const sc::SceneObject& root) {
        std::vector<sc::MeshRenderer*> all, out;
        root.GetComponentsInChildren(all);
        for (sc::MeshRenderer* m : all) {
            // The aim markers are switched off or never seen; they are points, not parts.
            const std::string& name = m->gameObject().name();
            if (name != "FirePoint" && name != "AimPoint") out.push_back(m);
        }
        return out;
    }
    static sc::Aabb boundsOf(const sc::MeshRenderer& m) {
        return m.shape.build().bounds().transformed(m.transform().localToWorld());
    }

    // The paint: the area-weighted mean colour, seen from the side, of the parts in a colour
    // (saturated and not dark; tyres, steel and glass are left out).
    static sc::Vec3 paintColour(const sc::SceneObject& root) {
        sc::Vec3 sum(0);
        float area = 0;
        for (const sc::MeshRenderer* m : drawn(root)) {
            const sc::Color c = m->material.color;
            const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            if (high < 0.25f || (high - low) / high < 0.35f) continue;
            const sc::Vec3 size = boundsOf(*m).size();
            const float a = size.x * size.y;
            sum += a * sc::Vec3(c.r, c.g, c.b);
            area += a;
        }
        return area > 0 ? sum / area : sum;
    }

    // Hue in degrees, 0..360.
    static float hueOf(const sc::Vec3& c) {
        const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
        if (high - low < 1e-4f) return 0;
        float h = 0;
        if (high == c.r)
            h = std::fmod((c.g - c.b) / (high - low), 6.0f);
        else if (high == c.g)
            h = (c.b - c.r) / (high - low) + 2;
        else
            h = (c.r - c.g) / (high - low) + 4;
        h *= 60;
        return h < 0 ? h + 360 : h;
    }
    static float hueDistance(float a, float b) {
        const float d = std::fabs(a - b);
        return std::min(d, 360 - d);
    }

    sc::Runtime runtime{sc::RuntimeOptions{SC_CONTENT_DIR, 3}};
};

// The hostile truck was drawn in the same red as the first garage truck.
TEST_F(EnemyLookTest, TheHostileTruckIsNotInAPlayersColours) {
    const sc::Vec3 hostile = paintColour(*build("enemies/opp_truck"));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("truck" + std::to_string(i));
        const sc::Vec3 player = paintColour(*build("trucks/truck" + std::to_string(i)));
        EXPECT_GT(hueDistance(hueOf(hostile), hueOf(player)), 30.0f)
            << "hostile " << hostile.r << ',' << hostile.g << ',' << hostile.b << " player " << player.r
            << ',' << player.g << ',' << player.b;
    }
}

struct Outline {
    const char* templateName;
    const char* bodyPath;  // the object carrying the enemy's box collider; "" for the root
};

class EnemyOutlineTest : public EnemyLookTest, public ::testing::WithParamInterface<Outline> {};

// A truck that stops against an enemy touches its collider; a gun barrel or a bumper drawn past the
// collider then stood inside the truck (the gun turrets of level 9, the hostile truck of level 8).
TEST_P(EnemyOutlineTest, NothingReachesPastTheColliderAtATrucksHeight) {
    sc::SceneObject* root = build(GetParam().templateName);
    ASSERT_NE(root, nullptr);
    const std::string path = GetParam().bodyPath;
    sc::SceneObject* body = path.empty() ? root : root->transform().Find(path);
    ASSERT_NE(body, nullptr);
    const auto* box = body->GetComponent<sc::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    const sc::Vec2 centre = sc::Vec2(body->transform().position()) + box->offset();
    const float left = centre.x - box->size().x / 2, right = centre.x + box->size().x / 2;
    const float bottom = centre.y - box->size().y / 2;
    constexpr float kTruckHeight = 3;  // world units a truck's body reaches above the road
    constexpr float kTolerance = 0.05f;
    for (const sc::MeshRenderer* m : drawn(*root)) {
        const sc::Aabb b = boundsOf(*m);
        if (b.min.y > bottom + kTruckHeight || b.max.y < bottom - 1) continue;
        SCOPED_TRACE(m->gameObject().path());
        EXPECT_GE(b.min.x, left - kTolerance);
        EXPECT_LE(b.max.x, right + kTolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedEnemies, EnemyOutlineTest,
                         ::testing::Values(Outline{"enemies/gun_turret", ""},
                                           Outline{"enemies/beam_turret", ""}, Outline{"enemies/robo", ""},
                                           Outline{"enemies/big_robo", "BigRobo"},
                                           Outline{"enemies/opp_truck", ""},
                                           Outline{"enemies/gun_carrier", ""},
                                           Outline{"enemies/junk_car", ""}),
                         [](const auto& info) {
                             std::string name = info.param.templateName;
                             return name.substr(name.find('/') + 1);
                         });

}  // namespace
}  // namespace game::test
