#pragma once
// A polyline drawn as a camera-facing strip: beams, lightning, aiming lines. Points are world
// positions, or local to the object when useWorldSpace is off. A material with a texture whose
// offset the game moves makes a scrolling beam.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderList.h"
#include "platform/render/SceneMaterial.h"

namespace sc {

class LineRenderer : public Component {
  public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;  // world units; the strip is drawn at the mean of both widths
    float endWidth = 0.1f;
    SceneMaterial material;
    LineTextureMode textureMode = LineTextureMode::Stretch;  // once over the line, or per world unit

    static void Reflect(TypeBuilder<LineRenderer>& t) {
        t.field("positions", &LineRenderer::positions)
            .field("useWorldSpace", &LineRenderer::useWorldSpace)
            .field("startWidth", &LineRenderer::startWidth)
            .field("endWidth", &LineRenderer::endWidth)
            .field("material", &LineRenderer::material)
            .field("textureMode", &LineRenderer::textureMode);
    }

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows (new points at the origin) or shrinks the list.
    void setPositionCount(int count);
    // Out-of-range indices are ignored (and logged).
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    // The points in world space, appended to `out`.
    void worldPoints(std::vector<Vec3>& out) const;
};

}  // namespace sc
