// Hours of play in one process: the headless game on the shipped content plays all ten levels
// again and again through the real menus (level selection, garage, level, level complete,
// continue) with the built-in driver. After every round, at the same screen, it reads the
// process's resident memory, the live objects and the free pooled blocks; none may grow from the
// first round to the last (the sanitizer build also reports any leak at exit).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/PlatformModules.h"
#include "game/audio/PlaySound.h"
#include "game/audio/SoundManager.h"
#include "game/level/AutoPilot.h"
#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/notify/NotificationService.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"

#if defined(__SANITIZE_ADDRESS__)
// Freed memory normally waits in the sanitizer's quarantine (up to 256 MB) before it is reused,
// so resident memory would grow by the quarantine's fill, not by the game's. A small quarantine
// (still catching a use right after a free) lets resident memory show the game's again. ASAN_OPTIONS
// from the environment come on top of this.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=1";
}
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char* kLevels = "Canvas/LevelSelection/ViewAnchor/LevelsView/Levels";
constexpr int kLevelCount = 10;
// The sanitizer build is several times slower (about a minute a round): two rounds still show
// memory or objects left over from one round to the next, and LeakSanitizer checks the exit.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 2;
#else
constexpr int kRounds = 10;
#endif
constexpr double kMemoryAllowance = 0.05;    // resident memory may differ this much, round 1 to last
constexpr std::size_t kMostVoices = 16;      // sounds at once in the busiest moment, with room
constexpr std::size_t kBuffersPerVoice = 2;  // a voice's component list and its name

struct Figures {
    long residentKiB = 0;
    std::size_t liveObjects = 0;  // without the one-shot channel's voices
    std::size_t voices = 0;
    std::size_t liveBuffers = 0;
    std::size_t pooledBlocks = 0;
};

// An object, its components and everything below it.
std::size_t objectsIn(const sc::SceneObject& object) {
    std::size_t count = 1 + object.componentCount();
    for (std::size_t i = 0; i < object.childCount(); ++i)
        count += objectsIn(object.childAt(i));
    return count;
}

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long sizePages = 0;
    long residentPages = 0;
    statm >> sizePages >> residentPages;
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

class SoakTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sc_soak_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        sc::app::registerPlatformTypes();
        sc::log::setCapture([this](sc::LogLevel level, std::string_view line) {
            if (level == sc::LogLevel::Error && line.starts_with("ui command")) uiErrors.emplace_back(line);
        });
        resetProcess();
        sc::app::LaunchOptions options;
        options.headless = true;
        options.contentDir = SC_CONTENT_DIR;
        options.dataDir = dir.string();
        session = std::make_unique<sc::app::GameSession>(options, sc::app::addHeadlessModules);
        // The driver stays across scene loads and leaves the result screens' buttons to the test.
        sc::SceneObject* object = runtime().createObject("AutoPilot");
        runtime().DontDestroyOnLoad(object);
        driver = object->AddComponent<game::AutoPilot>();
        driver->quitAtResult = false;
    }
    void TearDown() override {
        session.reset();
        sc::log::setCapture(nullptr);
        resetProcess();
        fs::remove_all(dir);
    }

    static void resetProcess() {
        sc::Registry::resetClassState();
        sc::AdService::reset();
        sc::NotificationService::reset();
        sc::Prefs::reset();
    }

    sc::Runtime& runtime() { return session->runtime(); }

    void frame() {
        session->beforeFrame();
        runtime().frame(sc::app::HeadlessLoop::FrameSeconds);
    }

    bool waitFor(const std::function<bool()>& done, int budget) {
        for (int i = 0; i < budget; ++i) {
            if (done()) return true;
            if (runtime().quitRequested()) return false;
            frame();
        }
        return done();
    }

    bool shown(const std::string& path) {
        const sc::SceneObject* o = runtime().Find(path);
        return o && o->activeInHierarchy();
    }

    bool pressable(const std::string& path) {
        const sc::SceneObject* o = runtime().Find(path);
        if (!o || !o->activeInHierarchy()) return false;
        const sc::Button* b = o->GetComponent<sc::Button>();
        return b && b->interactable;
    }

    void click(const std::string& path, int budget = 35 * 10) {
        ASSERT_TRUE(waitFor([&] { return pressable(path); }, budget)) << path << " never became pressable";
        session->input().pushUi({sc::UiCommand::Kind::Click, path});
        frame();
    }

    bool atLevelSelection() {
        return runtime().activeSceneName() == "Menu_New" && shown("Canvas/LevelSelection");
    }

    // From the level selection through the garage into level `n`, the driver to the level
    // complete screen, and its continue button back to the level selection.
    void playLevel(int n) {
        const std::string tag = "level=" + std::to_string(n) + " ";
        click(std::string(kLevels) + "/Level" + std::to_string(n) + "/Unlocked");
        click("Canvas/Garage/Play", 35 * 4);
        ASSERT_TRUE(waitFor([&] { return driver->report().starts_with(tag); }, 35 * 240))
            << "level " << n << " never ended; last result: " << driver->report();
        ASSERT_NE(driver->report().find("result=complete"), std::string::npos) << driver->report();
        click("Canvas/LevelComplete/Continue");
        ASSERT_TRUE(waitFor([&] { return atLevelSelection(); }, 35 * 10)) << "after level " << n;
    }

    Figures figures() {
        Figures f{residentKiB(), sc::Object::liveCount(), 0, sc::Object::liveBufferCount(),
                  sc::Object::pooledBlockCount()};
        if (const game::SoundManager* channel = game::SoundManager::Instance()) {
            f.voices = channel->AudioSources.size();
            for (const auto& voice : channel->AudioSources)
                if (voice) f.liveObjects -= objectsIn(voice->gameObject());
        }
        return f;
    }

    fs::path dir;
    std::unique_ptr<sc::app::GameSession> session;
    game::AutoPilot* driver = nullptr;
    std::vector<std::string> uiErrors;
};

TEST_F(SoakTest, TenLevelsRoundAfterRoundGrowNoMemoryNoObjectsAndNoPools) {
    click("AdManager/Popups/Welcome/Claim", 35 * 6);
    ASSERT_TRUE(waitFor([&] { return runtime().activeSceneName() == "Menu_New"; }, 35 * 5));
    click("Canvas/MenuPage/Play");
    ASSERT_TRUE(waitFor([&] { return atLevelSelection(); }, 35));

    std::vector<Figures> rounds;
    for (int round = 1; round <= kRounds; ++round) {
        for (int n = 1; n <= kLevelCount; ++n)
            ASSERT_NO_FATAL_FAILURE(playLevel(n)) << "round " << round;
        rounds.push_back(figures());
        const Figures& f = rounds.back();
        std::cout << "soak round " << round << ": resident " << f.residentKiB << " KiB, live objects "
                  << f.liveObjects << " and " << f.voices << " voices, live pooled buffers " << f.liveBuffers
                  << ", free pooled blocks " << f.pooledBlocks << std::endl;
    }
    EXPECT_TRUE(uiErrors.empty()) << uiErrors.front();

    const Figures& first = rounds.front();
    const Figures& last = rounds.back();
    RecordProperty("residentKiBRound1", std::to_string(first.residentKiB));
    RecordProperty("residentKiBLast", std::to_string(last.residentKiB));
    EXPECT_LE(last.residentKiB, first.residentKiB * (1 + kMemoryAllowance))
        << "resident memory grew from " << first.residentKiB << " KiB to " << last.residentKiB << " KiB";
    // The same screen after the same ten levels holds the same objects and pooled buffers (a
    // voice added in a later round brings its own).
    EXPECT_EQ(last.liveObjects, first.liveObjects);
    EXPECT_LE(last.liveBuffers, first.liveBuffers + kBuffersPerVoice * (last.voices - first.voices));
    // The voice pool and the free lists keep their high-water marks: a round with one more sound
    // at once than any before adds a voice, a frame with one more shot in flight a free block.
    EXPECT_LE(last.voices, kMostVoices);
    EXPECT_LE(last.pooledBlocks, first.pooledBlocks + first.pooledBlocks / 100);
}

}  // namespace
