#pragma once
// A view into the world from its object's pose, looking along the object's +z. Cameras draw in
// order of `depth` (lowest first); each clears as its clearFlags say before drawing.
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"
#include "platform/render/RenderList.h"

namespace sc {

// Skybox: the sky gradient (skyTop to skyBottom). SolidColor: backgroundColor. Depth: keeps
// what earlier cameras drew and only clears depth.
enum class CameraClearFlags { Skybox, SolidColor, Depth };

struct CameraRay {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f};
    Color skyTop{0.32f, 0.55f, 0.85f};
    Color skyBottom{0.80f, 0.88f, 0.95f};
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, world units
    LayerMask cullingMask = LayerMask::everything();

    static void Reflect(TypeBuilder<Camera>& t);

    // The first enabled camera on an active object with the lowest depth, in hierarchy order.
    static Camera* main();

    // What the renderer needs of this camera now.
    CameraView view() const;
    // Through a screen point in pixels (origin bottom-left) of a screen of the given size.
    CameraRay ScreenPointToRay(const Vec2& screen, const Vec2& screenSize) const;
    CameraRay ScreenPointToRay(const Vec2& screen) const;  // the Display's screen size
    // x, y in pixels (origin bottom-left), z the distance in front of the camera.
    Vec3 WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen, const Vec2& screenSize) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;

  private:
    Mat4 viewProjection(const Vec2& screenSize) const;
};

}  // namespace sc
