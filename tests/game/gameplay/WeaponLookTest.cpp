// The shipped weapon looks, as the first theme's level controller names them and the weapon kind
// table picks them: every kind looks different, and the shots are long glowing tracers with a
// muzzle flash and an impact, large enough to read in a small window.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GameplayFixture.h"
#include "game/gameplay/WeaponKinds.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace game::test {
namespace {

using Kind = gamePlayHandler::effectTypes;

nlohmann::json shippedLevelController() {
    const std::filesystem::path scene = std::filesystem::path(SC_CONTENT_DIR) / "scenes" / "Theme1.json";
    const nlohmann::json doc = nlohmann::json::parse(std::ifstream(scene));
    for (const nlohmann::json& object : doc["objects"]) {
        for (const nlohmann::json& c : object.value("components", nlohmann::json::array())) {
            if (c.value("type", "") == "gamePlayHandler") return c;
        }
    }
    return {};
}

// The height in world units that the shipped main camera shows of the driving plane.
float shippedViewHeight() {
    const std::filesystem::path scene = std::filesystem::path(SC_CONTENT_DIR) / "scenes" / "Theme1.json";
    const nlohmann::json doc = nlohmann::json::parse(std::ifstream(scene));
    constexpr float kRoadZ = -1.81f;
    for (const nlohmann::json& object : doc["objects"]) {
        if (object.value("name", "") != "Main Camera") continue;
        const float distance = kRoadZ - object["position"][2].get<float>();
        const float fov = object["components"][0].value("fieldOfView", 60.0f);
        return 2 * distance * std::tan(glm::radians(fov / 2));
    }
    return 0;
}

// What a player sees of an effect: every mesh, line and emitter with its colour and size.
std::string lookOf(const sc::SceneObject& root) {
    std::ostringstream out;
    out.precision(3);
    std::vector<sc::MeshRenderer*> meshes;
    root.GetComponentsInChildren(meshes, true);
    for (const sc::MeshRenderer* m : meshes) {
        const sc::Color c = m->material.color;
        out << "mesh " << static_cast<int>(m->shape.kind) << ' ' << m->shape.size.x << ' ' << m->shape.radius
            << ' ' << c.r << ',' << c.g << ',' << c.b << ';';
    }
    std::vector<sc::LineRenderer*> lines;
    root.GetComponentsInChildren(lines, true);
    for (const sc::LineRenderer* l : lines) {
        const sc::Color c = l->material.color;
        out << "line " << l->startWidth << ' ' << c.r << ',' << c.g << ',' << c.b << ';';
    }
    std::vector<sc::ParticleSystem*> emitters;
    root.GetComponentsInChildren(emitters, true);
    for (const sc::ParticleSystem* p : emitters) {
        const sc::Color c = p->startColor;
        out << "particles " << p->startSize << ' ' << c.r << ',' << c.g << ',' << c.b << ';';
    }
    return out.str();
}

// The glowing strip behind a shot: the longest additive line under it, in world units.
struct Tracer {
    float length = 0;
    float width = 0;
};
Tracer tracerOf(const sc::SceneObject& root) {
    Tracer best;
    std::vector<sc::LineRenderer*> lines;
    root.GetComponentsInChildren(lines, true);
    for (const sc::LineRenderer* l : lines) {
        if (!l->material.emissive || l->positions.size() < 2) continue;
        const float length = glm::distance(l->positions.front(), l->positions.back());
        if (length > best.length) best = {length, 0.5f * (l->startWidth + l->endWidth)};
    }
    return best;
}

// The largest thing an effect draws, in world units across.
float largestSizeOf(const sc::SceneObject& root) {
    float largest = 0;
    std::vector<sc::ParticleSystem*> emitters;
    root.GetComponentsInChildren(emitters, true);
    for (const sc::ParticleSystem* p : emitters)
        largest = std::max(largest, p->startSize);
    std::vector<sc::MeshRenderer*> meshes;
    root.GetComponentsInChildren(meshes, true);
    for (const sc::MeshRenderer* m : meshes)
        largest = std::max(largest, 2 * m->shape.radius);
    return largest;
}

class WeaponLookTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        startRuntime(SC_CONTENT_DIR);
        sc::SceneObject* holder = runtime->createObject("Main Camera");
        holder->SetActive(false);
        level = holder->AddComponent<gamePlayHandler>();
        const nlohmann::json shipped = shippedLevelController();
        ASSERT_FALSE(shipped.empty());
        for (const auto& [name, value] : shipped.items()) {
            if (!value.is_string() || !value.get<std::string>().starts_with("weapons/")) continue;
            const sc::FieldInfo* field = level->type().findField(name);
            ASSERT_NE(field, nullptr) << name;
            *static_cast<sc::TemplateRef*>(field->address(level->type().self(*level))) = templ(value);
        }
    }

    sc::SceneObject* make(const sc::TemplateRef* t) {
        if (!t || !*t) return nullptr;
        return sc::Instantiate(*t, sc::Vec3(0, 100, 0), sc::Quat(1, 0, 0, 0));
    }
    static std::vector<Kind> kinds() {
        std::vector<Kind> all;
        for (int i = 0; i < gamePlayHandler::kindCount; ++i)
            all.push_back(static_cast<Kind>(i));
        return all;
    }
};

TEST_F(WeaponLookTest, EveryKindLooksDifferent) {
    std::set<std::string> looks;
    for (Kind kind : kinds()) {
        SCOPED_TRACE(gamePlayHandler::kindName(kind));
        sc::SceneObject* shot = make(&level->projectileTemplate(kind));
        ASSERT_NE(shot, nullptr);
        const std::string look = lookOf(*shot);
        EXPECT_FALSE(look.empty());
        EXPECT_TRUE(looks.insert(look).second) << "looks like another kind: " << look;
    }
}

// Today's vulcan shot was 0.45 x 0.07 world units: 15 x 2 pixels at 1280 x 720 and half that in
// a small window. A tracer's length and glow are shares of the view's height, so they keep their
// share of every window.
TEST_F(WeaponLookTest, ShotsAreGlowingTracersWithAFlashAndAnImpact) {
    const float view = shippedViewHeight();
    ASSERT_GT(view, 5);
    for (Kind kind : kinds()) {
        if (gamePlayHandler::isContinuous(kind)) continue;
        SCOPED_TRACE(gamePlayHandler::kindName(kind));
        const Tracer tracer = tracerOf(*make(&level->projectileTemplate(kind)));
        EXPECT_GE(tracer.length / view, 0.05f) << "at least 36 px long at 720 px, 18 px at 360 px";
        EXPECT_GE(tracer.width / view, 0.01f) << "at least 7 px of glow at 720 px";
        sc::SceneObject* muzzle = make(level->muzzleTemplate(kind));
        ASSERT_NE(muzzle, nullptr);
        EXPECT_GE(largestSizeOf(*muzzle) / view, 0.025f);
        sc::SceneObject* impact = make(&level->impactTemplate(kind));
        ASSERT_NE(impact, nullptr);
        EXPECT_GE(largestSizeOf(*impact) / view, 0.03f);
    }
}

TEST_F(WeaponLookTest, KindNamesAreTheRegisteredEnumerations) {
    const sc::EnumInfo* kinds = sc::Registry::findEnum(typeid(Kind));
    ASSERT_NE(kinds, nullptr);
    ASSERT_EQ(kinds->values.size(), static_cast<std::size_t>(gamePlayHandler::kindCount));
    for (const auto& [name, value] : kinds->values)
        EXPECT_EQ(gamePlayHandler::kindName(static_cast<Kind>(value)), name);
}

}  // namespace
}  // namespace game::test
