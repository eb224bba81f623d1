// The theme scenes' level controller names the templates the enemies create: the beam turret's
// beam and the big robot's seeker must be enemy templates. A player's beam there would follow the
// truck's guns and hurt the enemies; a player's seeker would never reach the truck.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/enemies/EnemiesTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/level/LevelTypes.h"
#include "game/progress/EnemyTally.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/physics3d/Physics3DTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/Tween.h"

namespace game::test {
namespace {

// The component of `object` registered under `type` exactly (a subclass does not count).
const sc::Component* componentNamed(const sc::SceneObject& object, std::string_view type) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (object.componentAt(i).type().name == type) return &object.componentAt(i);
    }
    return nullptr;
}

class ThemeEnemyTemplatesTest : public ::testing::TestWithParam<const char*> {
  protected:
    ThemeEnemyTemplatesTest() {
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
    ~ThemeEnemyTemplatesTest() override { sc::Registry::resetClassState(); }

    // The named template field of the scene's level controller.
    std::string levelTemplate(const std::string& field) {
        const std::filesystem::path scene =
            std::filesystem::path(SC_CONTENT_DIR) / "scenes" / (std::string(GetParam()) + ".json");
        const nlohmann::json doc = nlohmann::json::parse(std::ifstream(scene));
        for (const nlohmann::json& object : doc["objects"]) {
            for (const nlohmann::json& c : object.value("components", nlohmann::json::array())) {
                if (c["type"] == "gamePlayHandler") return c.value(field, "");
            }
        }
        return "";
    }

    sc::SceneObject* build(const std::string& name) {
        return runtime.Instantiate(sc::TemplateRef{runtime.content().loadTemplate(name)}, sc::Vec3(0, 0, 0),
                                   sc::Quat(1, 0, 0, 0));
    }

    static bool hasNamed(const sc::SceneObject& object, std::string_view type) {
        if (componentNamed(object, type)) return true;
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            if (hasNamed(object.childAt(i), type)) return true;
        }
        return false;
    }

    sc::Runtime runtime{sc::RuntimeOptions{SC_CONTENT_DIR, 3}};
};

TEST_P(ThemeEnemyTemplatesTest, TheBeamTurretsBeamIsAnEnemyBeam) {
    const std::string name = levelTemplate("plasmaBeamEnemy");
    ASSERT_FALSE(name.empty());
    const sc::SceneObject* beam = build(name);
    ASSERT_NE(beam, nullptr);
    EXPECT_NE(componentNamed(*beam, "VfxBeamEnemy"), nullptr) << name;
    EXPECT_FALSE(hasNamed(*beam, "VfxBeam")) << name;
}

TEST_P(ThemeEnemyTemplatesTest, TheBigRobotsSeekerIsAnEnemyShot) {
    const std::string name = levelTemplate("seekerProjectileRobo");
    ASSERT_FALSE(name.empty());
    const sc::SceneObject* seeker = build(name);
    ASSERT_NE(seeker, nullptr);
    EXPECT_TRUE(hasNamed(*seeker, "enemyBullet")) << name;
    EXPECT_FALSE(hasNamed(*seeker, "playerBullet")) << name;
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeEnemyTemplatesTest, ::testing::Values("Theme1", "Theme2"));

// Every component type in `node`, following the templates it names.
void collectTypes(const nlohmann::json& node, std::set<std::string>& types, int depth = 0) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "type" && value.is_string()) types.insert(value.get<std::string>());
            if (key == "template" && value.is_string() && depth < 4) {
                const std::filesystem::path file = std::filesystem::path(SC_CONTENT_DIR) / "templates" /
                                                   (value.get<std::string>() + ".json");
                if (std::filesystem::exists(file))
                    collectTypes(nlohmann::json::parse(std::ifstream(file)), types, depth + 1);
            }
            collectTypes(value, types, depth);
        }
    } else if (node.is_array()) {
        for (const nlohmann::json& item : node)
            collectTypes(item, types, depth);
    }
}

// The "every enemy kind" award can be won: each kind it counts is in a shipped level.
TEST(EnemyKindsInTheLevels, EveryTalliedKindIsInTheThemeScenes) {
    std::set<std::string> types;
    for (const char* scene : {"Theme1", "Theme2"}) {
        const std::filesystem::path file =
            std::filesystem::path(SC_CONTENT_DIR) / "scenes" / (std::string(scene) + ".json");
        collectTypes(nlohmann::json::parse(std::ifstream(file)), types);
    }
    for (std::string_view kind : EnemyTally::kKinds)
        EXPECT_TRUE(types.count(std::string(kind))) << kind;
}

}  // namespace
}  // namespace game::test
