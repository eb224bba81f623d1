// The level's keyboard and gamepad controls beside the drive axes: weapon change, restart and
// pause only while the run is being played, a pause when the window loses the focus, and the
// crash of a truck that has left the level.
#include <ostream>

#include "GameplayFixture.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

using Kind = gamePlayHandler::effectTypes;

class LevelKeysTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        startLevel();
        pause = addDouble<PauseDouble>("Pause");
        addDouble<AdManager>("Ads");
        frames(1);
        runtime->sceneLoaded.add([this](const std::string&) { ++sceneLoads; });
    }

    void tap(const std::string& key) {
        pressKey(key, true);
        frames(1);
        pressKey(key, false);
        frames(1);
    }
    void padTap(const std::string& button) {
        sc::InputEvent e;
        e.type = sc::InputEvent::Type::PadButtonDown;
        e.key = button;
        input->push(e);
        frames(1);
        e.type = sc::InputEvent::Type::PadButtonUp;
        input->push(e);
        frames(1);
    }
    void focus(bool gained) {
        sc::InputEvent e;
        e.type = gained ? sc::InputEvent::Type::FocusGained : sc::InputEvent::Type::FocusLost;
        input->push(e);
        frames(1);
    }

    PauseDouble* pause = nullptr;
    int sceneLoads = 0;
};

TEST_F(LevelKeysTest, QAndEChangeTheWeaponLikeTheShoulderButtons) {
    tap("e");
    EXPECT_EQ(level->fxType, Kind::SoloGun);
    tap("e");
    EXPECT_EQ(level->fxType, Kind::Sniper);
    tap("q");
    EXPECT_EQ(level->fxType, Kind::SoloGun);
    padTap("rightshoulder");
    EXPECT_EQ(level->fxType, Kind::Sniper);
    padTap("leftshoulder");
    EXPECT_EQ(level->fxType, Kind::SoloGun);
    EXPECT_EQ(level->weaponName->text, "SoloGun");
}

TEST_F(LevelKeysTest, RRestartsTheLevelFromItsStart) {
    sc::Time::setTimeScale(1);
    tap("r");
    EXPECT_EQ(sceneLoads, 1);
    EXPECT_EQ(runtime->activeSceneName(), "Level");
    EXPECT_EQ(sc::Time::timeScale(), 1.0f);
}

TEST_F(LevelKeysTest, LosingTheFocusPausesTheLevelWithoutAnAd) {
    focus(false);
    EXPECT_EQ(pause->calls, 1);
    EXPECT_EQ(interstitialRequests(), 0) << "no interstitial for a switch of windows";
    EXPECT_EQ(sc::Time::timeScale(), 0.0f);
    focus(true);
    focus(false);
    EXPECT_EQ(pause->calls, 1) << "already paused";
    EXPECT_EQ(sc::Time::timeScale(), 0.0f) << "the player resumes from the pause screen";
}

// The focus may go while the level is loading: the level that comes up away from the player
// pauses too, and runs again once resumed with the window back.
TEST_F(LevelKeysTest, ALevelRunningWhileTheWindowIsAwayPauses) {
    focus(false);
    ASSERT_EQ(pause->calls, 1);
    sc::Time::setTimeScale(1);  // as a level freshly loaded would run
    frames(1);
    EXPECT_EQ(pause->calls, 2);
    EXPECT_EQ(sc::Time::timeScale(), 0.0f);
    focus(true);
    sc::Time::setTimeScale(1);  // the pause screen's resume
    frames(5);
    EXPECT_EQ(pause->calls, 2);
    EXPECT_EQ(sc::Time::timeScale(), 1.0f);
}

// The states in which the run is not being played: the keys that act on the run do nothing.
struct StoppedRunCase {
    const char* name;
    void (*enter)(gamePlayHandler&);
};

std::ostream& operator<<(std::ostream& out, const StoppedRunCase& c) {
    return out << c.name;
}

class StoppedRunTest : public LevelKeysTest, public ::testing::WithParamInterface<StoppedRunCase> {};

TEST_P(StoppedRunTest, NoPauseRestartOrWeaponChange) {
    GetParam().enter(*level);
    tap("escape");
    padTap("start");
    focus(false);
    tap("r");
    tap("e");
    padTap("rightshoulder");
    EXPECT_EQ(pause->calls, 0);
    EXPECT_EQ(interstitialRequests(), 0);
    EXPECT_EQ(sceneLoads, 0);
    EXPECT_EQ(level->fxType, Kind::Vulcan);
}

INSTANTIATE_TEST_SUITE_P(
    States, StoppedRunTest,
    ::testing::Values(StoppedRunCase{"Crashed", [](gamePlayHandler& l) { l.isCrashed = true; }},
                      StoppedRunCase{"ResultScreenOpen", [](gamePlayHandler& l) { l.isRunOver = true; }},
                      StoppedRunCase{"LevelComplete", [](gamePlayHandler& l) { l.isLevelComplete = true; }},
                      StoppedRunCase{"PausedOrHint", [](gamePlayHandler&) { sc::Time::setTimeScale(0); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct OutsideCase {
    const char* name;
    sc::Vec2 at;  // the ground spans x -1000..1000 with its underside at y = -8.8
    bool crashes;
};

std::ostream& operator<<(std::ostream& out, const OutsideCase& c) {
    return out << c.name;
}

class OutsideLevelTest : public LevelKeysTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideLevelTest, ATruckThatLeftTheLevelCrashesAsAFallDoes) {
    const OutsideCase c = GetParam();
    auto* fail = addDouble<LevelFailDouble>("Fail");
    truck()->transform().setPosition(sc::Vec3(c.at, truck()->transform().position().z));
    frames(2);
    EXPECT_EQ(level->isCrashed, c.crashes);
    EXPECT_EQ(logged("crashTruck"), c.crashes);
    if (!c.crashes) return;
    runFor(3.2f);
    EXPECT_EQ(fail->calls, 1) << "no save point passed: the level fail screen";
}

INSTANTIATE_TEST_SUITE_P(Positions, OutsideLevelTest,
                         ::testing::Values(OutsideCase{"FarBelow", {0, -30}, true},
                                           OutsideCase{"JustBelow", {0, -20}, false},
                                           OutsideCase{"OffTheLeftEnd", {-1030, -7}, true},
                                           OutsideCase{"OffTheRightEnd", {1030, -7}, true},
                                           OutsideCase{"AtTheRightEnd", {1000, -7}, false},
                                           OutsideCase{"HighAbove", {0, 300}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
