#pragma once
// The runtime: owns the scene objects, the clock, the scheduler, the content and the modules,
// and runs one frame at a time. docs/architecture.md gives the order of every callback.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/ComponentIndex.h"
#include "platform/core/Content.h"
#include "platform/core/Event.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Time.h"

namespace sc {

struct RuntimeOptions {
    std::string contentDir;  // empty: no content files (tests that build objects in code)
    std::uint64_t seed = 1;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The live runtime; game code that has no object at hand (class-level lookups) uses it.
    static Runtime& current();
    static bool exists();

    // --- objects -----------------------------------------------------------------------
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // Builds the template, places its root at the world pose, then runs Awake and OnEnable of
    // the new components before returning.
    SceneObject* Instantiate(const TemplateRef& templ, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    SceneObject* Instantiate(const TemplateRef& templ, SceneObject* parent = nullptr);
    // Destroyed at the end of the frame (or after `delay` seconds of game time).
    void Destroy(SceneObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    // Keeps a root object (and its children) alive across scene loads.
    void DontDestroyOnLoad(SceneObject* object);
    bool isKept(const SceneObject* object) const;

    std::size_t rootCount() const { return roots_.size(); }
    SceneObject& rootAt(std::size_t i) const { return *roots_[i]; }
    // "Root/Child/Grandchild" from the roots of every loaded scene; nullptr when missing.
    SceneObject* Find(std::string_view path) const;
    // First live, active and enabled component of type T, in hierarchy order. When the class
    // index shows no candidate (a singleton asking for an absent instance) it answers at once.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

    // Every component of exactly this registered class on an object of this runtime, in
    // hierarchy order (depth first, parents before children, an object's components in their
    // order), whatever its state: callers pick by isActiveAndEnabled(). Kept as components are
    // added and freed; sorted again only when the order moved.
    const std::vector<Component*>& componentsOfClass(const TypeInfo& type);
    // Hierarchy order of two components, as of the last componentsOfClass call.
    static bool hierarchyBefore(const Component& a, const Component& b);

    // --- scenes ------------------------------------------------------------------------
    // Loads at the end of the current frame: every object not kept is destroyed, the new
    // scene is built and created, then sceneLoaded is raised.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Loads at once (program start and tests). Throws ContentError.
    void loadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    Event<const std::string&> sceneLoaded;
    // A scene asked for with LoadScene could not be built (scene name, the ContentError's text);
    // the current scene stays. With nobody listening the error is logged.
    Event<const std::string&, const std::string&> sceneLoadFailed;

    // --- modules and services -------------------------------------------------------------
    template <class T, class... Args>
    T& addSubsystem(Args&&... args);
    template <class T>
    T* subsystem() const;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    Content& content();
    bool hasContent() const { return content_ != nullptr; }
    ProjectSettings& project() { return project_; }
    const ProjectSettings& project() const { return project_; }

    // --- the frame -----------------------------------------------------------------------
    // Runs one frame that lasted `realSeconds` (scaled by the time scale for game time).
    void frame(float realSeconds);
    std::size_t componentCount() const { return components_.size(); }
    // The game (or the window's close button) asks the program to stop after the current frame.
    // `exitCode` is what the program returns; `message`, when not empty, is the one line it
    // prints on its standard output as it ends (an autoplay's result).
    void requestQuit(int exitCode = 0, std::string message = {}) {
        quitRequested_ = true;
        exitCode_ = exitCode;
        quitMessage_ = std::move(message);
    }
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }
    const std::string& quitMessage() const { return quitMessage_; }

  private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class Component;
    friend class Transform;
    friend class Content;

    std::uint64_t nextWriteStamp() { return ++writeStamp_; }
    // Hierarchy order: every attached object carries a number (Transform::order_); a root
    // appended last numbers its own tree, anything else renumbers all at the next query.
    void numberTree(SceneObject& object);
    void ensureOrder();
    // Takes an object out of its parent's (or the roots') list, handing over ownership.
    std::unique_ptr<SceneObject> detach(SceneObject& object);
    // Frees the destroyed objects in the order given, as detaching and dropping each in turn
    // would (one destroyed below another freed earlier goes with it), in one pass over each list
    // that holds them: a burst of a thousand shots costs no search and no shift per shot.
    void freeDestroyed(const std::vector<Ref<SceneObject>>& objects);
    void attach(std::unique_ptr<SceneObject> object, SceneObject* parent);
    void hierarchyChanged(SceneObject& object, bool wasActive);
    void mergeAdded();

    void flushStarts();
    void flushDestroys();
    void performSceneLoad();
    void unloadScene();
    void runDelayedDestroys();
    template <class F>
    void forEachLive(const std::vector<Component*>& pass, F&& f);
    template <class F>
    void forEachSubsystem(F&& f);

    Clock clock_;
    Scheduler scheduler_{clock_};
    Random random_;
    ProjectSettings project_;
    std::unique_ptr<Content> content_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    // subsystem<T>() answers by slot of T; filled on first use, off while the runtime shuts down.
    static std::size_t nextSubsystemSlot();
    mutable std::vector<void*> subsystemCache_;
    bool cacheSubsystems_ = true;

    ComponentIndex index_;  // SceneObject::AddComponent and ~Component keep it
    std::uint64_t nextOrder_ = 0;
    bool orderStale_ = false;
    // Grows whenever numbers already given may have changed (a renumbering, a numbered tree
    // attached again); a list in order at the current epoch with nothing added is still in order.
    std::uint64_t orderEpoch_ = 1;

    PooledVector<std::unique_ptr<SceneObject>> roots_;
    std::vector<const SceneObject*> kept_;
    // Live components in update order (execution order, then creation); null slots are
    // compacted when destroys are flushed. New components wait in added_ until a pass begins.
    std::vector<Component*> components_;
    // The same order, only the components whose class has its own hook.
    std::vector<Component*> fixedPass_;
    std::vector<Component*> updatePass_;
    std::vector<Component*> latePass_;
    std::vector<Component*> added_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
        bool isObject;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    // Spare buffers of the destroy passes, kept so that a steady frame allocates nothing.
    std::vector<DelayedDestroy> dueScratch_;
    std::vector<Ref<SceneObject>> flushObjects_;
    std::vector<Ref<Component>> flushComponents_;
    std::vector<std::unique_ptr<SceneObject>> freeing_;
    std::vector<PooledVector<std::unique_ptr<SceneObject>>*> freeLists_;
    std::uint64_t nextSequence_ = 0;
    std::uint64_t writeStamp_ = 0;
    float accumulator_ = 0;
    std::string activeScene_;
    std::string pendingScene_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    std::string quitMessage_;
};

template <class T, class... Args>
T& Runtime::addSubsystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    subsystems_.push_back(std::move(owned));
    return ref;
}

template <class T>
T* Runtime::subsystem() const {
    // Queries ask for their module many times a frame: the search by dynamic_cast runs once.
    static const std::size_t slot = nextSubsystemSlot();
    if (slot < subsystemCache_.size() && subsystemCache_[slot]) return static_cast<T*>(subsystemCache_[slot]);
    for (const auto& s : subsystems_) {
        if (auto* t = dynamic_cast<T*>(s.get())) {
            if (cacheSubsystems_) {
                if (slot >= subsystemCache_.size()) subsystemCache_.resize(slot + 1, nullptr);
                subsystemCache_[slot] = t;
            }
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
    static const std::size_t slot = ComponentIndex::nextQuerySlot();
    if (!index_.mayHold(
            slot, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, includeInactive))
        return nullptr;
    for (const auto& root : roots_) {
        if (root->isDestroying()) continue;
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
            if (includeInactive || found->isActiveAndEnabled()) return found;
        }
    }
    return nullptr;
}

template <class T>
void Runtime::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    static const std::size_t slot = ComponentIndex::nextQuerySlot();
    if (!index_.mayHold(
            slot, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, true))
        return;
    for (const auto& root : roots_) {
        if (!root->isDestroying()) root->GetComponentsInChildren(out, includeInactive);
    }
}

// Free-function shorthands for game code.
SceneObject* Instantiate(const TemplateRef& templ, const Vec3& position, const Quat& rotation);
void Destroy(SceneObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);

}  // namespace sc
