#pragma once
// CPU geometry of one mesh: triangles with their own vertices per face (flat shading), UVs and a
// per-vertex tint. Triangles wind so that cross(b - a, c - a) points out of the surface.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Aabb.h"

namespace sc {

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 0.0f, -1.0f};
    Vec2 uv{0.0f};
    Vec4 color{1.0f};  // multiplied with the material colour
};

// Shared corner positions and triangle indices: what a physics mesh collider wants.
struct TriangleMesh {
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;  // three per triangle
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    Aabb bounds() const;
    // Positions welded (equal corners merged), so a collider sees one closed surface.
    TriangleMesh triangleMesh() const;
    // Adds `other` moved by `transform` and tinted by `tint`, so a model built from several
    // primitives can be one mesh and one draw.
    void append(const MeshData& other, const Mat4& transform = Mat4(1.0f),
                const Color& tint = Color::white());
    // Adds one flat triangle; its normal comes from the winding.
    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec2& ua, const Vec2& ub,
                     const Vec2& uc);
    // Adds a flat quad a-b-c-d (one winding) as two triangles.
    void addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec2& ua, const Vec2& ub,
                 const Vec2& uc, const Vec2& ud);
};

}  // namespace sc
