/*
 * Each update prunes the lists of live shots, refills them towards their targets, and at intervals
 * throws part of the debris. The owner sets templates, targets and field bounds before activation,
 * since Awake sizes the lists from the targets. Both kinds of shot advance one shared counter,
 * which also picks the shots that are aimed.
 */
#include "tests/scenarios/stress/StressSpawner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/physics3d/Rigidbody.h"

namespace game::stress {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

template <class T>
void dropDead(std::vector<sc::Ref<T>>& live) {
    // Whatever survives can be dereferenced without a null check, which blast() relies on.
    std::erase_if(live, [](const sc::Ref<T>& r) { return !r || r->isDestroying(); });
}

}  // namespace

sc::Quat StressSpawner::flightRotation(float angle) {
    // The right-hand factor acts first: it swings +z onto +x, then the left one turns that by
    // `angle` about z.
    return glm::angleAxis(angle, sc::Vec3(0, 0, 1)) * glm::angleAxis(kPi / 2, sc::Vec3(0, 1, 0));
}

void StressSpawner::Awake() {
    playerShots_.reserve(static_cast<std::size_t>(playerShotTarget) + spawnCapPerFrame);
    enemyShots_.reserve(static_cast<std::size_t>(enemyShotTarget) + spawnCapPerFrame);
}

void StressSpawner::Update() {
    topUp(playerShots_, playerShotTarget, true);
    topUp(enemyShots_, enemyShotTarget, false);
    sinceBlast_ += sc::Time::deltaTime();
    if (sinceBlast_ >= blastInterval) {
        // Time beyond the interval is dropped, not carried over, so blasts never bunch up after a
        // long frame.
        sinceBlast_ = 0;
        blast();
    }
}

void StressSpawner::topUp(std::vector<sc::Ref<sc::SceneObject>>& live, int target, bool player) {
    dropDead(live);
    // Negative when the target is below the live count, so the loop does nothing. From empty, a
    // target of 1000 takes 60 a frame.
    const int missing = std::min(target - static_cast<int>(live.size()), spawnCapPerFrame);
    for (int i = 0; i < missing; ++i) {
        if (sc::SceneObject* shot = player ? spawnPlayerShot() : spawnEnemyShot()) {
            live.emplace_back(shot);
            ++spawned_;
        }
    }
}

// Most player shots cross the sky above the enemies and run out of life; every `aimedEvery`-th
// one comes down steeply at the ground line, where it meets an enemy or the ground.
sc::SceneObject* StressSpawner::spawnPlayerShot() {
    if (!playerShot) return nullptr;
    sc::Random& random = sc::Runtime::current().random();
    const float x = random.range(fieldStart, fieldEnd);
    // `spawned_` rises only after a successful spawn, so the first shot sees 0 and is aimed. Zero
    // for `aimedEvery` disables aiming and avoids a modulo by zero.
    if (aimedEvery > 0 && spawned_ % aimedEvery == 0) {
        const sc::Vec3 at(x, groundTop + 14, 0);
        return sc::Instantiate(playerShot, at, flightRotation(random.range(-0.6f, -0.4f) * kPi));
    }
    const sc::Vec3 at(x, random.range(groundTop + 10, groundTop + 40), 0);
    // Half fly right at -18 to 36 degrees; the rest mirror that to the left.
    const float angle = random.value() < 0.5f ? random.range(-0.1f, 0.2f) : kPi + random.range(-0.2f, 0.1f);
    return sc::Instantiate(playerShot, at, flightRotation(angle));
}

// Enemy shots fly level above the ground; one in eight starts near the truck and is aimed at it.
sc::SceneObject* StressSpawner::spawnEnemyShot() {
    if (!enemyShot) return nullptr;
    sc::Random& random = sc::Runtime::current().random();
    if (spawned_ % 8 == 0) {
        const sc::Vec3 at = truckPosition + sc::Vec3(random.range(15.0f, 30.0f), random.range(0.0f, 4.0f), 0);
        const sc::Vec3 to = truckPosition - at;
        return sc::Instantiate(enemyShot, at, flightRotation(std::atan2(to.y, to.x)));
    }
    const sc::Vec3 at(random.range(fieldStart, fieldEnd), random.range(groundTop + 3, groundTop + 30), 0);
    return sc::Instantiate(enemyShot, at, flightRotation(random.value() < 0.5f ? 0.0f : kPi));
}

void StressSpawner::blast() {
    dropDead(debris);
    if (debris.empty()) return;
    sc::Random& random = sc::Runtime::current().random();
    const sc::Rigidbody* centre =
        debris[static_cast<std::size_t>(random.range(0, static_cast<int>(debris.size())))].get();
    const sc::Vec3 at = centre->transform().position() + sc::Vec3(0, -1, 0);
    for (const sc::Ref<sc::Rigidbody>& body : debris) {
        const sc::Vec3 p = body->transform().position();
        // Distance along x never exceeds the full distance, so this cheap test skips no body
        // within the radius.
        if (std::abs(p.x - at.x) < blastRadius) body->AddExplosionForce(blastForce, at, blastRadius, 1);
    }
    ++blasts_;
}

}  // namespace game::stress
