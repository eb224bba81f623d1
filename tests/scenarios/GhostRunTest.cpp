// Ghost runs through the program's own session, headless: the autoplay's run of level 1 is kept
// as the level's ghost, and the next start replays it pose for pose against the level clock; a
// ghost of another version or content is refused, the settings switch hides it, and the ghost
// truck is only meshes (nothing to collide with, nothing to hear).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MenuSessionFixture.h"
#include "game/gameplay/GhostRace.h"
#include "game/gameplay/GhostStore.h"
#include "game/gameplay/GhostTruck.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/DataFiles.h"
#include "platform/storage/Prefs.h"

namespace {

// Frame budgets and loops here are written as seconds times this, so 120 * kSecond allows 4200
// frames.
constexpr int kSecond = 35;  // headless frames

class GhostRunTest : public sc::test::MenuSessionFixture {
  protected:
    void launchLevel(int level, bool autoplay) {
        // The old session is destroyed before the process state is reset and the next one is
        // built. The assignment below alone would build the new session while the old one was
        // still alive.
        session.reset();
        resetProcess();
        sc::app::LaunchOptions options;
        options.headless = true;
        options.contentDir = SC_CONTENT_DIR;
        // Every launch in a test uses the same folder, which is how a ghost kept by one run
        // reaches the next.
        options.dataDir = dir.string();
        options.level = level;
        options.truck = 0;
        options.autoplay = autoplay;
        session = std::make_unique<sc::app::GameSession>(options, sc::app::addHeadlessModules);
    }

    game::GhostRace* race() { return runtime().FindObjectOfType<game::GhostRace>(); }
    game::GhostTruck* ghost() { return runtime().FindObjectOfType<game::GhostTruck>(); }

    // Level 1 played by the autoplay to its result; gives what the run recorded.
    game::GhostTrack recordLevelOne() {
        launchLevel(1, true);
        game::GhostTrack recorded;
        // The recording is copied out on each frame where it has a finish time, since the caller
        // needs it after this session is gone. The last copy before the quit is the one returned.
        // If no frame qualifies, the result is a default track, which the sample count check in
        // the replay test catches.
        waitFor(
            [&] {
                game::GhostRace* r = race();
                if (r && r->hasGhost() && r->recording().timeUsed > 0) recorded = r->recording();
                return runtime().quitRequested();
            },
            120 * kSecond);
        return recorded;
    }

    // Rewrites the kept ghost of level 1 and truck 0 as `change` says.
    void alterKeptGhost(const std::function<void(game::GhostTrack&)>& change) {
        // The file is decoded, changed and encoded again, so it stays a well-formed ghost that
        // differs only where `change` touched it. A failed ASSERT in here leaves this helper only;
        // the calling test goes on.
        const std::string name = game::GhostStore::fileName(1, 0);
        const auto bytes = sc::DataFiles::read(name);
        ASSERT_TRUE(bytes);
        std::string why;
        auto track = game::GhostTrack::decode(*bytes, why);
        ASSERT_TRUE(track) << why;
        change(*track);
        ASSERT_TRUE(sc::DataFiles::write(name, track->encode()));
    }
};

float distance(const sc::SceneObject* part, const game::GhostPart& recorded) {
    return glm::length(part->transform().position() - recorded.position);
}

TEST_F(GhostRunTest, TheNextRunReplaysTheRecordedPosesAtEverySampledFrame) {
    const game::GhostTrack recorded = recordLevelOne();
    // Guards against an empty or very short recording, with which the comparison loop would prove
    // next to nothing.
    ASSERT_GT(recorded.samples.size(), 100u);
    EXPECT_EQ(recorded.level, 1);
    EXPECT_EQ(recorded.truck, 0);
    EXPECT_EQ(sc::DataFiles::read(game::GhostStore::fileName(1, 0)).has_value(), true);

    // The second run stands still at the start: the ghost drives the whole recorded run.
    launchLevel(1, false);
    frame();
    ASSERT_TRUE(ghost()) << "no ghost truck in the second run";
    EXPECT_EQ(race()->startVerdict(), game::GhostStore::Verdict::Usable);
    // `next` is a cursor that only moves forward through the samples; `checked` counts those
    // really compared with the ghost.
    std::size_t next = 0, checked = 0;
    float worst = 0;
    // The recorded time plus 3 s of slack, in frames: a 40 s run gives 43 * 35 = 1505.
    const int budget = static_cast<int>((recorded.timeUsed + 3) * kSecond);
    for (int i = 0; i < budget && next < recorded.samples.size(); ++i) {
        frame();
        const float clock = game::gamePlayHandler::Instance()->clockTime();
        // Drops samples the clock has already passed. The small tolerance keeps one that equals
        // the clock up to float rounding: at clock 2.0 a sample at 1.9 is skipped and one at 2.0
        // is compared.
        while (next < recorded.samples.size() && recorded.samples[next].time < clock - 1e-5f)
            ++next;
        // A sample still ahead of the clock stays under the cursor for a later frame. Skipped
        // samples are not counted, so a replay whose clock misses the sampled times fails the
        // count at the end.
        if (next >= recorded.samples.size() || std::abs(recorded.samples[next].time - clock) > 1e-5f)
            continue;
        const game::GhostPose& pose = recorded.samples[next].pose;
        for (std::size_t p = 0; p < 3; ++p) {
            const float d = distance(ghost()->part(p), pose.parts[p]);
            worst = std::max(worst, d);
            ASSERT_LT(d, 0.001f) << "part " << p << " at " << clock << " s";
            // The remainder folds the difference into -180 to 180 degrees, so 359.995 against 0
            // counts as -0.005 and not as almost a full turn.
            const float turn = std::remainder(
                sc::zDegrees(ghost()->part(p)->transform().rotation()) - pose.parts[p].angle, 360.0f);
            ASSERT_LT(std::abs(turn), 0.01f) << "part " << p << " at " << clock << " s";
        }
        ++checked;
        ++next;
    }
    // Every sample but the ones of the first frame, which the new run's first frame passed.
    EXPECT_GE(checked + 2, recorded.samples.size()) << "worst " << worst;
}

TEST_F(GhostRunTest, TheGhostTruckIsOnlyMeshesAndFadesNearThePlayer) {
    recordLevelOne();
    launchLevel(1, false);
    frame();
    game::GhostTruck* g = ghost();
    ASSERT_TRUE(g);
    // An explicit stack walks the ghost's object and all its descendants, so a forbidden component
    // on a nested child is found too.
    std::vector<const sc::SceneObject*> pending{&g->gameObject()};
    int meshes = 0;
    while (!pending.empty()) {
        const sc::SceneObject* o = pending.back();
        pending.pop_back();
        EXPECT_NE(o->tag(), "Player") << o->path();
        for (std::size_t c = 0; c < o->componentCount(); ++c) {
            const sc::Component& component = o->componentAt(c);
            // This is a list of what is allowed, so a new kind of component on the ghost fails
            // here until it is added.
            const bool allowed = dynamic_cast<const sc::MeshRenderer*>(&component) ||
                                 dynamic_cast<const game::GhostTruck*>(&component);
            EXPECT_TRUE(allowed) << o->path() << " carries " << typeid(component).name();
            if (const auto* mesh = dynamic_cast<const sc::MeshRenderer*>(&component)) {
                ++meshes;
                EXPECT_LE(mesh->material.color.a, game::GhostTruck::kAlpha);
            }
        }
        for (std::size_t i = 0; i < o->childCount(); ++i)
            pending.push_back(&o->childAt(i));
    }
    // Without a minimum the walk would also pass on a ghost with nothing to draw.
    EXPECT_GT(meshes, 10);
    // Both trucks start on the same spot: the ghost is faded out there.
    EXPECT_LT(g->alpha(), 0.05f);
}

TEST_F(GhostRunTest, AGhostOfAnotherVersionOrContentIsRefused) {
    struct Case {
        const char* what;
        std::function<void(game::GhostTrack&)> change;
        game::GhostStore::Verdict verdict;
    };
    // Each case changes a single field. Flipping the lowest bit of the hash makes it differ
    // whatever its value was.
    const std::vector<Case> cases{
        {"older version", [](game::GhostTrack& t) { t.version = "0.9.0"; },
         game::GhostStore::Verdict::OlderVersion},
        {"newer version", [](game::GhostTrack& t) { t.version = "99.0"; },
         game::GhostStore::Verdict::NewerVersion},
        {"other content", [](game::GhostTrack& t) { t.contentHash ^= 1; },
         game::GhostStore::Verdict::OtherContent},
    };
    recordLevelOne();
    const auto original = sc::DataFiles::read(game::GhostStore::fileName(1, 0));
    ASSERT_TRUE(original);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The untouched bytes go back first, so changes do not add up: otherwise the content case
        // would still carry version 99.0 from the case before.
        ASSERT_TRUE(sc::DataFiles::write(game::GhostStore::fileName(1, 0), *original));
        alterKeptGhost(c.change);
        launchLevel(1, false);
        frame();
        EXPECT_FALSE(ghost());
        ASSERT_TRUE(race());
        EXPECT_EQ(race()->startVerdict(), c.verdict);
        EXPECT_FALSE(race()->hasGhost());
    }
}

TEST_F(GhostRunTest, TheSettingsSwitchHidesTheGhostUnlessTheRaceButtonAskedForIt) {
    recordLevelOne();
    game::GhostStore::setShown(false);
    launchLevel(1, false);
    frame();
    EXPECT_FALSE(ghost());
    // The ghost is still loaded and usable; the switch only keeps its truck out of the scene.
    EXPECT_TRUE(race()->hasGhost());

    launchLevel(1, false);
    game::GhostRace::raceNext = true;  // what the level complete screen's race button leaves
    frame();
    EXPECT_TRUE(ghost());
    // The request is used up by the start it was made for, while the stored switch stays off.
    EXPECT_FALSE(game::GhostRace::raceNext);
    EXPECT_EQ(sc::Prefs::GetInt(game::GhostStore::kShowKey, -1), 0);
}

TEST_F(GhostRunTest, ASlowerRunKeepsTheFasterGhost) {
    const game::GhostTrack fast = recordLevelOne();
    // With the kept time at 1 s the next run is slower, so finding 1 in the file afterwards shows
    // it was not overwritten.
    alterKeptGhost([](game::GhostTrack& t) { t.timeUsed = 1; });  // a ghost nobody can beat
    recordLevelOne();
    std::string why;
    const auto kept = game::GhostTrack::decode(*sc::DataFiles::read(game::GhostStore::fileName(1, 0)), why);
    ASSERT_TRUE(kept);
    EXPECT_FLOAT_EQ(kept->timeUsed, 1);

    // Now the reverse: the kept time is 100 s worse than the first run, say 140 s against 40 s, so
    // the next run wins and its own time must be in the file.
    alterKeptGhost([&](game::GhostTrack& t) { t.timeUsed = fast.timeUsed + 100; });
    const game::GhostTrack again = recordLevelOne();
    const auto replaced =
        game::GhostTrack::decode(*sc::DataFiles::read(game::GhostStore::fileName(1, 0)), why);
    ASSERT_TRUE(replaced);
    EXPECT_NEAR(replaced->timeUsed, again.timeUsed, 1e-5);
}

}  // namespace
