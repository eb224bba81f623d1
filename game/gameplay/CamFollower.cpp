/*
 * Works out the gameplay camera's place from two wheel positions. Start measures the camera's
 * direction and distance to the look point once, and each FixedUpdate rebuilds a rest position
 * from that stored offset and eases the camera towards it. The level's flags choose the extra
 * offset and the rate, and the swing after the stop also turns the camera. The static helpers keep
 * no state of their own, so CamFollower2 steers with them too.
 */
#include "game/gameplay/CamFollower.h"

#include <algorithm>

#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Time.h"

namespace game {

namespace {

// Normalised linear blend by `t` (clamped to 0..1), taking the short way round.
sc::Quat blend(const sc::Quat& from, sc::Quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; without the flip the blend would take the long way, and
    // near-opposite inputs could cancel to almost nothing before normalize.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

void CamFollower::Reflect(sc::TypeBuilder<CamFollower>& t) {
    t.field("fw", &CamFollower::fw)
        .field("bw", &CamFollower::bw)
        .field("inicamdir", &CamFollower::inicamdir)
        .field("inidist", &CamFollower::inidist)
        .field("angle", &CamFollower::angle);
}

bool CamFollower::lookPoint(const sc::Ref<sc::SceneObject>& front, const sc::Ref<sc::SceneObject>& back,
                            sc::Vec3& out) {
    if (!front || !back) return false;
    const sc::Vec3 b = back->transform().position();
    const sc::Vec3 towardsFront = front->transform().position() - b;
    const float length = glm::length(towardsFront);
    // With the back wheel at x = 0 and the front one at x = 5, the look point is x = 2. Wheels at
    // one spot give no direction, so the back wheel itself is used instead of dividing by zero.
    out = length > 0 ? b + 2.0f * towardsFront / length : b;
    return true;
}

void CamFollower::takeOffset(sc::Component& follower, const sc::Vec3& look, sc::Vec3& dir, float& dist) {
    sc::Transform& camera = follower.transform();
    const sc::Vec3 towardsLook = look - camera.position();
    dist = glm::length(towardsLook);
    dir = dist > 0 ? towardsLook / dist : sc::Vec3(0, 0, 1);
    camera.setPosition(look - dist * dir);
}

void CamFollower::approach(sc::Transform& camera, const sc::Vec3& target, float rate) {
    // A step of 0.02 s at rate 5 covers a tenth of the remaining way. The upper clamp stops a long
    // step from overshooting the target.
    const float t = std::clamp(sc::Time::deltaTime() * rate, 0.0f, 1.0f);
    const sc::Vec3 c = camera.position();
    camera.setPosition(c + (target - c) * t);
}

void CamFollower::Start() {
    sc::Vec3 look;
    if (lookPoint(fw, bw, look)) takeOffset(*this, look, inicamdir, inidist);
}

void CamFollower::FixedUpdate() {
    const gamePlayHandler* level = gamePlayHandler::Instance();
    if (!level || level->isCrashed) return;
    sc::Vec3 look;
    if (!lookPoint(fw, bw, look)) return;
    const sc::Vec3 rest = look - inidist * inicamdir;
    sc::Transform& camera = transform();

    if (!level->destinationReached) {
        const TruckController* truck = TruckController::Instance();
        // A camZChange of 12 moves the target 2 units back along z; without a truck there is no
        // pull-back.
        const float pullBack = truck ? truck->camZChange / 6 : 0.0f;
        approach(camera, rest + sc::Vec3(0, 0, -pullBack), static_cast<float>(level->camMoveSpeed));
    } else if (!level->destinationHit) {
        // The swing of the stop run starts from the quaternion's own components, read as degrees.
        const sc::Quat q = camera.rotation();
        // Taken anew on each step until destinationHit, so the branch below starts from the last
        // value.
        angle = sc::Vec3(q.x, q.y, q.z);
        approach(camera, rest + sc::Vec3(8, 0, -12), 5);
    } else {
        approach(camera, rest + sc::Vec3(4, 0, 2), 0.5f);
        const float dt = sc::Time::deltaTime();
        if (angle.x > 0) angle.x -= dt;
        if (angle.z > 0) angle.z -= dt;
        // y falls by a fixed amount per step, 300 steps from 0 to -15, while x and z count down by
        // elapsed time.
        if (angle.y > -15) angle.y -= 0.05f;
        camera.setRotation(blend(camera.rotation(), sc::quatFromEuler(angle), dt));
    }
}

}  // namespace game
