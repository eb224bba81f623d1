// The cost of one frame of the runtime itself: 200 live objects whose components each do a little
// per-frame and per-step work, no physics or rendering.
#include <benchmark/benchmark.h>

#include "platform/core/Runtime.h"

namespace {

class Bobber : public sc::Component {
  public:
    float phase = 0;
    void FixedUpdate() override { phase += sc::Time::deltaTime(); }
    void Update() override {
        sc::Vec3 p = transform().localPosition();
        p.y = phase - static_cast<float>(static_cast<int>(phase));
        transform().setLocalPosition(p);
    }
};

void BM_FrameWith200Objects(benchmark::State& state) {
    sc::registerComponent<Bobber>("Bobber");
    sc::Runtime runtime;
    for (int i = 0; i < 200; ++i) {
        sc::SceneObject* o = runtime.createObject("Bobber" + std::to_string(i));
        o->transform().setLocalPosition(sc::Vec3(static_cast<float>(i), 0, 0));
        o->AddComponent<Bobber>();
    }
    runtime.frame(1.0f / 35);  // starts everything
    for (auto _ : state)
        runtime.frame(1.0f / 35);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_FrameWith200Objects);

}  // namespace

BENCHMARK_MAIN();
