// Any text as content, made into a live world. The input is one or more files separated by a
// line "---": every file but the last is a template (named t0, t1, ...), the last is the scene.
// The scene is built and created, each template is placed once, and the world runs a few frames
// with 2D and 3D physics, sound and tweens present. ContentError is a normal answer to bad text;
// anything else going wrong (a crash, undefined behaviour, a leak) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSubsystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics3d/Physics3DTypes.h"
#include "platform/physics3d/Physics3DWorld.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"
#include "tests/platform/core/ContentFixture.h"

namespace {

// Big enough for a few hundred objects or a deep hierarchy, small enough that every run is quick.
constexpr std::size_t kMaxInput = 16 * 1024;
constexpr int kFrames = 6;
constexpr float kFrameSeconds = 1.0f / 35;

std::vector<std::string_view> splitFiles(std::string_view text) {
    std::vector<std::string_view> files;
    constexpr std::string_view separator = "\n---\n";
    for (std::size_t at; (at = text.find(separator)) != std::string_view::npos;) {
        files.push_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    files.push_back(text);
    return files;
}

const sc::test::ContentFixture& contentDir() {
    static const sc::test::ContentFixture dir(
        R"({"tags": ["Player", "Path", "Enemy"],
            "layers": ["Default", "", "", "", "", "", "", "", "Enemy", "EnemyShip"],
            "ignoreCollisions": [["Enemy", "Enemy"]],
            "scenes": ["Fuzz"],
            "settings": {"physics2d": {"queriesHitTriggers": true}}})");
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sc::log::setLevel(sc::LogLevel::Off);
    sc::registerPhysics2DTypes();
    sc::registerPhysics3DTypes();
    sc::registerAudioTypes();
    sc::registerTweenTypes();
    contentDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) return -1;
    const std::vector<std::string_view> files =
        splitFiles(std::string_view(reinterpret_cast<const char*>(data), size));
    sc::Runtime runtime({contentDir().dir()});
    sc::Physics2DWorld::of(runtime);
    sc::Physics3DWorld::of(runtime);
    sc::Tweener::of(runtime);
    runtime.addSubsystem<sc::AudioSubsystem>();

    std::vector<sc::TemplateRef> templates;
    try {
        for (std::size_t i = 0; i + 1 < files.size(); ++i)
            templates.push_back({runtime.content().templateFromText("t" + std::to_string(i), files[i])});
        for (sc::SceneObject* root : runtime.content().buildSceneFromText("scenes/Fuzz.json", files.back()))
            sc::Lifecycle::create(*root);
    } catch (const sc::ContentError&) {
        return 0;
    }
    for (const sc::TemplateRef& t : templates)
        runtime.Instantiate(t, {1, 2, 0}, sc::quatFromEuler({0, 0, 30}));
    for (int i = 0; i < kFrames; ++i)
        runtime.frame(kFrameSeconds);
    return 0;
}
