// Any text as content, made into a live world with the whole game present. The input is one or
// more files separated by a line "---": every file but the last is a template (named t0, t1, ...),
// the last is the scene. The scene is built and created on the shipped content folder (so its
// templates, tags and layers resolve as in the game), each template is placed once, and the world
// runs a few frames with every module the headless game has: 2D and 3D physics, sound (silent),
// tweens, input, display, rendering on the null renderer, UI, ads, reminders and an in-memory
// progress store. ContentError is a normal answer to bad text; anything else going wrong (a crash,
// undefined behaviour, a leak) is a finding.
//
// Byte mutations mostly break the JSON early, so the mutator works on the parsed files instead
// (ContentMutator.h): values, nesting, template references and cycles; then bytes now and then.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ContentMutator.h"

#include "app/PlatformModules.h"
#include "game/GameTypes.h"
#include "platform/ads/AdService.h"
#include "platform/ads/AdSystem.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/notify/NotificationService.h"
#include "platform/notify/NotificationSink.h"
#include "platform/notify/NotificationSystem.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics3d/Physics3DWorld.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/PrefsStore.h"
#include "platform/tween/Tweener.h"

namespace {

// The largest shipped scene (Theme1, about 190 KB) fits with room for mutations.
constexpr std::size_t kMaxInput = 256 * 1024;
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

// What a new start of the program finds: no class state, no services, an empty store.
void resetProcess() {
    sc::Registry::resetClassState();
    sc::AdService::reset();
    sc::NotificationService::reset();
    sc::Prefs::reset();
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    std::string mutated;
    if (!fuzz::mutateContent(std::string_view(reinterpret_cast<const char*>(data), size), seed, mutated) ||
        mutated.size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, mutated.data(), mutated.size());
    return mutated.size();
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sc::log::setLevel(sc::LogLevel::Off);
    sc::app::registerPlatformTypes();
    game::registerGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) return -1;
    const std::vector<std::string_view> files =
        splitFiles(std::string_view(reinterpret_cast<const char*>(data), size));
    resetProcess();
    sc::Prefs::use(sc::PrefsStore::inMemory());
    {
        sc::Runtime runtime({SC_CONTENT_DIR});
        sc::Physics2DWorld::of(runtime);
        sc::Physics3DWorld::of(runtime);
        sc::Tweener::of(runtime);
        runtime.project().set("ads.autoClose", "true");
        sc::AdService::init(sc::AdSettings::fromProject(runtime.project()));
        runtime.addSubsystem<sc::AdSystem>();
        runtime.addSubsystem<sc::AudioSubsystem>(sc::AudioBackend::Null);
        runtime.addSubsystem<sc::NotificationSystem>(sc::NotificationSink::forFrontEnd(false));
        runtime.addSubsystem<sc::InputSystem>(runtime.project());
        sc::app::addHeadlessModules(runtime);

        std::vector<sc::TemplateRef> templates;
        bool built = true;
        try {
            for (std::size_t i = 0; i + 1 < files.size(); ++i)
                templates.push_back({runtime.content().templateFromText("t" + std::to_string(i), files[i])});
            for (sc::SceneObject* root :
                 runtime.content().buildSceneFromText("scenes/Fuzz.json", files.back()))
                sc::Lifecycle::create(*root);
        } catch (const sc::ContentError&) {
            built = false;
        }
        if (built) {
            for (const sc::TemplateRef& t : templates)
                runtime.Instantiate(t, {1, 2, 0}, sc::quatFromEuler({0, 0, 30}));
            for (int i = 0; i < kFrames; ++i)
                runtime.frame(kFrameSeconds);
        }
    }
    resetProcess();
    return 0;
}
