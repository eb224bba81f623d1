/*
 * Runs a scene as a sequence of frames, creating, starting, updating and freeing objects in a
 * fixed order. New objects are attached to the tree first and then handed to Lifecycle, and their
 * components wait in queues until a pass or start flush picks them up. Destruction takes two
 * steps: Destroy marks and queues a target, and flushDestroys runs the hooks and frees the memory
 * between passes. Scene loads follow the same pattern, with LoadScene storing a name that frame()
 * acts on near its end. Hierarchy order is kept as numbers on the transforms, renumbered only when
 * a class query needs them.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/StableSort.h"

namespace sc {

namespace {
// The runtime constructed last. Destroying a different one leaves this pointer alone.
Runtime* liveRuntime = nullptr;
}  // namespace

Runtime::Runtime(RuntimeOptions options) : random_(options.seed) {
    if (!options.contentDir.empty()) {
        project_ = ProjectSettings::load(options.contentDir);
        content_ = std::make_unique<Content>(*this, options.contentDir);
    }
    // Set last: if loading the project or content throws, no destructor runs, and an earlier
    // assignment would leave the pointer dangling.
    liveRuntime = this;
}

Runtime::~Runtime() {
    // Destroy everything with its hooks while the runtime is still whole.
    for (auto& root : roots_)
        Lifecycle::destroy(*root);
    scheduler_.clear();
    // Stopped before roots_ goes, because component destructors report to the index as they are
    // freed.
    index_.stop();
    roots_.clear();
    // Switched off before the modules are freed, so that a subsystem<T>() call made during their
    // destruction cannot store a pointer to one about to vanish.
    cacheSubsystems_ = false;
    subsystemCache_.clear();
    subsystems_.clear();
    if (liveRuntime == this) liveRuntime = nullptr;
}

// Slots are numbered across the whole process, one per type T on its first query, so runtimes
// share the numbering while each keeps its own cache. The counter is atomic because first queries
// for two types may come from different threads.
std::size_t Runtime::nextSubsystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// Throws when no runtime is live; callers that may run outside one ask exists() first.
Runtime& Runtime::current() {
    if (!liveRuntime) throw std::logic_error("no runtime is running");
    return *liveRuntime;
}
bool Runtime::exists() {
    return liveRuntime != nullptr;
}

Content& Runtime::content() {
    if (!content_) throw std::logic_error("this runtime was started without a content folder");
    return *content_;
}

// By index: a hook may add a module (the first tween, started from a contact callback inside
// physicsStep, adds the tweener), which would move the list under a range loop. A module
// added during a pass joins it.
template <class F>
void Runtime::forEachSubsystem(F&& f) {
    for (std::size_t i = 0; i < subsystems_.size(); ++i)
        f(*subsystems_[i]);
}

// --- objects ------------------------------------------------------------------------------

SceneObject* Runtime::createObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* object = owned.get();
    // Attached before the hooks run, so that Awake already finds the object in the tree.
    attach(std::move(owned), parent);
    Lifecycle::create(*object);
    return object;
}

SceneObject* Runtime::Instantiate(const TemplateRef& templ, const Vec3& position, const Quat& rotation,
                                  SceneObject* parent) {
    if (!templ) {
        log::error("Instantiate: empty template");
        return nullptr;
    }
    SceneObject* root = content().buildInstance(*templ.prototype, parent);
    // Posed before create, so that Awake and OnEnable read the final position and not the one
    // stored in the template.
    root->transform().setPositionAndRotation(position, rotation);
    Lifecycle::create(*root);
    return root;
}

SceneObject* Runtime::Instantiate(const TemplateRef& templ, SceneObject* parent) {
    if (!templ) {
        log::error("Instantiate: empty template");
        return nullptr;
    }
    // No pose is applied here: the root stays where buildInstance put it.
    SceneObject* root = content().buildInstance(*templ.prototype, parent);
    Lifecycle::create(*root);
    return root;
}

// Takes ownership and links the object under its parent, or at the top level when parent is null.
// It runs no hooks; callers do that afterwards through Lifecycle.
void Runtime::attach(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    object->parent_ = parent;
    // A tree built out of the scene linked its children without writing them: a fresh stamp
    // on its root keeps any world pose computed before that from being reused.
    object->transform_.touch();
    if (parent) {
        parent->children_.push_back(std::move(object));
        // The new child belongs in the middle of the numbering, before whatever follows its
        // parent's tree, so the numbers are redone at the next query.
        orderStale_ = true;
    } else {
        // Last of all: its tree follows everything numbered so far. A tree numbered before
        // (moved to the top level, or a scene's root attached again) moves its components.
        if (object->transform_.order_ != Transform::kUnnumbered) ++orderEpoch_;
        // With nextOrder_ at 3, a new root with one child gets 3 and 4, and no other object
        // changes. When the order is already stale this is skipped, since ensureOrder renumbers
        // everything anyway.
        if (!orderStale_) numberTree(*object);
        roots_.push_back(std::move(object));
    }
}

// Returns null when the object is not in the list it should be in. The remaining numbers need no
// update: a gap does not change which of two objects comes first.
std::unique_ptr<SceneObject> Runtime::detach(SceneObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    // kept_ holds plain pointers to roots, so an entry must go when its object stops being one.
    if (!object.parent_) std::erase(kept_, &object);
    object.parent_ = nullptr;
    return owned;
}

// The caller reads wasActive before making its change. Only a real switch of the effective state
// runs hooks: turning on an object below an inactive parent changes nothing here.
void Runtime::hierarchyChanged(SceneObject& object, bool wasActive) {
    if (!object.created_) return;
    const bool nowActive = object.activeInHierarchy();
    if (!wasActive && nowActive)
        Lifecycle::activate(object);
    else if (wasActive && !nowActive)
        Lifecycle::deactivate(object);
}

void Runtime::Destroy(SceneObject* object, float delay) {
    if (!object || object->destroying_) return;
    if (delay > 0) {
        // The target is not marked yet, so it goes on running until due. At time 10 a delay of 2.5
        // gives 12.5. The Ref lets the target be freed earlier by other means.
        delayedDestroys_.push_back({Ref<Object>(object), clock_.time + delay, true});
        return;
    }
    // Marked at once, so that a second Destroy returns early and Find passes over a marked root,
    // though the memory lives until flushDestroys.
    Lifecycle::markDestroying(*object);
    destroyObjects_.emplace_back(object);
}

void Runtime::Destroy(Component* component, float delay) {
    if (!component || component->destroying_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(component), clock_.time + delay, false});
        return;
    }
    // From here on the passes skip the component, even later in the pass that is running.
    component->destroying_ = true;
    destroyComponents_.emplace_back(component);
}

void Runtime::runDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    // The buffers are reused from frame to frame; a nested call (a hook that flushes) gets fresh ones.
    std::vector<DelayedDestroy> due = std::move(dueScratch_);
    due.clear();
    // Due entries leave the queue before any is acted on, so a delayed Destroy made meanwhile can
    // append to it. The small tolerance stops rounding in the summed clock from costing an extra
    // frame.
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        if (clock_.time < d.due - 1e-9) return false;
        due.push_back(d);
        return true;
    });
    for (const DelayedDestroy& d : due) {
        Object* target = d.target.get();
        if (!target) continue;
        // The Ref holds only the base type, so the flag recorded at queueing picks the cast. Both
        // calls use a delay of zero and so queue the target for the next flush.
        if (d.isObject)
            Destroy(static_cast<SceneObject*>(target));
        else
            Destroy(static_cast<Component*>(target));
    }
    due.clear();
    dueScratch_ = std::move(due);
}

// Called on a child, this keeps the whole tree it belongs to, since unloadScene decides root by
// root.
void Runtime::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object;
    while (root->parent_)
        root = root->parent_;
    if (!isKept(root)) kept_.push_back(root);
}

bool Runtime::isKept(const SceneObject* object) const {
    return std::find(kept_.begin(), kept_.end(), object) != kept_.end();
}

// For "UI/Panel/Button" the root must be named "UI" and its transform looks up "Panel/Button".
// Several roots may share a name: when the rest of the path is missing below one, the search goes
// on to the next.
SceneObject* Runtime::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->destroying_ || root->name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->transform().Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Runtime::flushDestroys() {
    // Hooks may destroy more objects, so rounds repeat until both queues stay empty.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<SceneObject>> objects = std::move(flushObjects_);
        std::vector<Ref<Component>> components = std::move(flushComponents_);
        objects.clear();
        components.clear();
        // The live queues receive the empty spare buffers, so a hook can queue further destroys
        // without touching the batch being walked.
        objects.swap(destroyObjects_);
        components.swap(destroyComponents_);
        for (auto& ref : components) {
            if (Component* c = ref.get()) Lifecycle::destroy(*c);
        }
        for (auto& ref : objects) {
            if (SceneObject* o = ref.get()) Lifecycle::destroy(*o);
        }
        // Passes must never see a component that is about to be freed.
        const auto destroying = [](Component* c) { return c->destroying_; };
        // Chosen by flag and not by batch: a component that a hook has just marked leaves the
        // passes now, although it is freed only in the next round.
        std::erase_if(components_, destroying);
        std::erase_if(fixedPass_, destroying);
        std::erase_if(updatePass_, destroying);
        std::erase_if(latePass_, destroying);
        std::erase_if(added_, destroying);
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            auto& list = c->owner_->components_;
            std::erase_if(list, [&](const auto& p) { return p.get() == c; });
        }
        freeDestroyed(objects);
        objects.clear();
        components.clear();
        flushObjects_ = std::move(objects);
        flushComponents_ = std::move(components);
    }
}

void Runtime::freeDestroyed(const std::vector<Ref<SceneObject>>& objects) {
    freeing_.clear();
    freeing_.resize(objects.size());
    freeLists_.clear();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (SceneObject* o = objects[i].get()) {
            // A slot is the position in the batch plus one, and 0 means not being freed. The first
            // mention wins: in A, B, A the slots are 1 and 2, and the third entry is skipped below
            // because 1 is not 3.
            if (o->freeSlot_ == 0) o->freeSlot_ = i + 1;
        }
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SceneObject* o = objects[i].get();
        if (!o || o->freeSlot_ != i + 1) continue;
        // Below an object freed before it: it goes with that one, still in its list.
        bool goesWithAncestor = false;
        // Walks the whole chain, since an ancestor in between may already have had its slot reset
        // to 0. A child queued before its parent has the smaller slot and is taken out on its own.
        for (const SceneObject* a = o->parent_; a && !goesWithAncestor; a = a->parent_)
            goesWithAncestor = a->freeSlot_ != 0 && a->freeSlot_ < o->freeSlot_;
        if (goesWithAncestor) {
            o->freeSlot_ = 0;
            continue;
        }
        freeLists_.push_back(o->parent_ ? &o->parent_->children_ : &roots_);
    }
    // Dying siblings share a list; removing duplicates means each list is compacted just once.
    std::sort(freeLists_.begin(), freeLists_.end());
    freeLists_.erase(std::unique(freeLists_.begin(), freeLists_.end()), freeLists_.end());
    for (auto* list : freeLists_) {
        // Survivors slide left over the gaps. With X dying in A, X, B: A stays, X moves to
        // freeing_, B takes the second place and the tail is cut. A slot written to has already
        // been emptied, so nothing is destroyed while the list is half moved.
        auto kept = list->begin();
        for (auto& entry : *list) {
            SceneObject& o = *entry;
            if (o.freeSlot_ == 0) {
                if (&*kept != &entry) *kept = std::move(entry);
                ++kept;
                continue;
            }
            if (!o.parent_) std::erase(kept_, &o);
            o.parent_ = nullptr;
            freeing_[o.freeSlot_ - 1] = std::move(entry);
        }
        list->erase(kept, list->end());
    }
    // Destructors run only now, with the lists whole again, and in the order of the batch. Entries
    // that went with an ancestor are null here.
    for (auto& owned : freeing_) {
        if (owned) owned->freeSlot_ = 0;
        owned.reset();
    }
}

// Numbers a parent before its children: a root with children A and B, where A has a child A1,
// gives 0 for the root, then A 1, A1 2 and B 3.
void Runtime::numberTree(SceneObject& object) {
    object.transform_.order_ = nextOrder_++;
    for (auto& child : object.children_)
        numberTree(*child);
}

void Runtime::ensureOrder() {
    if (!orderStale_) return;
    nextOrder_ = 0;
    for (auto& root : roots_)
        numberTree(*root);
    orderStale_ = false;
    // Tells the index that its sorted lists were made with old numbers.
    ++orderEpoch_;
}

// Compares numbers between objects and list position within one object. A component compared with
// itself gives false, as sorting requires of a strict order.
bool Runtime::hierarchyBefore(const Component& a, const Component& b) {
    const SceneObject& oa = *a.owner_;
    const SceneObject& ob = *b.owner_;
    if (&oa != &ob) return oa.transform_.order_ < ob.transform_.order_;
    for (const auto& c : oa.components_) {
        if (c.get() == &a) return &a != &b;
        if (c.get() == &b) return false;
    }
    return false;
}

const std::vector<Component*>& Runtime::componentsOfClass(const TypeInfo& type) {
    // A class never listed asks for no hierarchy order.
    if (index_.lists(type)) ensureOrder();
    // Must follow ensureOrder, which may raise the epoch passed here.
    return index_.ofClass(type, orderEpoch_, &Runtime::hierarchyBefore);
}

// --- scenes -------------------------------------------------------------------------------

void Runtime::LoadScene(std::string_view name) {
    // The last request in a frame wins. An empty name amounts to no request, as frame() tests for
    // emptiness.
    pendingScene_ = std::string(name);
}

// A bad index is logged and leaves an earlier pending request in place.
void Runtime::LoadScene(int buildIndex) {
    const auto& scenes = project_.buildScenes();
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= scenes.size()) {
        log::error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(scenes[static_cast<std::size_t>(buildIndex)]);
}

void Runtime::performSceneLoad() {
    const std::string name = std::move(pendingScene_);
    // Cleared before loading, so that a LoadScene called by a hook of the new scene survives and
    // is served at the end of the next frame.
    pendingScene_.clear();
    try {
        loadSceneNow(name);
    } catch (const ContentError& e) {
        if (sceneLoadFailed.size() == 0)
            log::error(e.what());
        else
            sceneLoadFailed.raise(name, e.what());
    }
}

void Runtime::unloadScene() {
    for (auto& root : roots_) {
        // Roots already being destroyed are in the queue and go in the same flush.
        if (!isKept(root.get()) && !root->destroying_) {
            Lifecycle::markDestroying(*root);
            destroyObjects_.emplace_back(root.get());
        }
    }
    flushDestroys();
    // Modules are told after the flush, when the old objects are gone and only kept ones remain.
    forEachSubsystem([&](Subsystem& s) { s.sceneUnloaded(*this); });
}

void Runtime::loadSceneNow(std::string_view name) {
    // Build first: a broken file leaves the current scene untouched.
    std::vector<SceneObject*> built = content().buildScene(name);
    std::vector<std::unique_ptr<SceneObject>> fresh;
    // Taken out of the roots so that unloadScene does not destroy the new scene along with the
    // old. Ownership sits in fresh meanwhile, which keeps the pointers in built valid.
    for (SceneObject* o : built)
        fresh.push_back(detach(*o));
    unloadScene();
    activeScene_ = std::string(name);
    for (auto& o : fresh)
        attach(std::move(o), nullptr);
    // Hooks start only once every new root is attached, so an Awake can find objects of any other
    // root. The scene name is already the new one.
    for (SceneObject* o : built)
        Lifecycle::create(*o);
    sceneLoaded.raise(activeScene_);
}

// --- the frame ----------------------------------------------------------------------------

void Runtime::mergeAdded() {
    if (added_.empty()) return;
    const auto insert = [](std::vector<Component*>& list, Component* c) {
        // upper_bound places a component after those of equal execution order, which keeps
        // creation order among them. Inserting 0 into -10, 0, 0, 5 puts it just before the 5.
        auto at =
            std::upper_bound(list.begin(), list.end(), c->type_->executionOrder,
                             [](int o, const Component* other) { return o < other->type_->executionOrder; });
        list.insert(at, c);
    };
    for (Component* c : added_) {
        insert(components_, c);
        if (c->type_->fixedUpdates) insert(fixedPass_, c);
        if (c->type_->updates) insert(updatePass_, c);
        if (c->type_->lateUpdates) insert(latePass_, c);
    }
    added_.clear();
}

void Runtime::flushStarts() {
    if (startQueue_.empty()) return;
    // Sorted only when needed: the stable sort takes a buffer from the heap. Components destroyed
    // while queued are skipped below; they sort first so the order stays a strict one.
    const auto order = [](const Ref<Component>& r) {
        const Component* c = r.get();
        return c ? c->type_->executionOrder : std::numeric_limits<int>::min();
    };
    const auto byOrder = [&](const Ref<Component>& a, const Ref<Component>& b) {
        return order(a) < order(b);
    };
    if (!std::is_sorted(startQueue_.begin(), startQueue_.end(), byOrder))
        stableSort(startQueue_.begin(), startQueue_.end(), byOrder);
    // By index with the size read each time, because a Start may queue more components. Those are
    // started in this same loop, after the sorted ones.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c || c->destroying_ || c->started_) continue;
        // Cleared even when the component is switched off, so that enabling it later can queue it
        // again.
        c->startQueued_ = false;
        if (!c->live_) continue;  // switched off before its first frame: starts when enabled
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

// The pass is one of the member lists that mergeAdded fills, so the count is taken after merging.
// Components created during the pass wait in added_. State is tested just before each call, so one
// disabled or destroyed by an earlier hook is skipped.
template <class F>
void Runtime::forEachLive(const std::vector<Component*>& pass, F&& f) {
    mergeAdded();
    const std::size_t count = pass.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = pass[i];
        if (c->started_ && c->live_ && !c->destroying_) f(*c);
    }
}

void Runtime::frame(float realSeconds) {
    clock_.unscaledDeltaTime = realSeconds;
    clock_.realtime += realSeconds;
    // A long hitch is cut before scaling: 0.5 s with a maximum of 0.1 and a scale of 2 gives 0.2 s
    // of game time. Real time above still counts the full 0.5.
    const float dt = std::min(realSeconds, clock_.maximumDeltaTime) * clock_.effectiveTimeScale();
    clock_.deltaTime = dt;
    clock_.time += dt;
    ++clock_.frameCount;

    forEachSubsystem([&](Subsystem& s) { s.beginFrame(*this); });
    flushStarts();

    accumulator_ += dt;
    const float step = clock_.fixedDeltaTime;
    // The remainder carries over: with a step of 0.02, a dt of 0.05 runs two steps and leaves 0.01
    // for the next frame. The tolerance lets a sum that rounding left just short of a step still
    // run it.
    while (accumulator_ >= step - 1e-6f) {
        accumulator_ -= step;
        clock_.inFixedStep = true;
        clock_.deltaTime = step;
        forEachLive(fixedPass_, [](Component& c) { c.FixedUpdate(); });
        forEachSubsystem([&](Subsystem& s) { s.physicsStep(*this, step); });
        clock_.fixedTime += step;
        clock_.inFixedStep = false;
        // Hooks run by the two flushes below read the frame's delta again, not the step's.
        // Flushing after each step means the next one meets no freed component and includes those
        // just started.
        clock_.deltaTime = dt;
        flushDestroys();
        flushStarts();
    }

    forEachLive(updatePass_, [](Component& c) { c.Update(); });
    scheduler_.run();
    // Before LateUpdate, so a component that falls due here is skipped by that pass and freed by
    // the flush after it.
    runDelayedDestroys();
    forEachSubsystem([&](Subsystem& s) { s.animate(*this, dt); });
    forEachLive(latePass_, [](Component& c) { c.LateUpdate(); });
    flushDestroys();
    // Loaded outside any pass, since it frees most of what the passes list. No start flush follows
    // in this frame, so queued Starts of the new scene run at the beginning of the next.
    if (!pendingScene_.empty()) performSceneLoad();
    forEachSubsystem([&](Subsystem& s) { s.endFrame(*this); });
}

// --- shorthands ---------------------------------------------------------------------------

SceneObject* Instantiate(const TemplateRef& templ, const Vec3& position, const Quat& rotation) {
    // Like the two below, this throws std::logic_error when no runtime is live.
    return Runtime::current().Instantiate(templ, position, rotation);
}
void Destroy(SceneObject* object, float delay) {
    Runtime::current().Destroy(object, delay);
}
void Destroy(Component* component, float delay) {
    Runtime::current().Destroy(component, delay);
}

}  // namespace sc
