/*
 * Runs component hooks as objects join the world, switch on or off, and leave it. Flags on each
 * component carry the state: awoken_ lets Awake run once, live_ pairs OnEnable with OnDisable, and
 * dead_ lets destruction run once. Each flag is set before its hook is called, so a hook that
 * leads back into this code meets the new state. Start is not run here but queued on the Runtime.
 */
#include "platform/core/Lifecycle.h"

#include "platform/core/Runtime.h"

namespace sc {

void Lifecycle::markCreated(SceneObject& object) {
    object.created_ = true;
    for (auto& child : object.children_)
        markCreated(*child);
}

void Lifecycle::create(SceneObject& root) {
    // The whole tree is marked before any hook runs, because activate ignores objects that are not
    // yet created.
    markCreated(root);
    if (root.activeInHierarchy()) activate(root);
}

void Lifecycle::wake(Component& c) {
    if (c.destroying_) return;
    Runtime& rt = c.owner_->runtime_;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.sequence_ = rt.nextSequence_++;
        rt.added_.push_back(&c);
        c.Awake();
    }
    // Awake may have switched the object off or disabled the component.
    if (c.enabled_ && !c.live_ && !c.destroying_ && c.owner_->activeInHierarchy()) {
        c.live_ = true;
        // A component switched off and on again before its Start is still queued and must not be
        // queued twice.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            rt.startQueue_.emplace_back(&c);
        }
        c.OnEnable();
    }
}

void Lifecycle::activate(SceneObject& object) {
    if (!object.created_ || object.destroying_) return;
    // Index loops: hooks may add components or children while we walk.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // Checked again for each component, since the hook of an earlier one may have switched the
        // object off; the rest then wait for the next activation.
        if (!object.activeInHierarchy()) return;
        wake(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        SceneObject& child = *object.children_[i];
        if (child.activeSelf_ && object.activeInHierarchy()) activate(child);
    }
}

void Lifecycle::deactivate(SceneObject& object) {
    Runtime& rt = object.runtime_;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.live_) continue;
        c.live_ = false;
        rt.scheduler_.stopAll(c);
        c.OnDisable();
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        SceneObject& child = *object.children_[i];
        // A child that is switched off itself was already inactive, so its subtree needs no hooks.
        if (child.activeSelf_) deactivate(child);
    }
}

void Lifecycle::enableChanged(Component& c) {
    if (!c.owner_->created_ || c.destroying_) return;
    if (c.enabled_) {
        if (c.owner_->activeInHierarchy()) wake(c);
    } else if (c.live_) {
        // Unlike deactivate, disabling a single component does not stop its scheduled work.
        c.live_ = false;
        c.OnDisable();
    }
}

void Lifecycle::added(Component& c) {
    if (c.owner_->created_ && c.owner_->activeInHierarchy()) wake(c);
}

void Lifecycle::destroy(Component& c) {
    // The guard is dead_ and not destroying_, because markDestroying sets destroying_ before the
    // hooks have run.
    if (c.dead_) return;
    Runtime& rt = c.owner_->runtime_;
    c.dead_ = true;
    c.destroying_ = true;
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    rt.scheduler_.forget(c);
    // A component that never had Awake gets no OnDestroy either.
    if (c.awoken_) c.OnDestroy();
    rt.scheduler_.forget(c);  // OnDestroy may have scheduled something of its own
}

// Sets flags and runs no hooks. From then on wake and activate refuse everything in this tree.
void Lifecycle::markDestroying(SceneObject& object) {
    object.destroying_ = true;
    for (auto& c : object.components_)
        c->destroying_ = true;
    for (auto& child : object.children_)
        markDestroying(*child);
}

void Lifecycle::destroy(SceneObject& object) {
    object.destroying_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        destroy(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        destroy(*object.children_[i]);
}

}  // namespace sc
