#pragma once
// A component that writes every hook it receives into a shared list, for order tests.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Runtime.h"

namespace sc::test {

class Recorder : public Component {
  public:
    static std::vector<std::string>& log() {
        static std::vector<std::string> entries;
        return entries;
    }
    std::string label = "?";

    static void Reflect(TypeBuilder<Recorder>& t) {
        t.field("label", &Recorder::label).op("ping", &Recorder::ping);
    }
    void ping() { write("ping"); }

    void Awake() override { write("Awake"); }
    void OnEnable() override { write("OnEnable"); }
    void Start() override { write("Start"); }
    void FixedUpdate() override { write("FixedUpdate"); }
    void Update() override { write("Update"); }
    void LateUpdate() override { write("LateUpdate"); }
    void OnDisable() override { write("OnDisable"); }
    void OnDestroy() override { write("OnDestroy"); }

    void write(const std::string& hook) { log().push_back(label + "." + hook); }
};

// Entries of the log that start with `prefix`, in order.
inline std::vector<std::string> entriesOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : Recorder::log()) {
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    }
    return out;
}

}  // namespace sc::test
