/*
 * Builds and combines indexed triangle geometry. addTriangle and addQuad give each face its own
 * vertices with one shared normal, append merges a transformed copy of another mesh, and
 * triangleMesh drops the per-face duplicates again. New indices are offset by the vertex count
 * taken before the new vertices are pushed.
 */
#include "platform/render/MeshData.h"

#include <map>
#include <tuple>

namespace sc {

Aabb MeshData::bounds() const {
    Aabb box;
    for (const Vertex& v : vertices)
        box.include(v.position);
    return box;
}

TriangleMesh MeshData::triangleMesh() const {
    TriangleMesh out;
    // Corners merge only when their coordinates compare equal, with no tolerance, so generators
    // have to compute a shared corner identically for each face.
    auto key = [](const Vec3& p) { return std::make_tuple(p.x, p.y, p.z); };
    std::map<std::tuple<float, float, float>, std::uint32_t> seen;
    out.indices.reserve(indices.size());
    for (std::uint32_t i : indices) {
        const Vec3& p = vertices[i].position;
        // The candidate index is the size before the push, which is where a new position lands. A
        // box goes from 24 vertices to 8 positions and keeps its 36 indices.
        auto [it, inserted] = seen.try_emplace(key(p), static_cast<std::uint32_t>(out.positions.size()));
        if (inserted) out.positions.push_back(p);
        out.indices.push_back(it->second);
    }
    return out;
}

void MeshData::append(const MeshData& other, const Mat4& transform, const Color& tint) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1, 1)
    // turns normal (1, 1, 0) into the direction (0.5, 1, 0). The transform has to be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform flips the winding; swap two corners to keep faces pointing out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const Vec4 tintV(tint.r, tint.g, tint.b, tint.a);
    vertices.reserve(vertices.size() + other.vertices.size());
    for (Vertex v : other.vertices) {
        v.position = Vec3(transform * Vec4(v.position, 1.0f));
        v.normal = glm::normalize(normalMatrix * v.normal);
        v.color *= tintV;
        vertices.push_back(v);
    }
    indices.reserve(indices.size() + other.indices.size());
    // With base 4, the triangle 0, 1, 2 becomes 4, 5, 6, or 4, 6, 5 when mirrored. An incomplete
    // triple at the end is dropped.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

void MeshData::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec2& ua, const Vec2& ub,
                           const Vec2& uc) {
    const Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Corners on one line give a zero cross product; the fixed -z normal avoids dividing by zero.
    const Vec3 normal = len > 0.0f ? n / len : Vec3(0.0f, 0.0f, -1.0f);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, normal, ua});
    vertices.push_back({b, normal, ub});
    vertices.push_back({c, normal, uc});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void MeshData::addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec2& ua,
                       const Vec2& ub, const Vec2& uc, const Vec2& ud) {
    // The diagonals' cross product keeps a slightly bent quad's two halves the same shade.
    const Vec3 n = glm::cross(c - a, d - b);
    const float len = glm::length(n);
    const Vec3 normal = len > 0.0f ? n / len : Vec3(0.0f, 0.0f, -1.0f);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, normal, ua});
    vertices.push_back({b, normal, ub});
    vertices.push_back({c, normal, uc});
    vertices.push_back({d, normal, ud});
    // Both halves share the diagonal a-c and keep the winding of a-b-c-d.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace sc
