/*
 * Generates primitive meshes around the origin out of flat triangles and quads. Most faces go
 * through quadFacing or triangleFacing, which take a rough outward direction and choose the
 * winding, so the callers need not order corners carefully. The extruded polygon instead relies on
 * its known winding and adds its faces directly. Neighbouring faces compute shared corners to the
 * same values, which lets MeshData::triangleMesh weld them.
 */
#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Polygon.h"

namespace sc {

namespace {

constexpr float kTau = 6.28318530717958647692f;

// Adds the flat quad a-b-c-d so that its normal points along `outward`.
void quadFacing(MeshData& m, const Vec3& outward, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                const Vec2& ua, const Vec2& ub, const Vec2& uc, const Vec2& ud) {
    // Only the sign of the dot product matters, so `outward` need not be unit length. Swapping b
    // and d reverses the winding while each corner keeps its own UV.
    if (glm::dot(glm::cross(c - a, d - b), outward) >= 0.0f)
        m.addQuad(a, b, c, d, ua, ub, uc, ud);
    else
        m.addQuad(a, d, c, b, ua, ud, uc, ub);
}

void triangleFacing(MeshData& m, const Vec3& outward, const Vec3& a, const Vec3& b, const Vec3& c,
                    const Vec2& ua, const Vec2& ub, const Vec2& uc) {
    if (glm::dot(glm::cross(b - a, c - a), outward) >= 0.0f)
        m.addTriangle(a, b, c, ua, ub, uc);
    else
        m.addTriangle(a, c, b, ua, uc, ub);
}

// One box face: `n` outward, `up` the face's v direction, u = cross(n, up) reads left to right
// for someone looking at the face from outside.
void boxFace(MeshData& m, const Vec3& half, const Vec3& n, const Vec3& up) {
    // For n = (0, 0, -1) and up = (0, 1, 0) this gives (1, 0, 0), so u grows towards +x on the
    // face that looks at -z.
    const Vec3 right = glm::cross(n, up);
    // The component-wise product picks the half extent along each axis: half (1, 2, 3) with n =
    // (0, 0, -1) gives the face centre (0, 0, -3).
    const Vec3 c = n * half;
    const Vec3 u = right * half;
    const Vec3 v = up * half;
    // right x up points against n, so for positive sizes this corner order faces inward and
    // quadFacing takes its swapped branch.
    quadFacing(m, n, c - u - v, c + u - v, c + u + v, c - u + v, {0, 0}, {1, 0}, {1, 1}, {0, 1});
}

}  // namespace

MeshData MeshFactory::box(const Vec3& size) {
    MeshData m;
    const Vec3 h = size * 0.5f;
    boxFace(m, h, {0, 0, -1}, {0, 1, 0});
    boxFace(m, h, {0, 0, 1}, {0, 1, 0});
    boxFace(m, h, {1, 0, 0}, {0, 1, 0});
    boxFace(m, h, {-1, 0, 0}, {0, 1, 0});
    boxFace(m, h, {0, 1, 0}, {0, 0, 1});
    boxFace(m, h, {0, -1, 0}, {0, 0, -1});
    return m;
}

MeshData MeshFactory::cylinder(float radius, float height, int segments, Axis axis) {
    // Fewer than three sides enclose no volume, and zero would divide by zero below.
    segments = std::max(segments, 3);
    MeshData m;
    const float hy = height * 0.5f;
    auto ring = [&](int i) {
        // The modulo makes the last side end on exactly the same point as the first one starts,
        // with no rounding gap at the seam.
        const float a = kTau * static_cast<float>(i % segments) / static_cast<float>(segments);
        return Vec2(std::cos(a), std::sin(a));
    };
    for (int i = 0; i < segments; ++i) {
        const Vec2 p = ring(i);
        const Vec2 q = ring(i + 1);
        const Vec3 a(p.x * radius, -hy, p.y * radius);
        const Vec3 b(q.x * radius, -hy, q.y * radius);
        // The sum of the two corner directions points through the middle of the side, which is
        // enough to choose the winding.
        const Vec3 out(p.x + q.x, 0.0f, p.y + q.y);
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        // Not wrapped, unlike the angle: the last side ends at u = 1 instead of running back to 0.
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        quadFacing(m, out, a, b, b + Vec3(0, height, 0), a + Vec3(0, height, 0), {u0, 0}, {u1, 0}, {u1, 1},
                   {u0, 1});
        // Each segment adds one triangle to both caps, fanned around the cap centre, so 16
        // segments give 32 side and 32 cap triangles.
        for (float y : {-hy, hy}) {
            triangleFacing(m, {0, y, 0}, {0, y, 0}, {p.x * radius, y, p.y * radius},
                           {q.x * radius, y, q.y * radius}, {0.5f, 0.5f},
                           {0.5f + p.x * 0.5f, 0.5f + p.y * 0.5f}, {0.5f + q.x * 0.5f, 0.5f + q.y * 0.5f});
        }
    }
    if (axis == Axis::Y) return m;
    // Turn the y-axis cylinder so its height runs along x or z.
    const Quat turn =
        axis == Axis::X ? glm::angleAxis(-kTau / 4, Vec3(0, 0, 1)) : glm::angleAxis(kTau / 4, Vec3(1, 0, 0));
    // The turn maps +y to +x or +z. Going through append rotates the normals together with the
    // positions.
    MeshData turned;
    turned.append(m, glm::mat4_cast(turn));
    return turned;
}

MeshData MeshFactory::sphere(float radius, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    MeshData m;
    auto point = [&](int ringIndex, int seg) {
        // Exact poles, so every segment meets in the same corner.
        if (ringIndex == 0) return Vec3(0, radius, 0);
        if (ringIndex == rings) return Vec3(0, -radius, 0);
        // Latitude runs from 0 at the top pole to half a turn at the bottom one, so cos(lat) is
        // the height.
        const float lat = kTau * 0.5f * static_cast<float>(ringIndex) / static_cast<float>(rings);
        const float lon = kTau * static_cast<float>(seg % segments) / static_cast<float>(segments);
        return Vec3(std::sin(lat) * std::cos(lon), std::cos(lat), std::sin(lat) * std::sin(lon)) * radius;
    };
    auto uv = [&](int ringIndex, int seg) {
        // The segment is not wrapped here, so the seam reaches u = 1; v falls from 1 at the top to
        // 0 at the bottom.
        return Vec2(static_cast<float>(seg) / static_cast<float>(segments),
                    1.0f - static_cast<float>(ringIndex) / static_cast<float>(rings));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            // The sphere is centred on the origin, so the sum of a patch's corners points outward.
            const Vec3 out = a + b + c + d;
            // At the poles two corners of the patch coincide (a and b on top, c and d at the
            // bottom), so one triangle replaces the quad. With 8 rings and 16 segments that makes
            // 32 pole triangles and 192 others.
            if (r == 0)
                triangleFacing(m, out, a, c, d, uv(r, s), uv(r + 1, s + 1), uv(r + 1, s));
            else if (r == rings - 1)
                triangleFacing(m, out, a, b, d, uv(r, s), uv(r, s + 1), uv(r + 1, s));
            else
                quadFacing(m, out, a, b, c, d, uv(r, s), uv(r, s + 1), uv(r + 1, s + 1), uv(r + 1, s));
        }
    }
    return m;
}

MeshData MeshFactory::wedge(const Vec3& size) {
    MeshData m;
    const Vec3 h = size * 0.5f;
    // Cross-section corners in the xy plane: low front edge, bottom back edge, top back edge.
    const Vec3 lo(-h.x, -h.y, 0), bo(h.x, -h.y, 0), hi(h.x, h.y, 0);
    // Added to a cross-section corner, these move it to the -z or +z end.
    const Vec3 zf(0, 0, -h.z), zb(0, 0, h.z);
    quadFacing(m, {0, -1, 0}, lo + zf, bo + zf, bo + zb, lo + zb, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    quadFacing(m, {1, 0, 0}, bo + zf, hi + zf, hi + zb, bo + zb, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    // The slope runs along (h.x, h.y), and (-h.y, h.x) is perpendicular to it: for h = (2, 1) the
    // product is 2 * -1 + 1 * 2 = 0.
    quadFacing(m, {-h.y, h.x, 0}, lo + zf, hi + zf, hi + zb, lo + zb, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    triangleFacing(m, {0, 0, -1}, lo + zf, bo + zf, hi + zf, {0, 0}, {1, 0}, {1, 1});
    triangleFacing(m, {0, 0, 1}, lo + zb, bo + zb, hi + zb, {1, 0}, {0, 0}, {0, 1});
    return m;
}

MeshData MeshFactory::quad(const Vec2& size) {
    MeshData m;
    const Vec2 h = size * 0.5f;
    // Only one side is built; its winding and normal face -z.
    quadFacing(m, {0, 0, -1}, {-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}, {0, 0}, {1, 0},
               {1, 1}, {0, 1});
    return m;
}

MeshData MeshFactory::extrudedPolygon(std::span<const Vec2> points, float depth) {
    MeshData m;
    const std::vector<std::uint32_t> tris = triangulatePolygon(points);
    // An outline that yields no triangles gives an empty mesh, without side walls either.
    if (tris.empty()) return m;
    const float zf = -depth * 0.5f;
    const float zb = depth * 0.5f;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vec2 a = points[tris[t]], b = points[tris[t + 1]], c = points[tris[t + 2]];
        // Triangles come counter-clockwise: that faces +z by the right-hand rule, so the
        // camera-side cap takes them the other way round.
        m.addTriangle({a, zf}, {c, zf}, {b, zf}, a, c, b);
        m.addTriangle({a, zb}, {b, zb}, {c, zb}, a, b, c);
    }
    // Sides along the outline, walked counter-clockwise so "outward" is to the right of each edge.
    std::vector<Vec2> ring(points.begin(), points.end());
    // Reversing the copy leaves `points` in the order that the triangle indices refer to.
    if (polygonSignedArea(ring) < 0.0f) std::reverse(ring.begin(), ring.end());
    float along = 0.0f;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec2 p = ring[i];
        // The modulo joins the last point back to the first, closing the outline.
        const Vec2 q = ring[(i + 1) % ring.size()];
        const float len = glm::length(q - p);
        // A repeated point makes an edge without length, which would only add a degenerate quad.
        if (len <= 0.0f) continue;
        // For an edge along +x of a counter-clockwise outline, this corner order gives a normal
        // along -y, away from the interior.
        m.addQuad({p, zf}, {q, zf}, {q, zb}, {p, zb}, {along, 0}, {along + len, 0}, {along + len, depth},
                  {along, depth});
        // Texture distance carries on from side to side: a unit square's sides start at 0, 1, 2
        // and 3.
        along += len;
    }
    return m;
}

}  // namespace sc
