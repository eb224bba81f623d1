#pragma once
// The module that runs every tween of a runtime, once per frame after Update and the scheduled
// calls. Time (how far each tween has run, in game or real seconds) is kept apart from progress
// (where in its sweep it is, 0..1), which alone decides the value written to the object.
// Game code goes through the Tween facade; this class is found or added on first use.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"
#include "platform/tween/AxisValues.h"
#include "platform/tween/TweenParams.h"

namespace sc {

class SceneObject;

class Tweener : public Subsystem {
  public:
    enum class Channel { Position, Rotation, Scale, Punch, Value };
    enum class Kind {
        To,    // from the value the object has when the sweep begins, to the target
        From,  // set the start value at once, sweep back to the value the object had
        By,    // from the value at the start of the sweep, by the amount (scale: times the amount)
    };

    Tweener();
    // Out of line: the tweens' type is complete only in Tweener.cpp.
    ~Tweener() override;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // The runtime's tweener, added on first use.
    static Tweener& of(Runtime& runtime);

    void add(SceneObject& object, Channel channel, Kind kind, const AxisValues& values, TweenParams params);
    // A float sweep from `from` to `to` handed to `onValue`; it lives and dies with `owner`.
    void addValue(SceneObject& owner, float from, float to, std::function<void(float)> onValue,
                  TweenParams params);

    // Drops every tween of the object, without completion calls.
    void stop(const SceneObject& object);
    // Tweens of the object that are waiting or running.
    int count(const SceneObject& object) const;
    // Every tween held, including those whose object has gone but that no frame has swept yet.
    std::size_t size() const { return tweens_.size(); }

    void animate(Runtime& runtime, float dt) override;
    void sceneUnloaded(Runtime& runtime) override;

  private:
    struct Active;

    Active& make(SceneObject& object, Channel channel, TweenParams params);
    void begin(Active& tween, SceneObject& object);
    void apply(Active& tween, SceneObject& object, float progress);
    void complete(Active& tween, SceneObject& object);
    void sweep();

    // Stable addresses: callbacks run while the list is being walked and may add to it.
    std::vector<std::unique_ptr<Active>> tweens_;
    bool walking_ = false;  // inside animate: dead tweens are swept only when it ends
};

}  // namespace sc
