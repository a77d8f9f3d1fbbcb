/*
 * Builds small meshes whose vertex counts, seams and submesh borders follow directly from the
 * arguments. Each builder appends vertices with their channels in step, so one index addresses
 * them all, and then writes triangles as index triples. Seams come from storing a position twice
 * under different indices, which leaves the triangles on either side with no vertex in common.
 */
#include "meshtools/tests/mesh_fixtures.h"

#include <cmath>

namespace meshtools::fixtures {

using engine::Vector2;
using engine::Vector3;

MeshChannels Cube24() {
    MeshChannels m;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes spanning the face, right-handed with the normal.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // For n = (1, 0, 0), u is (0, 1, 0) and v is (0, 0, 1), so corner (0, 0) lands at (0.5,
        // -0.5, -0.5).
        Vector3 v = Vector3::Cross(n, u);
        // Taken before the four corners are pushed, so it is the index of this face's first one.
        const int base = static_cast<int>(m.vertices.size());
        const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const Vector2& c : corners) {
            m.vertices.push_back(n * 0.5f + u * (c.x - 0.5f) + v * (c.y - 0.5f));
            m.normals.push_back(n);
            m.uv.push_back(c);
        }
        m.triangles.insert(m.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    return m;
}

MeshChannels Grid(int cells, bool seam, float seamOffset, bool seamUv2Differs) {
    MeshChannels m;
    const int side = cells + 1;
    const int middle = cells / 2;
    // Both tables map grid place z * side + x to a vertex index; they differ just in the seam
    // column.
    std::vector<int> left(side * side), right(side * side);
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x) {
            const float fx = static_cast<float>(x) / cells, fz = static_cast<float>(z) / cells;
            auto add = [&](float px, Vector2 uv2) {
                // The offset goes into the position alone; uv still uses fx, so both copies of a
                // seam vertex have equal uv.
                m.vertices.push_back({px, 0.0f, fz});
                m.normals.push_back(Vector3::up);
                m.uv.push_back({fx, fz});
                m.uv2.push_back(uv2);
                return static_cast<int>(m.vertices.size()) - 1;
            };
            left[z * side + x] = add(fx, {0, 0});
            right[z * side + x] = seam && x == middle ? add(fx + seamOffset, seamUv2Differs ? Vector2{1, 1} : Vector2{0, 0})
                                                      : left[z * side + x];
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Cells right of the seam use the right copies of the middle column.
            const std::vector<int>& ids = x >= middle ? right : left;
            const int a = ids[z * side + x], b = ids[z * side + x + 1];
            const int c = ids[(z + 1) * side + x + 1], d = ids[(z + 1) * side + x];
            // The cross product of d - a and c - a points up, in agreement with the normals.
            m.triangles.insert(m.triangles.end(), {a, d, c, a, c, b});
        }
    return m;
}

MeshChannels Sphere(int rings, int segments) {
    MeshChannels m;
    const float pi = 3.14159265f;
    for (int r = 0; r <= rings; ++r) {
        const float theta = pi * static_cast<float>(r) / rings;
        // The extra column repeats the positions of column 0, up to rounding, with u = 1 instead
        // of 0; this is the uv seam.
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * pi * static_cast<float>(s) / segments;
            const Vector3 p{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            m.vertices.push_back(p);
            // At radius 1 the position is also the unit normal.
            m.normals.push_back(p);
            m.uv.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const int a = r * row + s, b = a + 1, c = a + row + 1, d = a + row;
            // In the first ring a and b both lie on the pole, so this triangle would have no area;
            // in the last ring the same holds for c and d. That leaves 2 * segments * (rings - 1)
            // triangles.
            if (r != 0) m.triangles.insert(m.triangles.end(), {a, b, c});
            if (r != rings - 1) m.triangles.insert(m.triangles.end(), {a, c, d});
        }
    return m;
}

MeshChannels TwoSubmeshStrip(int quads, std::vector<int>& starts) {
    MeshChannels m;
    for (int x = 0; x <= quads; ++x)
        for (int z = 0; z < 2; ++z) {
            // Each x adds two vertices, even index at z = 0 and odd at z = 1 / quads, which makes
            // the quads square.
            m.vertices.push_back({static_cast<float>(x) / quads, 0.0f, static_cast<float>(z) / quads});
            m.normals.push_back(Vector3::up);
        }
    for (int x = 0; x < quads; ++x) {
        const int a = 2 * x, b = 2 * x + 2, c = 2 * x + 3, d = 2 * x + 1;
        m.triangles.insert(m.triangles.end(), {a, d, c, a, c, b});
    }
    // Halving comes first so the start falls between quads: 20 quads give 60, and 5 give 12, with
    // the odd quad in submesh 1.
    starts = {0, quads / 2 * 6};
    return m;
}

engine::Bounds BoundsOf(const std::vector<Vector3>& vertices) {
    // Reading vertices[0] below needs at least one vertex.
    if (vertices.empty()) return {};
    Vector3 min = vertices[0], max = vertices[0];
    for (const Vector3& v : vertices) {
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
    return engine::Bounds((min + max) * 0.5f, max - min);
}

}  // namespace meshtools::fixtures
