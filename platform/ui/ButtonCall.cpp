/*
 * Checks and makes the calls a button is set up with: a target object, a component class on it, an
 * operation and one argument. problemAtLoad gives the first problem as text, empty when there is
 * none; invoke resolves the same names again at each call and logs a failure. "SceneObject" as the
 * component means the object itself, with SetActive as its one operation.
 */
#include "platform/ui/ButtonCall.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sc {

namespace {

// The operation's declared kind picks the field, so an operation that takes an int gets intArg
// whatever the other fields hold.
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

const char* argumentKey(ArgKind kind) {
    switch (kind) {
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::None:
            break;
    }
    return nullptr;
}

// The argument a call names must be the one the operation takes; one left out is its default.
std::string argumentProblem(const std::string& callee, ArgKind takes, const TypeInfo::GivenFields& given) {
    const char* wanted = argumentKey(takes);
    // An int given to Door.Open, which takes a bool, yields: int: Door.Open takes a "bool"
    // argument. Only the first wrong key is reported.
    for (ArgKind kind : {ArgKind::Bool, ArgKind::Int, ArgKind::Float, ArgKind::String}) {
        const char* key = argumentKey(kind);
        if (kind == takes || !given(key)) continue;
        return std::string(key) + ": " + callee +
               (wanted ? " takes a \"" + std::string(wanted) + "\" argument" : " takes no argument");
    }
    return {};
}

}  // namespace

// Checks run from the object inwards, as later ones use what earlier ones found, and the text
// starts with the field concerned.
std::string ButtonCall::problemAtLoad(const ButtonCall& call, const TypeInfo::GivenFields& given) {
    const SceneObject* object = call.target.get();
    if (!object) return "target: no object to call";
    if (call.component == "SceneObject") {
        if (call.op != "SetActive")
            return "op: SceneObject has no operation \"" + call.op + "\" (only SetActive)";
        return argumentProblem("SceneObject.SetActive", ArgKind::Bool, given);
    }
    const TypeInfo* type = Registry::find(call.component);
    if (!type || !type->isComponent) return "component: no component class \"" + call.component + "\"";
    bool present = false;
    // Compares the address of the TypeInfo, so the component must be of exactly this type.
    for (std::size_t i = 0; i < object->componentCount() && !present; ++i)
        present = &object->componentAt(i).type() == type;
    if (!present) return "component: \"" + object->path() + "\" has no " + call.component;
    const OpInfo* op = type->findOp(call.op);
    if (!op) return "op: " + call.component + " has no operation \"" + call.op + "\"";
    return argumentProblem(call.component + "." + call.op, op->arg, given);
}

void ButtonCall::invoke(std::string_view context) const {
    SceneObject* object = target.get();
    auto fail = [&](const std::string& what) { log::error(std::string(context) + ": " + what); };
    if (!object || object->isDestroying()) return fail("call " + component + "." + op + ": no target object");
    if (component == "SceneObject") {
        if (op == "SetActive") return object->SetActive(boolArg);
        return fail("SceneObject has no op \"" + op + "\"");
    }
    // The first component with that class name that is not being destroyed takes the call; others
    // of the same class are not called.
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component& c = object->componentAt(i);
        if (c.isDestroying() || c.type().name != component) continue;
        const OpInfo* info = c.type().findOp(op);
        if (!info) return fail(component + " has no op \"" + op + "\"");
        // Nothing of the object is touched after the call, which may destroy it.
        info->call(c, argumentFor(*this, info->arg));
        return;
    }
    fail(object->path() + " has no component " + component);
}

}  // namespace sc
