#pragma once
// Base class of all game logic. The runtime calls the hooks below at the moments their names
// give; docs/architecture.md lists the exact order. Hold other objects only through Ref<T>.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

namespace sc {

class SceneObject;
class Transform;
class Routine;
class Collider2D;
struct Collision2D;
struct PointerEvent;

using RoutineId = std::uint64_t;

class Component : public Object {
  public:
    ~Component() override;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Scheduled calls of this component's own registered operation, in game time (or real time).
    void Invoke(std::string_view op, float delaySeconds, bool realTime = false);
    void CancelInvoke(std::string_view op);
    void CancelInvoke();
    bool IsInvoking(std::string_view op) const;
    // The same by member pointer (`Invoke(&Truck::respawn, 2)`): the compiler checks the name,
    // the registry gives the operation it was registered as.
    template <class M>
    requires std::is_member_function_pointer_v<M>
    void Invoke(M op, float delaySeconds, bool realTime = false) {
        if (const std::string name = opName(MethodKey::of(op)); !name.empty())
            Invoke(std::string_view(name), delaySeconds, realTime);
    }
    template <class M>
    requires std::is_member_function_pointer_v<M>
    void CancelInvoke(M op) {
        if (const std::string name = opName(MethodKey::of(op)); !name.empty())
            CancelInvoke(std::string_view(name));
    }
    template <class M>
    requires std::is_member_function_pointer_v<M>
    bool IsInvoking(M op) const {
        const std::string name = opName(MethodKey::of(op));
        return !name.empty() && IsInvoking(std::string_view(name));
    }

    // Starts a timed routine owned by this component: it runs to its first wait at once and dies
    // with the component (or when the object is switched off).
    RoutineId StartCoroutine(Routine&& routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    // The pointer entering or leaving this object's 3D collider.
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}

  private:
    // The registered name of one of this component's operations; empty, with an error line,
    // for a member function its class never registered.
    std::string opName(const MethodKey& method) const;

    friend class SceneObject;
    friend class Runtime;
    friend class ComponentIndex;
    friend class Lifecycle;

    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint64_t sequence_ = 0;  // creation order, ties within an execution order
    std::size_t classIndex_ = 0;  // its place in the runtime's list of its class
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;  // marked: skipped by every pass, freed when destroys flush
    bool dead_ = false;        // OnDisable/OnDestroy have run
};

namespace detail {
// True unless T inherits the hook unchanged from Component (Hook is the type of &T::hook; a hook
// T declares out of reach cannot be named and counts as its own).
template <class Hook>
inline constexpr bool ownHook = !std::is_same_v<Hook, void (Component::*)()>;
}  // namespace detail

template <class T>
const TypeInfo& registerComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = Registry::addType(std::move(name), typeid(T));
    info.isComponent = true;
    info.fixedUpdates = true;
    info.updates = true;
    info.lateUpdates = true;
    if constexpr (requires { &T::FixedUpdate; })
        info.fixedUpdates = detail::ownHook<decltype(&T::FixedUpdate)>;
    if constexpr (requires { &T::Update; }) info.updates = detail::ownHook<decltype(&T::Update)>;
    if constexpr (requires { &T::LateUpdate; }) info.lateUpdates = detail::ownHook<decltype(&T::LateUpdate)>;
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    info.fields.clear();
    info.ops.clear();
    TypeBuilder<T> builder(info);
    if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
    return info;
}

template <class T>
const TypeInfo& registerStruct(std::string name) {
    TypeInfo& info = Registry::addType(std::move(name), typeid(T));
    info.fields.clear();
    TypeBuilder<T> builder(info);
    if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
    return info;
}

}  // namespace sc

// Component's lookup templates need SceneObject complete; they live at the end of it.
#include "platform/core/SceneObject.h"
