#pragma once
// Value types that scene files can set on component fields besides numbers, text and vectors.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sc {

// A set of layers by bit; scene files write it as a list of layer names.
struct LayerMask {
    std::uint32_t value = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static LayerMask everything() { return {0xFFFFFFFFu}; }
    bool operator==(const LayerMask&) const = default;
};

class Prototype;

// A template named by its path under content/templates/ ("weapons/vulcan_shot").
struct TemplateRef {
    std::shared_ptr<const Prototype> prototype;
    explicit operator bool() const { return prototype != nullptr; }
    const std::string& name() const;
};

// A named asset (a sound clip, a texture) produced by the loader its module registers.
template <class T>
struct Asset {
    std::shared_ptr<T> value;
    std::string name;
    T* get() const { return value.get(); }
    T* operator->() const { return value.get(); }
    explicit operator bool() const { return value != nullptr; }
};

}  // namespace sc
