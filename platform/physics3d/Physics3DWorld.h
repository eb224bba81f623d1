#pragma once
// The 3D debris world (Bullet underneath): gravity (0, −9.81, 0) m/s², one Bullet step per fixed
// step of the runtime, then every dynamic body that moved written back to its object's world pose
// (a sleeping one keeps the pose it was left in). It knows nothing of the 2D world. Components
// find it with Physics3DWorld::of(runtime).
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/EngineStopwatch.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/physics3d/MeshShapeSource.h"

namespace sc {

class Collider;
class Rigidbody;
struct RaycastHit;
namespace detail {
struct NativeWorld;
}

class Physics3DWorld : public Subsystem {
  public:
    Physics3DWorld();
    ~Physics3DWorld() override;

    // The runtime's world, added on first use.
    static Physics3DWorld& of(Runtime& runtime);

    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    // The render module registers where MeshColliders read their triangles.
    void setMeshShapeSource(MeshShapeSource source) { meshSource_ = std::move(source); }
    const MeshShapeSource& meshShapeSource() const { return meshSource_; }

    // Every collider in the world whose shape meets the sphere and whose object's layer is in
    // `mask`, in the order they joined the world. `out` is cleared first. Queries first rebuild
    // the colliders whose fields changed since the last step, so they see what game code set.
    void OverlapSphere(const Vec3& centre, float radius, LayerMask mask, std::vector<Collider*>& out);
    // The nearest collider on `mask` hit by the ray within `maxDistance` metres.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                 LayerMask mask);

    std::size_t bodyCount() const { return bodies_.size(); }
    // Every body in the world, in the order they joined.
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }
    std::size_t colliderCount() const { return colliders_.size(); }

    void physicsStep(Runtime& runtime, float dt) override;
    // Time inside Bullet's stepSimulation during physicsStep, when switched on (the benchmarks).
    EngineStopwatch& engineTime() { return engineTime_; }

    // Module internals.
    detail::NativeWorld& native() { return *native_; }
    void add(Rigidbody& body) { bodies_.push_back(&body); }
    void add(Collider& collider) { colliders_.push_back(&collider); }
    void remove(Rigidbody& body);
    void remove(Collider& collider);
    // A list a body fills while it forms (not kept across calls), so forming allocates nothing.
    std::vector<Collider*>& scratchColliders() { return scratchColliders_; }

  private:
    void leaveDestroying();
    void refreshColliders();
    void writeBack();

    std::unique_ptr<detail::NativeWorld> native_;
    MeshShapeSource meshSource_;
    std::vector<Rigidbody*> bodies_;    // in the order they joined
    std::vector<Collider*> colliders_;  // in the order they joined
    struct Ordered {
        int depth;
        std::size_t index;
    };
    std::vector<Ordered> writeOrder_;  // kept between steps so a steady step allocates nothing
    std::vector<Collider*> scratchColliders_;
    EngineStopwatch engineTime_;
};

}  // namespace sc
