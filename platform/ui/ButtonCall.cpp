#include "platform/ui/ButtonCall.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sc {

namespace {

OpArg argumentFor(const ButtonCall& call, ArgKind kind) {
    switch (kind) {
        case ArgKind::Bool:
            return call.boolArg;
        case ArgKind::Int:
            return call.intArg;
        case ArgKind::Float:
            return call.floatArg;
        case ArgKind::String:
            return call.stringArg;
        case ArgKind::None:
            break;
    }
    return std::monostate{};
}

}  // namespace

void ButtonCall::invoke(std::string_view context) const {
    SceneObject* object = target.get();
    auto fail = [&](const std::string& what) { log::error(std::string(context) + ": " + what); };
    if (!object || object->isDestroying()) return fail("call " + component + "." + op + ": no target object");
    if (component == "SceneObject") {
        if (op == "SetActive") return object->SetActive(boolArg);
        return fail("SceneObject has no op \"" + op + "\"");
    }
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component& c = object->componentAt(i);
        if (c.isDestroying() || c.type().name != component) continue;
        const OpInfo* info = c.type().findOp(op);
        if (!info) return fail(component + " has no op \"" + op + "\"");
        info->call(c, argumentFor(*this, info->arg));
        return;
    }
    fail(object->path() + " has no component " + component);
}

}  // namespace sc
