#pragma once
// An engine module driven by the runtime's frame: input, physics, tweens, sound, rendering.
namespace sc {

class Runtime;

class Subsystem {
  public:
    virtual ~Subsystem() = default;
    // Start of the frame, before any fixed step: read devices or the input timeline.
    virtual void beginFrame(Runtime&) {}
    // Once per fixed step, after every FixedUpdate.
    virtual void physicsStep(Runtime&, float /*dt*/) {}
    // After Update and the scheduled calls and routines: tweens and other animation.
    virtual void animate(Runtime&, float /*dt*/) {}
    // End of the frame, after LateUpdate and deferred destroys.
    virtual void endFrame(Runtime&) {}
    // A scene has been unloaded and the next one is about to be built.
    virtual void sceneUnloaded(Runtime&) {}
};

}  // namespace sc
