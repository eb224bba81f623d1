#pragma once
// Waiting and looking, shared by the fixtures that play the whole program in one process: a
// fixture derives from SessionChecks<itself> and gives runtime() and frame() (one frame as its
// front end runs it).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace sc::test {

template <class Fixture>
class SessionChecks : public ::testing::Test {
  protected:
    // Runs frames until `done` holds, at most `budget` of them; false when it never did.
    bool waitFor(const std::function<bool()>& done, int budget) {
        for (int i = 0; i < budget; ++i) {
            if (done()) return true;
            if (self().runtime().quitRequested()) return false;
            self().frame();
        }
        return done();
    }

    bool shown(const std::string& path) {
        const sc::SceneObject* o = self().runtime().Find(path);
        return o && o->activeInHierarchy();
    }

    bool sceneIs(const std::string& name) { return self().runtime().activeSceneName() == name; }

  private:
    Fixture& self() { return static_cast<Fixture&>(*this); }
};

}  // namespace sc::test
