/*
 * Holds the tree a scene is made of: each node owns its components and children through unique
 * pointers and keeps a plain pointer up to its parent. The component queries walk these lists with
 * dynamic_cast, down the tree depth first or up through the parents, and leave out components that
 * are being destroyed. The lookups of Component at the end forward to the owning node, so they
 * need owner_ set, which AddComponent() does.
 */
#pragma once
// A named node of a scene: tag, layer, on/off state, transform, components and children.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/PoolAllocator.h"
#include "platform/core/Transform.h"

namespace sc {

class Component;
class Runtime;
class TypeInfo;

class SceneObject : public Object {
  public:
    SceneObject(Runtime& runtime, std::string name);
    ~SceneObject() override;

    Runtime& runtime() const { return runtime_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Switching on runs Awake (first time) and OnEnable of the components below; switching
    // off runs OnDisable and stops the routines of the components below.
    void SetActive(bool active);
    bool isDestroying() const { return destroying_; }

    // Full path from the scene root, e.g. "Main Camera/Canvas/HealthBar".
    std::string path() const;

    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    std::size_t componentCount() const { return components_.size(); }
    Component& componentAt(std::size_t i) const { return *components_[i]; }

    std::size_t childCount() const { return children_.size(); }
    SceneObject& childAt(std::size_t i) const { return *children_[i]; }
    SceneObject* parent() const { return parent_; }

  private:
    friend class Transform;
    friend class Runtime;
    friend class Lifecycle;
    friend class Content;
    friend class ContentBuilder;

    Runtime& runtime_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The node's own switch only; a node that is on still counts as inactive under a parent that
    // is off.
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool created_ = false;      // false while a scene or template build is still filling it in
    std::size_t freeSlot_ = 0;  // while destroys flush: 1 + its place in the flush, 0 when not freed
    Transform transform_;
    // Not owning; null for a root node, whose siblings Transform takes from the runtime's roots.
    SceneObject* parent_ = nullptr;
    // Pooled: a shot's lists come back with it and serve the next one.
    PooledVector<std::unique_ptr<Component>> components_;
    // Owns the children; their order is the sibling order that Transform reads and changes.
    PooledVector<std::unique_ptr<SceneObject>> children_;
};

template <class T>
T* SceneObject::AddComponent() {
    const TypeInfo* type = Registry::find<T>();
    // A type not registered yet is registered here on its first use, under the compiler's name for
    // it.
    if (!type) type = &registerComponent<T>(typeid(T).name());
    return static_cast<T*>(AddComponent(*type));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        // The cast also accepts classes derived from T, so asking for a base class finds the first
        // component that fits, in list order.
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        // Appends without clearing, so several calls can gather in one list;
        // GetComponentsInChildren() depends on that.
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive node ends the search for its whole subtree, even when it holds a T itself.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    // The node itself comes first, then each child's full subtree in sibling order: with children
    // A and B, a match deep under A wins over one on B.
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        // Starts at the node itself and does not look at the active state on the way up.
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents(out);
    for (const auto& child : children_)
        child->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace sc
