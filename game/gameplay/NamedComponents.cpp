/*
 * Looks up components, operations and fields by text through the type registry. Anything that
 * cannot be resolved ends in a null pointer, false or the caller's fallback, so callers need no
 * check of their own.
 */
#include "game/gameplay/NamedComponents.h"

#include "platform/core/Runtime.h"

namespace game {

namespace {

// A component may not be marked itself while an object above it is already going, so the whole
// parent chain is asked.
bool underDestroyed(const sc::SceneObject& object) {
    for (const sc::SceneObject* o = &object; o; o = o->parent()) {
        if (o->isDestroying()) return true;
    }
    return false;
}

// The kind check is what makes the cast valid, so T and `kind` must name the same type in each
// caller. The field's address is counted from the pointer that type.self returns, not from the
// component pointer. The const_cast only serves that call; the result is const again.
template <class T>
const T* fieldOf(const sc::Component* component, std::string_view name, sc::FieldKind kind) {
    if (!component) return nullptr;
    const sc::TypeInfo& type = component->type();
    const sc::FieldInfo* field = type.findField(name);
    if (!field || field->type->kind != kind || !type.self) return nullptr;
    void* self = type.self(const_cast<sc::Component&>(*component));
    return static_cast<const T*>(field->address(self));
}

}  // namespace

sc::Component* NamedComponents::find(std::string_view typeName) {
    if (!sc::Runtime::exists()) return nullptr;
    const sc::TypeInfo* type = sc::Registry::find(typeName);
    if (!type) return nullptr;
    // The runtime's class index, in hierarchy order: asked every physics step for a class the
    // level may not have (the hint controller), so a miss must not walk the scene.
    for (sc::Component* c : sc::Runtime::current().componentsOfClass(*type)) {
        if (!c->isDestroying() && !underDestroyed(c->gameObject())) return c;
    }
    return nullptr;
}

bool NamedComponents::call(sc::Component* component, std::string_view op) {
    if (!component) return false;
    const sc::OpInfo* info = component->type().findOp(op);
    if (!info) return false;
    info->call(*component, sc::OpArg{});
    return true;
}

bool NamedComponents::readBool(const sc::Component* component, std::string_view field, bool fallback) {
    const bool* value = fieldOf<bool>(component, field, sc::FieldKind::Bool);
    return value ? *value : fallback;
}

int NamedComponents::readInt(const sc::Component* component, std::string_view field, int fallback) {
    const int* value = fieldOf<int>(component, field, sc::FieldKind::Int);
    return value ? *value : fallback;
}

}  // namespace game
