/*
 * Builds and tears down scene nodes and switches them on and off. A change of state or a new
 * component is recorded in the node first and then handed to Lifecycle, which therefore sees the
 * finished state.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Runtime.h"

namespace sc {

SceneObject::SceneObject(Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)), transform_(*this) {}

// Children go first, then components, so no component outlives the objects it may point into.
SceneObject::~SceneObject() {
    children_.clear();
    components_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag flips: under a switched-off parent both readings are false, so only the
    // flag changes and Lifecycle is not called.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    if (!created_ || destroying_) return;
    const bool nowActive = activeInHierarchy();
    if (!wasActive && nowActive)
        Lifecycle::activate(*this);
    else if (wasActive && !nowActive)
        Lifecycle::deactivate(*this);
}

std::string SceneObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.create();
    Component* c = component.get();
    // Owner and type are set before the index and Lifecycle see the component.
    c->owner_ = this;
    c->type_ = &type;
    components_.push_back(std::move(component));
    runtime_.index_.add(*c);
    if (!destroying_) Lifecycle::added(*c);
    return c;
}

}  // namespace sc
