#include "game/gameplay/NamedComponents.h"

#include "platform/core/Runtime.h"

namespace game {

namespace {

sc::Component* findBelow(const sc::SceneObject& object, std::string_view typeName) {
    if (object.isDestroying()) return nullptr;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        sc::Component& c = object.componentAt(i);
        if (!c.isDestroying() && c.type().name == typeName) return &c;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (sc::Component* found = findBelow(object.childAt(i), typeName)) return found;
    }
    return nullptr;
}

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
    const sc::Runtime& runtime = sc::Runtime::current();
    for (std::size_t i = 0; i < runtime.rootCount(); ++i) {
        if (sc::Component* found = findBelow(runtime.rootAt(i), typeName)) return found;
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
