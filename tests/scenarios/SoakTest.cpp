// Hours of play in one process: the headless game on the shipped content plays all ten levels
// again and again through the real menus (level selection, garage, level, level complete,
// continue) with the built-in driver. After every round, at the same screen, it reads the
// process's resident memory, the live objects and the free pooled blocks; none may grow from the
// first round to the last (the sanitizer build also reports any leak at exit).
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "MenuSessionFixture.h"
#include "game/audio/PlaySound.h"
#include "game/audio/SoundManager.h"
#include "game/autoplay/AutoPilot.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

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

class SoakTest : public sc::test::MenuSessionFixture {
  protected:
    void SetUp() override {
        MenuSessionFixture::SetUp();
        launch();
        // The driver stays across scene loads and leaves the result screens' buttons to the test.
        sc::SceneObject* object = runtime().createObject("AutoPilot");
        runtime().DontDestroyOnLoad(object);
        driver = object->AddComponent<game::AutoPilot>();
        driver->quitAtResult = false;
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

    game::AutoPilot* driver = nullptr;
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

    // From round 2 on every level races the ghost round 1 left: its truck's objects raise the
    // pools' high-water mark once, so a run of more than two rounds compares from round 2. The
    // sanitizer build (no pools, two rounds) compares its two.
    const Figures& first = rounds[rounds.size() > 2 ? 1 : 0];
    const Figures& last = rounds.back();
    RecordProperty("residentKiBFirstCompared", std::to_string(first.residentKiB));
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
