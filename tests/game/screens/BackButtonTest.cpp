/*
 * Drives a BackButton in a real Runtime, with small scenes written by the fixture, and checks its
 * record of open popups, its lock on back clicks and its close subscribers. Add() records a popup
 * as the top and locks back clicks for half a second of game time; Remove() takes the top popup
 * out and leaves the lock as it is. Time passes only through frames. The record and the
 * subscribers are static, so the class state is reset around each test.
 */
#include "game/screens/BackButton.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/screens/ScreensTypes.h"
#include "platform/core/Dump.h"
#include "platform/core/Runtime.h"
#include "tests/platform/core/ContentFixture.h"

namespace game {
namespace {

constexpr float kStep = 0.05f;  // s of game time per test frame

class BackButtonTest : public ::testing::Test {
  protected:
    // The order matters: the types are registered before a scene names "BackButton" as text, and
    // the scene files are written before the runtime loads them.
    void SetUp() override {
        registerScreensTypes();
        sc::Registry::resetClassState();
        files_.scene("Boot", R"({"objects": [{"name": "Back", "components": [{"type": "BackButton"}]},
                                             {"name": "PopupA"}, {"name": "PopupB"}]})");
        files_.scene("Second", R"({"objects": [{"name": "PopupC"}]})");
        runtime_ = std::make_unique<sc::Runtime>(sc::RuntimeOptions{files_.dir()});
        runtime_->loadSceneNow("Boot");
        back_ = BackButton::Instance();
        a_ = runtime_->Find("PopupA");
        b_ = runtime_->Find("PopupB");
    }
    void TearDown() override {
        // The runtime ends first, so whatever its end leaves in the static state is cleared by the
        // reset that follows.
        runtime_.reset();
        sc::Registry::resetClassState();
    }

    // Runs frames until `seconds` of game time have passed since the test began.
    void runUntil(float seconds) {
        // The small margin absorbs rounding in the summed steps. Without it a clock just short of
        // 0.5 would run an eleventh frame.
        while (runtime_->clock().time < seconds - 1e-4)
            runtime_->frame(kStep);
    }
    // Copies the record as plain pointers, oldest entry first, so that it can be compared with an
    // expected list.
    static std::vector<sc::SceneObject*> record() {
        std::vector<sc::SceneObject*> out;
        for (const auto& popup : BackButton::CurrentlyOpenedPopups)
            out.push_back(popup.get());
        return out;
    }

    sc::test::ContentFixture files_;
    std::unique_ptr<sc::Runtime> runtime_;
    BackButton* back_ = nullptr;
    sc::SceneObject* a_ = nullptr;
    sc::SceneObject* b_ = nullptr;
};

TEST_F(BackButtonTest, InstanceIsFoundInTheLoadedSceneAndBackClicksStartAllowed) {
    ASSERT_NE(back_, nullptr);
    EXPECT_EQ(&back_->gameObject(), runtime_->Find("Back"));
    // Without an argument SetBackClick() only reports whether back clicks are allowed; with one it
    // sets that.
    EXPECT_TRUE(back_->SetBackClick());
    EXPECT_EQ(BackButton::CurrentPopup.get(), nullptr);
    EXPECT_TRUE(record().empty());
    back_->SetBackClick(false);
    EXPECT_FALSE(back_->SetBackClick());
}

struct StackCase {
    const char* name;
    std::vector<int> adds;  // 0: popup A, 1: popup B
    int removes;
    std::vector<int> left;
    int top;  // -1: none
};

TEST_F(BackButtonTest, AddAndRemoveKeepTheRecordAndItsTop) {
    // A popup may be in the record more than once, and Remove() takes out its earliest entry, not
    // the last. From B A B the first B goes, which leaves A B with B still on top. Removing from
    // an empty record does nothing.
    const StackCase cases[] = {
        {"A B, remove", {0, 1}, 1, {0}, 0},         {"A A, remove", {0, 0}, 1, {0}, 0},
        {"B A B, remove", {1, 0, 1}, 1, {0, 1}, 1}, {"A B, remove twice", {0, 1}, 2, {}, -1},
        {"empty, remove", {}, 1, {}, -1},           {"A, remove three times", {0}, 3, {}, -1},
    };
    sc::SceneObject* popups[] = {a_, b_};
    for (const StackCase& c : cases) {
        // Empties the static record between cases; the component itself stays, so back_ is still
        // good.
        sc::Registry::resetClassState();
        for (int i : c.adds)
            back_->Add(popups[i]);
        for (int i = 0; i < c.removes; ++i)
            back_->Remove();
        std::vector<sc::SceneObject*> expected;
        for (int i : c.left)
            expected.push_back(popups[i]);
        EXPECT_EQ(record(), expected) << c.name;
        EXPECT_EQ(BackButton::CurrentPopup.get(), c.top < 0 ? nullptr : popups[c.top]) << c.name;
    }
}

TEST_F(BackButtonTest, RemoveLeavesTheLockAlone) {
    back_->Add(a_);
    back_->Remove();
    // No frame has run since Add(), so the lock is still on, and Remove() has not lifted it.
    EXPECT_FALSE(back_->SetBackClick());
    back_->SetBackClick(true);
    back_->Add(a_);
    // The other direction: with the lock lifted by hand, Remove() must not put it back.
    back_->SetBackClick(true);
    back_->Remove();
    EXPECT_TRUE(back_->SetBackClick());
}

TEST_F(BackButtonTest, EachAddRestartsTheHalfSecondLock) {
    back_->Add(a_);  // at 0 s
    EXPECT_FALSE(back_->SetBackClick());
    runUntil(0.3f);
    // The first lock would end at 0.5 s. This Add() at 0.3 s starts a new one that ends at 0.8 s,
    // so 0.75 s is still locked.
    back_->Add(b_);
    runUntil(0.75f);
    EXPECT_FALSE(back_->SetBackClick()) << "the first Add's 0.5 s were cancelled";
    runUntil(0.8f);
    EXPECT_TRUE(back_->SetBackClick());
}

TEST_F(BackButtonTest, TheLockEndsHalfASecondAfterASingleAdd) {
    back_->Add(a_);
    // With steps of 0.05 s this is nine frames; the tenth reaches 0.5 s and lifts the lock.
    runUntil(0.45f);
    EXPECT_FALSE(back_->SetBackClick());
    runUntil(0.5f);
    EXPECT_TRUE(back_->SetBackClick());
}

TEST_F(BackButtonTest, ASceneLoadClearsTheRecordTheSubscribersAndTheLock) {
    int closes = 0;
    BackButton::subscribeCloseCurrentPopup([&closes] { ++closes; });
    BackButton::raiseCloseCurrentPopup();
    ASSERT_EQ(closes, 1);
    back_->Add(a_);
    back_->Add(b_);

    runtime_->LoadScene("Second");
    // The load asked for above is carried out during this frame.
    runtime_->frame(kStep);
    ASSERT_EQ(runtime_->activeSceneName(), "Second");
    EXPECT_EQ(BackButton::Instance(), back_) << "the component survives the load";
    // Only one 0.05 s frame has passed since the last Add(), so it is the load that lifted the
    // lock and not the half second.
    EXPECT_TRUE(back_->SetBackClick());
    EXPECT_EQ(BackButton::CurrentPopup.get(), nullptr);
    EXPECT_TRUE(BackButton::CurrentlyOpenedPopups.empty());
    BackButton::raiseCloseCurrentPopup();
    EXPECT_EQ(closes, 1) << "subscribers were dropped";

    sc::SceneObject* c = runtime_->Find("PopupC");
    // The record must work as before for a popup of the new scene.
    back_->Add(c);
    back_->Remove();
    EXPECT_TRUE(record().empty());
}

TEST_F(BackButtonTest, SubscribersCanLeaveAgain) {
    int closes = 0;
    const auto handle = BackButton::subscribeCloseCurrentPopup([&closes] { ++closes; });
    BackButton::unsubscribeCloseCurrentPopup(handle);
    BackButton::raiseCloseCurrentPopup();
    EXPECT_EQ(closes, 0);
}

TEST_F(BackButtonTest, APopupDestroyedWithoutRemoveDropsOutOfTheRecord) {
    back_->Add(a_);
    back_->Add(b_);
    runtime_->Destroy(b_);
    runtime_->frame(kStep);
    // Does not take A out in place of the destroyed B: the dead entry goes and A becomes the top.
    // Only the next Remove() empties the record.
    back_->Remove();  // the top is gone: A is the top again
    EXPECT_EQ(BackButton::CurrentPopup.get(), a_);
    EXPECT_EQ(record(), std::vector<sc::SceneObject*>{a_});
    back_->Remove();
    EXPECT_TRUE(record().empty());
}

TEST_F(BackButtonTest, TheStackShowsInTheDump) {
    back_->Add(a_);
    const std::string dump = sc::dumpWorld(*runtime_);
    // The dump shows a popup by its object's name, under the class and field name.
    EXPECT_NE(dump.find("\"BackButton.CurrentPopup\": \"PopupA\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"BackButton.CurrentlyOpenedPopups\""), std::string::npos) << dump;
}

}  // namespace
}  // namespace game
