#include <numeric>

#include <gtest/gtest.h>

#include "meshtools/simplify/MeshSimplifier.h"

namespace meshtools {
namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;

// Nothing collapsed: every vertex keeps itself.
CollapseState Untouched(const MeshChannels& m) {
    const int n = static_cast<int>(m.vertices.size());
    CollapseState s;
    s.removed.assign(n, 0);
    s.positionOf.resize(n);
    std::iota(s.positionOf.begin(), s.positionOf.end(), 0);
    s.uvOf = s.uv2Of = s.uv3Of = s.uv4Of = s.colorOf = s.positionOf;
    s.patchOf.assign(m.triangles.size() / 3, -1);
    return s;
}

// Two unit right triangles side by side, then more as a test needs.
MeshChannels Quad() {
    MeshChannels m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    m.triangles = {0, 2, 1, 0, 3, 2};
    return m;
}

TEST(RebuildTest, DropsAllZeroUvAndAllBlackColourChannels) {
    MeshChannels m = Quad();
    m.uv.assign(4, Vector2{0, 0});
    m.uv2 = {{0, 0}, {0, 0}, {0, 0}, {0, 0.5f}};
    m.colors.assign(4, Color32(0, 0, 0, 255));  // alpha is not looked at
    std::vector<int> newIndex;
    const MeshChannels out = MeshSimplifier::BuildVertexLists(m, Untouched(m), newIndex);
    EXPECT_TRUE(out.uv.empty());
    EXPECT_EQ(out.uv2.size(), 4u);
    EXPECT_TRUE(out.colors.empty());
}

TEST(RebuildTest, DropsTrianglesWithARemovedCornerOrTwoEqualCornersAndKeepsEmptiedSubmeshStarts) {
    MeshChannels m = Quad();
    m.vertices.push_back({2, 0, 0});
    m.vertices.push_back({2, 0, 1});
    // Submesh 0: the quad; submesh 1: a triangle through removed vertex 4; submesh 2: two equal corners, then one
    // proper triangle.
    m.triangles.insert(m.triangles.end(), {1, 4, 5, 1, 5, 5, 1, 5, 2});
    CollapseState s = Untouched(m);
    s.removed[4] = 1;
    std::vector<int> starts = {0, 6, 9};
    std::vector<int> newIndex;
    MeshChannels out = MeshSimplifier::BuildVertexLists(m, s, newIndex);
    std::vector<int> patches;
    MeshSimplifier::BuildTriangles(m.triangles, s.patchOf, newIndex, starts, out, patches);
    EXPECT_EQ(out.triangles, (std::vector<int>{0, 2, 1, 0, 3, 2, 1, 4, 2}));
    EXPECT_EQ(starts, (std::vector<int>{0, 6, 6}));
    EXPECT_EQ(patches.size(), 3u);
}

TEST(RebuildTest, ZeroAreaTrianglesGoEvenWithoutPatchRemoval) {
    MeshChannels m = Quad();
    m.vertices.push_back({0.5f, 0, 0});  // on the edge 0-1: a flat triangle
    m.triangles.insert(m.triangles.end(), {0, 4, 1});
    std::vector<int> starts = {0, 6};
    const MeshChannels out = MeshSimplifier::Rebuild(m, Untouched(m), starts, {1, 1, 1}, 1.0f, 0.0f);
    EXPECT_EQ(out.triangles.size(), 6u);
    EXPECT_EQ(out.vertices.size(), 4u);  // the flat triangle's own vertex went with it
    EXPECT_EQ(starts, (std::vector<int>{0, 6}));
}

TEST(RebuildTest, SmallDetachedPatchGoesWhenPatchRemovalIsOn) {
    // A 10 x 10 grid of cells in one patch and one tiny triangle far away in a patch of its own.
    MeshChannels m;
    for (int z = 0; z <= 10; ++z)
        for (int x = 0; x <= 10; ++x) m.vertices.push_back({x * 0.1f, 0, z * 0.1f});
    for (int z = 0; z < 10; ++z)
        for (int x = 0; x < 10; ++x) {
            const int a = z * 11 + x;
            m.triangles.insert(m.triangles.end(), {a, a + 11, a + 12, a, a + 12, a + 1});
        }
    const int tiny = static_cast<int>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {{5, 0, 5}, {5.01f, 0, 5}, {5, 0, 5.01f}});
    m.triangles.insert(m.triangles.end(), {tiny, tiny + 2, tiny + 1});
    CollapseState s = Untouched(m);
    const int big = static_cast<int>(s.patchOf.size()) - 1;
    for (int t = 0; t < big; ++t) s.patchOf[t] = 0;
    s.patchOf[big] = 1;
    const Vector3 invSize{1.0f / 5.01f, 0, 1.0f / 5.01f};

    std::vector<int> starts = {0};
    const MeshChannels kept = MeshSimplifier::Rebuild(m, s, starts, invSize, 1.0f, 0.0f);
    EXPECT_EQ(kept.triangles.size(), m.triangles.size());

    starts = {0};
    const MeshChannels cleaned = MeshSimplifier::Rebuild(m, s, starts, invSize, 1.0f, 1.0f);
    EXPECT_EQ(cleaned.triangles.size(), m.triangles.size() - 3);
    EXPECT_EQ(cleaned.vertices.size(), 121u);
}

}  // namespace
}  // namespace meshtools
