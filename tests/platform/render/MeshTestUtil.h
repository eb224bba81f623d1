#pragma once
// Geometry checks shared by the mesh tests.
#include <map>
#include <utility>

#include "platform/render/MeshData.h"

namespace sc::test {

// Signed volume by the divergence theorem: positive when the faces point out.
inline float volume(const MeshData& m) {
    float v = 0.0f;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3& a = m.vertices[m.indices[i]].position;
        const Vec3& b = m.vertices[m.indices[i + 1]].position;
        const Vec3& c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return v;
}

// Every edge of the welded surface is used once in each direction: closed, consistently wound.
inline bool closedAndConsistent(const MeshData& m) {
    const TriangleMesh t = m.triangleMesh();
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k)
            ++edges[{t.indices[i + k], t.indices[i + (k + 1) % 3]}];
    }
    for (const auto& [e, n] : edges) {
        if (n != 1) return false;
        auto back = edges.find({e.second, e.first});
        if (back == edges.end() || back->second != 1) return false;
    }
    return true;
}

inline Vec3 faceNormal(const MeshData& m, std::size_t tri) {
    const Vec3& a = m.vertices[m.indices[tri * 3]].position;
    const Vec3& b = m.vertices[m.indices[tri * 3 + 1]].position;
    const Vec3& c = m.vertices[m.indices[tri * 3 + 2]].position;
    return glm::normalize(glm::cross(b - a, c - a));
}

}  // namespace sc::test
