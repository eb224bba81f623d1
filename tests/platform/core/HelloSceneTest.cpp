// The first example of a component: fields and operations declared once in Reflect(), a scene
// file that sets them, and a test that moves time by hand and checks what happened.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"

using namespace sc;

namespace {

// Moves its object right at `speed` units per second and, `lifetime` seconds after its first
// frame, calls its own operation "expire" by name.
class Drifter : public Component {
  public:
    float speed = 1;
    float lifetime = 1;
    bool expired = false;

    static void Reflect(TypeBuilder<Drifter>& t) {
        t.field("speed", &Drifter::speed)
            .field("lifetime", &Drifter::lifetime)
            .op("expire", &Drifter::expire);
    }

    void Start() override { Invoke("expire", lifetime); }
    void Update() override {
        if (!expired) transform().Translate(Vec3(speed * Time::deltaTime(), 0, 0));
    }
    void expire() { expired = true; }
};

TEST(HelloSceneTest, ComponentFromASceneFileMovesAndExpiresOnTime) {
    registerComponent<Drifter>("Drifter");
    sc::test::ContentFixture files;
    files.scene("Hello", R"({"objects": [
        {"name": "Cloud", "position": [0, 5, 0],
         "components": [{"type": "Drifter", "speed": 2, "lifetime": 0.5}]}]})");

    Runtime runtime({files.dir()});
    runtime.loadSceneNow("Hello");
    auto* drifter = runtime.Find("Cloud")->GetComponent<Drifter>();

    for (int i = 0; i < 10; ++i)
        runtime.frame(0.04f);  // 0.4 s
    EXPECT_FALSE(drifter->expired);
    EXPECT_NEAR(drifter->transform().position().x, 0.8f, 1e-4f);

    for (int i = 0; i < 5; ++i)
        runtime.frame(0.04f);  // 0.6 s
    EXPECT_TRUE(drifter->expired);
    // Started at 0.04 s, so "expire" fell due at 0.54 s, after the 14th frame's Update.
    EXPECT_NEAR(drifter->transform().position().x, 14 * 0.08f, 1e-4f);
}

}  // namespace
