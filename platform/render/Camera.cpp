/*
 * Picks the main camera, describes a camera to the renderer and converts between screen pixels and
 * world points. The conversions go through view() and FramePlanner::viewProjection, the same
 * matrix code the frame plan uses, so picking agrees with what is drawn when the screen size
 * matches the camera's viewport. Overloads without a size use the Display's current one.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/display/Display.h"
#include "platform/render/FramePlanner.h"

namespace sc {

namespace {

Vec2 displaySize() {
    return Vec2(static_cast<float>(Display::screenWidth()), static_cast<float>(Display::screenHeight()));
}

}  // namespace

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("skyTop", &Camera::skyTop)
        .field("skyBottom", &Camera::skyBottom)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("cullingMask", &Camera::cullingMask);
}

// Null when no Runtime exists, when Camera is not registered, or when no camera is active and
// enabled.
Camera* Camera::main() {
    if (!Runtime::exists()) return nullptr;
    const TypeInfo* type = Registry::find<Camera>();
    if (!type) return nullptr;
    // Hierarchy order, so an earlier camera wins a tie of depth.
    Camera* best = nullptr;
    for (Component* c : Runtime::current().componentsOfClass(*type)) {
        auto* camera = static_cast<Camera*>(c);
        if (camera->isActiveAndEnabled() && (!best || camera->depth < best->depth)) best = camera;
    }
    return best;
}

// A copy of the settings at this moment. It is marked enabled without looking at the component's
// own state, so that check is up to the caller.
CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.projection = orthographic ? Projection::Orthographic : Projection::Perspective;
    v.fieldOfView = fieldOfView;
    v.orthographicSize = orthographicSize;
    v.nearPlane = nearClipPlane;
    v.farPlane = farClipPlane;
    v.clearMode = clearFlags == CameraClearFlags::Skybox       ? ClearMode::SkyGradient
                  : clearFlags == CameraClearFlags::SolidColor ? ClearMode::Color
                                                               : ClearMode::DepthOnly;
    v.clearColor = backgroundColor;
    v.skyTop = skyTop;
    v.skyBottom = skyBottom;
    v.cullingMask = cullingMask.value;
    v.enabled = true;
    return v;
}

Mat4 Camera::viewProjection(const Vec2& screenSize) const {
    // A screen of zero height gets a square aspect instead of a division by zero.
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    return FramePlanner::viewProjection(view(), aspect);
}

CameraRay Camera::ScreenPointToRay(const Vec2& screen, const Vec2& screenSize) const {
    const Mat4 inverse = glm::inverse(viewProjection(screenSize));
    // Maps pixels to -1..1 with y upwards: on an 800 x 600 screen, (400, 300) gives (0, 0) and
    // (800, 600) gives (1, 1).
    const Vec2 ndc(screen.x / std::max(screenSize.x, 1.0f) * 2.0f - 1.0f,
                   screen.y / std::max(screenSize.y, 1.0f) * 2.0f - 1.0f);
    // Depths -1 and 1 are the near and far planes, matching the _NO projections in FramePlanner.
    Vec4 nearPoint = inverse * Vec4(ndc, -1.0f, 1.0f);
    Vec4 farPoint = inverse * Vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    CameraRay ray;
    // The ray starts on the near plane, not at the camera's position.
    ray.origin = Vec3(nearPoint);
    ray.direction = glm::normalize(Vec3(farPoint) - Vec3(nearPoint));
    return ray;
}

CameraRay Camera::ScreenPointToRay(const Vec2& screen) const {
    return ScreenPointToRay(screen, displaySize());
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const {
    const Vec4 clip = viewProjection(screenSize) * Vec4(world, 1.0f);
    const Vec3 ndc = clip.w != 0.0f ? Vec3(clip) / clip.w : Vec3(clip);
    // Negative for a point behind the camera. In perspective its x and y come out mirrored, so
    // check z before using them.
    const float distance = glm::dot(world - transform().position(), transform().forward());
    return Vec3((ndc.x + 1.0f) * 0.5f * screenSize.x, (ndc.y + 1.0f) * 0.5f * screenSize.y, distance);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return WorldToScreenPoint(world, displaySize());
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen, const Vec2& screenSize) const {
    // The point on the ray through the pixel that lies screen.z in front of the camera.
    const CameraRay ray = ScreenPointToRay(Vec2(screen), screenSize);
    const Vec3 forward = transform().forward();
    // The origin already lies on the near plane, so that distance comes off screen.z.
    if (orthographic) return ray.origin + forward * (screen.z - nearClipPlane);
    const float along = glm::dot(ray.direction, forward);
    // The direction has unit length, so the depth is divided by its forward share: depth 10 with a
    // share of 0.8 goes 12.5 along the ray.
    return transform().position() + ray.direction * (along > 0.0f ? screen.z / along : 0.0f);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ScreenToWorldPoint(screen, displaySize());
}

}  // namespace sc
