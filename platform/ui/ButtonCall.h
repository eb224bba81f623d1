#pragma once
// One call a button makes: an operation of a component on a target object, named as the
// registry knows them, with the argument the operation takes read from the matching field:
//   {"target": {"ref": "Main Camera"}, "component": "gamePlayHandler", "op": "moveFrontClick", "bool": true}
// The component "SceneObject" with the op "SetActive" switches the target object itself.
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

namespace sc {

class SceneObject;

struct ButtonCall {
    Ref<SceneObject> target;
    std::string component;
    std::string op;
    bool boolArg = false;
    int intArg = 0;
    float floatArg = 0.0f;
    std::string stringArg;

    // Logs (naming `context`) and does nothing when the target, component or op is missing.
    void invoke(std::string_view context) const;
    // What would make the call fail, as content loading reports it: "op: ... has no operation
    // ...", or "" when the target has the class, the class the operation and the operation takes
    // the argument given.
    static std::string problemAtLoad(const ButtonCall& call, const TypeInfo::GivenFields& given);

    static void Reflect(TypeBuilder<ButtonCall>& t) {
        t.field("target", &ButtonCall::target)
            .field("component", &ButtonCall::component)
            .field("op", &ButtonCall::op)
            .field("bool", &ButtonCall::boolArg)
            .field("int", &ButtonCall::intArg)
            .field("float", &ButtonCall::floatArg)
            .field("string", &ButtonCall::stringArg)
            .check(&ButtonCall::problemAtLoad);
    }
};

}  // namespace sc
