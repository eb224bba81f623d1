/*
 * Runs the ad service once a frame and compares isShowing() with covering_ to notice when an ad
 * starts or ends. cover() and uncover() are strict pairs, as the time hold is a counter and the
 * gain is restored from the value saved.
 */
#include "platform/ads/AdSystem.h"

#include "platform/ads/AdScreen.h"
#include "platform/ads/AdService.h"
#include "platform/ads/AdTypes.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"

namespace sc {

AdSystem::AdSystem() {
    registerAdTypes();
}

AdSystem::~AdSystem() {
    // The sound outlives the runtime; its clock and input go with it.
    if (covering_) AudioEngine::setMasterGain(gainBefore_);
}

// The screen is built on first use, and again if the last one was destroyed or is about to be.
AdScreen& AdSystem::screen(Runtime& runtime) {
    if (AdScreen* live = screen_.get(); live && !live->isDestroying()) return *live;
    AdScreen& made = AdScreen::create(runtime);
    screen_ = &made;
    return made;
}

void AdSystem::cover(Runtime& runtime) {
    covering_ = true;
    coveredAt_ = runtime.clock().frameCount;
    ++runtime.clock().gameTimeHolds;
    // Saved before ducking: a gain of 0.8 drops to 0.16 and returns to exactly 0.8.
    gainBefore_ = AudioEngine::masterGain();
    AudioEngine::setMasterGain(gainBefore_ * kDuckedGain);
    if (InputSystem* input = runtime.subsystem<InputSystem>()) input->capture(this);
}

void AdSystem::uncover(Runtime& runtime) {
    covering_ = false;
    screen(runtime).hide();
    --runtime.clock().gameTimeHolds;
    AudioEngine::setMasterGain(gainBefore_);
    if (InputSystem* input = runtime.subsystem<InputSystem>()) input->release(this);
}

void AdSystem::animate(Runtime& runtime, float /*dt*/) {
    AdService::tick(runtime.clock().unscaledDeltaTime);
    if (!AdService::isShowing()) {
        if (covering_) uncover(runtime);
        return;
    }
    if (!covering_) cover(runtime);
    AdScreen& shown = screen(runtime);
    const InputSystem* input = runtime.subsystem<InputSystem>();
    // Keys of the frame that asked for the ad were meant for the game.
    if (input && runtime.clock().frameCount > coveredAt_) shown.handleKeys(input->raw());
    // Asked again because the keys may just have closed the ad; the cover then goes in this same
    // frame.
    if (AdService::isShowing())
        shown.show(AdService::panel(), input ? input->raw().lastDevice() : InputDevice::Pointer);
    else
        uncover(runtime);
}

}  // namespace sc
