/*
 * Ties a component to its runtime through its owner: scheduled calls and coroutines go to the
 * runtime's scheduler, and enable changes go to Lifecycle. All but the destructor, setEnabled and
 * isActiveAndEnabled need an owner.
 */
#include "platform/core/Component.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace sc {

Component::~Component() {
    // A component that never got an owner has nothing to remove.
    if (owner_) owner_->runtime().index_.remove(*this);
}

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Lifecycle::enableChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    // Reads live_, not enabled_: an enabled component whose OnEnable has not run does not count.
    return live_ && !destroying_;
}

std::string Component::opName(const MethodKey& method) const {
    if (const OpInfo* op = type().findOp(method)) return op->name;
    log::error(gameObject().path() + ": a scheduled call of an operation " + type().name +
               " never registered");
    // The member-pointer overloads take an empty name as a sign to do nothing.
    return {};
}

void Component::Invoke(std::string_view op, float delaySeconds, bool realTime) {
    owner_->runtime().scheduler().invoke(*this, op, delaySeconds, realTime);
}
void Component::CancelInvoke(std::string_view op) {
    owner_->runtime().scheduler().cancel(*this, op);
}
void Component::CancelInvoke() {
    // Passes an empty name in place of an operation, so the member-pointer CancelInvoke must not
    // forward one.
    owner_->runtime().scheduler().cancel(*this, {});
}
bool Component::IsInvoking(std::string_view op) const {
    return owner_->runtime().scheduler().isPending(*this, op);
}

RoutineId Component::StartCoroutine(Routine&& routine) {
    return owner_->runtime().scheduler().start(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) {
    owner_->runtime().scheduler().stop(id);
}
void Component::StopAllCoroutines() {
    owner_->runtime().scheduler().stopAll(*this);
}

void startRoutineFromOp(Component& c, Routine&& routine) {
    c.StartCoroutine(std::move(routine));
}

}  // namespace sc
