#pragma once
// An operation named for a later call through the registry: by its name (as content files do)
// or, from C++, by member pointer, so a misspelt operation does not compile.
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Reflection.h"

namespace sc {

class OpName {
  public:
    OpName() = default;
    OpName(const char* name) : name_(name) {}
    OpName(std::string name) : name_(std::move(name)) {}
    template <class M>
    requires std::is_member_function_pointer_v<M> OpName(M method)
        : name_(Registry::opNameOf(MethodKey::of(method))) {}

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }

  private:
    std::string name_;
};

}  // namespace sc
