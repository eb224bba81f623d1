#pragma once
// The one place that decides when Awake, OnEnable, Start, OnDisable and OnDestroy run.
namespace sc {

class Component;
class SceneObject;
class Runtime;

class Lifecycle {
  public:
    // A finished build (or a new empty object) joins the world: Awake and OnEnable of every
    // component on an active object, parents before children, components in order.
    static void create(SceneObject& root);
    // The object became active in the hierarchy, or stopped being so.
    static void activate(SceneObject& object);
    static void deactivate(SceneObject& object);
    // A component became enabled or disabled on a created object.
    static void enableChanged(Component& component);
    // A component added to a created, active object.
    static void added(Component& component);
    // Runs OnDisable and OnDestroy below `object` and forgets its components; the caller then
    // frees the objects.
    static void destroy(SceneObject& object);
    static void destroy(Component& component);
    // From this moment no pass, lookup or contact sees the object or its components; their
    // hooks run and their memory is freed when destroys flush.
    static void markDestroying(SceneObject& object);

  private:
    static void wake(Component& component);
    static void markCreated(SceneObject& object);
};

}  // namespace sc
