#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <tuple>
#include <ostream>
#include <thread>

#include <gtest/gtest.h>

#include "meshtools/simplify/MeshSimplifier.h"
#include "meshtools/simplify/SortedPositionIndex.h"
#include "meshtools/tests/mesh_fixtures.h"

namespace meshtools {
namespace {

using engine::Vector3;
using fixtures::BoundsOf;

MeshChannels ReduceAt(const MeshChannels& m, float quality, std::vector<int>& starts, float patchRemoval = 1.0f) {
    return MeshSimplifier::Reduce(m, quality, patchRemoval, MeshSimplifier::ComputeWeights(quality), starts,
                                  BoundsOf(m.vertices));
}

MeshChannels ReduceAt(const MeshChannels& m, float quality) {
    std::vector<int> starts = {0};
    return ReduceAt(m, quality, starts);
}

// What every result must hold: indices in range, proper triangles, aligned channels, rising starts.
void ExpectWellFormed(const MeshChannels& out, const std::vector<int>& starts) {
    const std::size_t n = out.vertices.size();
    ASSERT_EQ(out.triangles.size() % 3, 0u);
    for (std::size_t t = 0; t < out.triangles.size(); t += 3) {
        const int a = out.triangles[t], b = out.triangles[t + 1], c = out.triangles[t + 2];
        for (int i : {a, b, c}) ASSERT_TRUE(i >= 0 && static_cast<std::size_t>(i) < n) << i;
        ASSERT_TRUE(a != b && b != c && a != c) << "degenerate triangle at " << t;
    }
    for (std::size_t size : {out.normals.size(), out.uv.size(), out.uv2.size(), out.colors.size()})
        EXPECT_TRUE(size == 0 || size == n);
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
    EXPECT_LE(static_cast<std::size_t>(starts.back()), out.triangles.size());
}

TEST(ReduceTest, NoTrianglesGivesEmptyOutputs) {
    MeshChannels m = fixtures::Cube24();
    m.triangles.clear();
    const MeshChannels out = ReduceAt(m, 1.0f);
    EXPECT_TRUE(out.vertices.empty());
    EXPECT_TRUE(out.normals.empty());
    EXPECT_TRUE(out.uv.empty());
    EXPECT_TRUE(out.triangles.empty());
}

TEST(ReduceTest, ThresholdGrowsForSmallMeshes) {
    EXPECT_NEAR(MeshSimplifier::Threshold(100, 1.0f), 3.1426f, 1e-4f);
    EXPECT_NEAR(MeshSimplifier::Threshold(100, 2.0f), 2 * 3.1426f, 2e-4f);
    EXPECT_FLOAT_EQ(MeshSimplifier::Threshold(4096, 1.0f), 0.8125f);
    EXPECT_FLOAT_EQ(MeshSimplifier::Threshold(4096, 0.0f), 0.0f);
}

TEST(ReduceTest, SnapsCloseVerticesIntoOneSeamGroupWithoutPenalty) {
    // A unit grid whose middle column is doubled at x + 0.00003: the copies snap onto x for the
    // grouping, but no vertex is moved by it.
    const MeshChannels near = fixtures::Grid(8, true, 0.00003f, false);
    const MeshChannels out = ReduceAt(near, 0.0f);
    std::vector<float> xs;
    for (const Vector3& v : out.vertices)
        if (v.x > 0.49f && v.x < 0.51f) xs.push_back(v.x);
    ASSERT_EQ(xs.size(), 18u);
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 0.5f), 9);
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 0.5f + 0.00003f), 9);

    // Equal attributes add no penalty: the seam reduces as freely as elsewhere. A uv2 mismatch (which only
    // the penalty sees) holds the seam back.
    const MeshChannels same = ReduceAt(near, 0.5f);
    const MeshChannels differ = ReduceAt(fixtures::Grid(8, true, 0.00003f, true), 0.5f);
    auto onSeam = [](const MeshChannels& m) {
        return std::count_if(m.vertices.begin(), m.vertices.end(),
                             [](const Vector3& v) { return v.x >= 0.5f && v.x <= 0.5f + 0.00003f; });
    };
    EXPECT_LT(onSeam(same), onSeam(differ));
    EXPECT_LT(same.triangles.size(), differ.triangles.size());
}

TEST(ReduceTest, QualityZeroCollapsesNothing) {
    for (const MeshChannels& m : {fixtures::Cube24(), fixtures::Grid(6), fixtures::Sphere(8, 12)}) {
        const MeshChannels out = ReduceAt(m, 0.0f);
        EXPECT_EQ(out.triangles.size(), m.triangles.size());
        std::vector<int> used = m.triangles;  // the sphere's poles leave one vertex per ring unused
        std::sort(used.begin(), used.end());
        used.erase(std::unique(used.begin(), used.end()), used.end());
        EXPECT_EQ(out.vertices.size(), used.size());
    }
}

TEST(ReduceTest, LargerQualityNeverLeavesMoreTriangles) {
    for (const MeshChannels& m : {fixtures::Grid(16), fixtures::Sphere(16, 24)}) {
        std::size_t previous = m.triangles.size();
        for (float quality : {0.25f, 0.5f, 1.0f, 2.0f, 4.0f, 8.0f}) {
            std::vector<int> starts = {0};
            const MeshChannels out = ReduceAt(m, quality, starts);
            ExpectWellFormed(out, starts);
            EXPECT_LE(out.triangles.size(), previous) << "quality " << quality;
            previous = out.triangles.size();
        }
        EXPECT_LT(previous, m.triangles.size() / 2);
    }
}

TEST(ReduceTest, VertexOfTwoSubmeshesIsNeverACollapseSource) {
    std::vector<int> starts;
    const MeshChannels strip = fixtures::TwoSubmeshStrip(16, starts);
    // The vertices shared by both halves, where snapping puts them.
    std::vector<int> unchanged = starts;
    const MeshChannels snapped = ReduceAt(strip, 0.0f, unchanged, 0.0f);
    const Vector3 border0 = snapped.vertices[16], border1 = snapped.vertices[17];
    const MeshChannels out = ReduceAt(strip, 8.0f, starts, 0.0f);
    ExpectWellFormed(out, starts);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_LT(out.triangles.size(), strip.triangles.size());
    auto present = [&](Vector3 p) {
        return std::any_of(out.vertices.begin(), out.vertices.end(), [&](Vector3 v) { return v.x == p.x && v.z == p.z; });
    };
    EXPECT_TRUE(present(border0));
    EXPECT_TRUE(present(border1));
}

TEST(ReduceTest, RepeatedConcurrentAndMovedInRunsAreIdentical) {
    const MeshChannels sphere = fixtures::Sphere(20, 30);
    auto run = [&] { return ReduceAt(sphere, 2.0f); };
    const MeshChannels first = run();
    MeshChannels a, b;
    std::thread ta([&] { a = run(); });
    std::thread tb([&] { b = run(); });
    ta.join();
    tb.join();
    // The threads shared one input, which is only read; a moved-in copy reduces alike.
    const MeshChannels again = fixtures::Sphere(20, 30);
    EXPECT_EQ(sphere.triangles, again.triangles);
    MeshChannels moved = again;
    std::vector<int> starts = {0};
    MeshChannels c = MeshSimplifier::Reduce(std::move(moved), 2.0f, 1.0f, MeshSimplifier::ComputeWeights(2.0f),
                                            starts, BoundsOf(again.vertices));
    for (const MeshChannels* other : {&a, &b, &c}) {
        EXPECT_EQ(other->triangles, first.triangles);
        ASSERT_EQ(other->vertices.size(), first.vertices.size());
        for (std::size_t i = 0; i < first.vertices.size(); ++i) {
            EXPECT_EQ(other->vertices[i].x, first.vertices[i].x);
            EXPECT_EQ(other->vertices[i].y, first.vertices[i].y);
            EXPECT_EQ(other->vertices[i].z, first.vertices[i].z);
        }
    }
}

TEST(ReduceTest, BrokenLimitsThrowWithoutOutput) {
    const MeshChannels cube = fixtures::Cube24();
    struct Case {
        const char* what;
        MeshChannels mesh;
        std::vector<int> starts;
    };
    MeshChannels badIndex = cube;
    badIndex.triangles[5] = 24;
    MeshChannels negative = cube;
    negative.triangles[0] = -1;
    MeshChannels shortUv = cube;
    shortUv.uv.pop_back();
    MeshChannels ragged = cube;
    ragged.triangles.push_back(0);
    for (const Case& c : {Case{"index past the end", badIndex, {0}}, Case{"negative index", negative, {0}},
                          Case{"short uv", shortUv, {0}}, Case{"not whole triangles", ragged, {0}},
                          Case{"no starts", cube, {}}, Case{"starts not at 0", cube, {3}},
                          Case{"falling starts", cube, {0, 12, 6}}}) {
        std::vector<int> starts = c.starts;
        EXPECT_THROW(ReduceAt(c.mesh, 1.0f, starts), std::out_of_range) << c.what;
        EXPECT_EQ(starts, c.starts) << c.what;
    }
}

TEST(ReduceTest, LargeCoordinatesSnapWithoutOverflow) {
    MeshChannels grid = fixtures::Grid(4);
    for (Vector3& v : grid.vertices) v = v * 1000.0f + Vector3{-500.0f, 0, 250000.0f};
    const MeshChannels out = ReduceAt(grid, 0.0f);
    ASSERT_EQ(out.vertices.size(), grid.vertices.size());
    EXPECT_EQ(out.vertices[0].x, -500.0f);
    EXPECT_NEAR(out.vertices[0].z, 250000.0f, 0.02f);
}

// Flat meshes off the whole-unit planes: the snapping (step 1 on a flat axis) must move nothing.
TEST(ReduceTest, KeptVerticesKeepTheirPositionsExactly) {
    struct Case {
        const char* what;
        int axis;  // the flat one
        float at;
    };
    for (const Case& c : {Case{"floor at y = 0.3", 1, 0.3f}, Case{"wall at z = 2.5", 2, 2.5f},
                          Case{"wall at x = -7.25", 0, -7.25f}}) {
        MeshChannels m = fixtures::Grid(10, true, 0.00003f, true);
        for (Vector3& v : m.vertices) {
            v = v * 3.0f;
            if (c.axis != 1) std::swap(v[1], v[c.axis]);
            v[c.axis] = c.at;
        }
        std::vector<std::tuple<float, float, float>> source;
        for (const Vector3& v : m.vertices) source.emplace_back(v.x, v.y, v.z);
        std::sort(source.begin(), source.end());
        for (const float quality : {0.0f, 0.5f, 3.0f}) {
            const MeshChannels out = ReduceAt(m, quality);
            ASSERT_FALSE(out.vertices.empty()) << c.what;
            for (const Vector3& v : out.vertices) {
                ASSERT_EQ(v[c.axis], c.at) << c.what << " at quality " << quality;
                ASSERT_TRUE(std::binary_search(source.begin(), source.end(), std::tuple{v.x, v.y, v.z}))
                    << c.what << " at quality " << quality << ": " << v.ToString();
            }
        }
    }
}

TEST(ReduceTest, NonFinitePositionsOrQualityAreRefused) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (const float bad : {nan, inf, -inf}) {
        MeshChannels m = fixtures::Sphere(8, 12);
        m.vertices[17].y = bad;
        std::vector<int> starts = {0};
        EXPECT_THROW(ReduceAt(m, 1.0f, starts), std::invalid_argument) << bad;
        EXPECT_EQ(starts, std::vector<int>{0});
        const MeshChannels sphere = fixtures::Sphere(8, 12);
        EXPECT_THROW(ReduceAt(sphere, bad, starts), std::invalid_argument) << bad;
    }
}

// One far vertex makes huge bounds; what comes out is still finite and well formed.
TEST(ReduceTest, HugeFinitePositionsGiveFiniteOutput) {
    for (const float far : {1e30f, -3e38f}) {
        MeshChannels m = fixtures::Grid(8);
        m.vertices[40].y = far;
        std::vector<int> starts = {0};
        const MeshChannels out = ReduceAt(m, 1.0f, starts);
        ExpectWellFormed(out, starts);
        EXPECT_FALSE(out.triangles.empty());
        for (const Vector3& v : out.vertices)
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << far;
    }
}

// Triangles whose corners are distinct vertices at one place go, whatever rounding the area
// formula's terms leave.
TEST(ReduceTest, CoincidentCornersLeaveTheRebuildLikeZeroAreas) {
    MeshChannels out;
    for (int k = 1; k <= 40; ++k) {
        const Vector3 p{0.37f * k, 1.0f / k, 0.1f + 0.013f * k * k};
        const int base = static_cast<int>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), {Vector3::zero, p, p});
        out.triangles.insert(out.triangles.end(), {base, base + 1, base + 2});
    }
    out.vertices.insert(out.vertices.end(), {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}});
    const int proper = static_cast<int>(out.vertices.size()) - 3;
    out.triangles.insert(out.triangles.end(), {proper, proper + 1, proper + 2});
    std::vector<int> patches(out.triangles.size() / 3, -1);
    std::vector<int> starts = {0, 6};
    MeshSimplifier::RemoveZeroAreaTriangles(out, patches, starts);
    EXPECT_EQ(out.triangles, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(out.vertices.size(), 3u);
    EXPECT_EQ(starts, (std::vector<int>{0, 0}));  // the second start fell among the dropped triangles
}

// Degenerate triangles leave the adjacency as they appear; input full of them (repeated corners,
// a strip collapsed onto one point, doubled triangles) still reduces to proper triangles.
TEST(ReduceTest, ManyDegenerateTrianglesReduceToProperOnes) {
    // Without the strip no two vertices share a position: the seamless road, whose lists keep
    // flat triangles until a walk needs them gone.
    for (const bool strip : {false, true}) {
        MeshChannels m = fixtures::Grid(16);
        for (Vector3& v : m.vertices) v.y = 0.03f * std::sin(7.0f * v.x) * std::cos(5.0f * v.z);
        const int n = static_cast<int>(m.vertices.size());
        const std::vector<int> proper = m.triangles;
        for (std::size_t t = 0; t + 2 < proper.size(); t += 3) {
            m.triangles.insert(m.triangles.end(), {proper[t], proper[t], proper[t + 1]});      // repeated corner
            m.triangles.insert(m.triangles.end(), {proper[t], proper[t + 1], proper[t + 2]});  // doubled
        }
        for (int k = 0; strip && k < 60; ++k) {  // a strip whose vertices all stand on one grid vertex
            m.vertices.push_back(m.vertices[n / 2]);
            m.normals.push_back(m.normals[n / 2]);
            m.uv.push_back(m.uv[n / 2]);
            m.uv2.push_back(m.uv2[n / 2]);
            if (k >= 2) m.triangles.insert(m.triangles.end(), {n + k - 2, n + k - 1, n + k});
        }
        for (const float quality : {0.3f, 1.0f, 4.0f}) {
            std::vector<int> starts = {0};
            const MeshChannels out = ReduceAt(m, quality, starts);
            ExpectWellFormed(out, starts);
            ASSERT_FALSE(out.triangles.empty());
            EXPECT_LT(out.triangles.size(), proper.size() * 2) << quality;
            for (std::size_t t = 0; t < out.triangles.size(); t += 3)
                ASSERT_GT(MeshSimplifier::TriangleArea(out.vertices[out.triangles[t]],
                                                       out.vertices[out.triangles[t + 1]],
                                                       out.vertices[out.triangles[t + 2]]),
                          0.0f)
                    << "at quality " << quality << (strip ? " with the strip" : " without the strip");
        }
    }
}

TEST(ReduceTest, MoreVerticesThanSixteenBitIndicesHold) {
    MeshChannels m = fixtures::Grid(300);  // 90,601 vertices
    for (Vector3& v : m.vertices) v.y = 0.02f * std::sin(31.0f * v.x) * std::cos(29.0f * v.z);
    std::vector<int> starts = {0};
    for (const float quality : {0.005f, 1.0f}) {
        const MeshChannels out = ReduceAt(m, quality, starts);
        ExpectWellFormed(out, starts);
        EXPECT_LT(out.triangles.size(), m.triangles.size()) << quality;
        EXPECT_FALSE(out.triangles.empty()) << quality;
        if (quality < 0.01f) {  // lightly reduced: indices past 16 bits stay in use
            ASSERT_GT(out.vertices.size(), 65536u);
            EXPECT_GE(*std::max_element(out.triangles.begin(), out.triangles.end()), 65536);
        }
    }
}

// A closed surface stays closed: every edge, taken by its corners' positions, keeps a triangle on
// both sides. Collapses on the uv seam merge whole position groups; a seam vertex left behind by
// such a merge must still find its triangles, or a later collapse leaves holes behind it. Two
// copies of the seam brought into one triangle leave no sliver either.
TEST(ReduceTest, ClosedSurfacesStayClosed) {
    MeshChannels sphere = fixtures::Sphere(40, 60);
    for (Vector3& v : sphere.vertices)
        v = v * (1.0f + 0.05f * std::sin(6.0f * v.x + 2.0f) * std::sin(5.0f * v.y) * std::cos(4.0f * v.z));
    // The same sphere with the zero-area triangles of its poles (two pole copies each), as a grid
    // wrapped round a sphere has them: they leave the reduction early and must leave no hole.
    MeshChannels slivers = sphere;
    constexpr int kRings = 40, kRow = 61;
    for (int s = 0; s < kRow - 1; ++s) {
        const int top = s, bottom = (kRings - 1) * kRow + s;
        slivers.triangles.insert(slivers.triangles.end(), {top, top + 1, top + kRow + 1});
        slivers.triangles.insert(slivers.triangles.end(), {bottom, bottom + kRow + 1, bottom + kRow});
    }
    for (const MeshChannels* mesh : {&sphere, &slivers}) {
        for (const float quality : {0.0f, 0.3f, 1.0f, 3.0f, 8.0f, 20.0f}) {
            std::vector<int> starts = {0};
            const MeshChannels out = ReduceAt(*mesh, quality, starts, 0.0f);
            ExpectWellFormed(out, starts);
            // Positions on the grid the snapping uses: the two copies of the seam column differ in
            // their last bits.
            using Key = std::tuple<long, long, long>;
            auto key = [&](int v) {
                const Vector3 p = out.vertices[v];
                return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
            };
            std::map<std::pair<Key, Key>, int> uses;
            for (std::size_t t = 0; t < out.triangles.size(); t += 3)
                for (int k = 0; k < 3; ++k) {
                    Key a = key(out.triangles[t + k]), b = key(out.triangles[t + (k + 1) % 3]);
                    ASSERT_NE(a, b) << "two corners of a triangle at one position, quality " << quality
                                    << (mesh == &slivers ? " (pole slivers)" : "");
                    if (b < a) std::swap(a, b);
                    ++uses[{a, b}];
                }
            int open = 0;
            for (const auto& [edge, count] : uses) open += count == 1;
            EXPECT_EQ(open, 0) << "open edges at quality " << quality << ", " << out.triangles.size() / 3 << " triangles"
                               << (mesh == &slivers ? " (pole slivers)" : "");
        }
    }
}

// A uv2 seam down the middle at quality 0.5: the two sides keep their own copies of the column.
TEST(ReduceTest, ASeamGridKeepsItsSeam) {
    MeshChannels m = fixtures::Grid(12, true, 0.0f, true);
    for (Vector3& v : m.vertices) v.y = 0.02f * std::sin(9.0f * v.x) * std::cos(7.0f * v.z);
    const MeshChannels out = ReduceAt(m, 0.5f);
    ASSERT_EQ(out.uv2.size(), out.vertices.size());
    EXPECT_LT(out.triangles.size(), m.triangles.size());
    int right = 0, left = 0;
    for (std::size_t v = 0; v < out.vertices.size(); ++v)
        if (out.vertices[v].x == 0.5f) (out.uv2[v].x == 1.0f ? right : left) += 1;
    EXPECT_GE(left, 2);
    EXPECT_EQ(left, right);
    for (std::size_t t = 0; t < out.triangles.size(); t += 3) {
        float cx = 0.0f;
        for (int k = 0; k < 3; ++k) cx += out.vertices[out.triangles[t + k]].x / 3.0f;
        for (int k = 0; k < 3; ++k) {
            const int v = out.triangles[t + k];
            if (out.vertices[v].x != 0.5f) continue;
            ASSERT_EQ(out.uv2[v].x, cx > 0.5f ? 1.0f : 0.0f) << "a triangle crosses the seam";
        }
    }
}

// Counts and a checksum of indices and position bits of two mid-size meshes: any change of the
// results shows here.
struct Fingerprint {
    std::size_t vertices = 0;
    std::size_t triangles = 0;
    std::uint64_t checksum = 0;
    bool operator==(const Fingerprint&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Fingerprint& f) {
    return os << f.vertices << " vertices, " << f.triangles << " triangles, checksum 0x" << std::hex << f.checksum
              << std::dec;
}

Fingerprint FingerprintOf(const MeshChannels& out) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint32_t word) {
        for (int k = 0; k < 4; ++k) {
            h ^= (word >> (8 * k)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (int i : out.triangles) mix(static_cast<std::uint32_t>(i));
    for (const Vector3& v : out.vertices)
        for (float c : {v.x, v.y, v.z}) mix(std::bit_cast<std::uint32_t>(c));
    return {out.vertices.size(), out.triangles.size() / 3, h};
}

TEST(ReduceTest, PinnedResultsOfMidSizeMeshes) {
    // A bumpy sphere (normals, uv seam) and a rolling grid with a doubled, uv2-differing column.
    MeshChannels sphere = fixtures::Sphere(48, 72);
    for (Vector3& v : sphere.vertices)
        v = v * (1.0f + 0.06f * std::sin(5.0f * v.x + 1.0f) * std::sin(7.0f * v.y) * std::cos(3.0f * v.z));
    MeshChannels grid = fixtures::Grid(48, true, 0.0f, true);
    for (Vector3& v : grid.vertices) v.y = 0.05f * std::sin(9.0f * v.x) * std::cos(11.0f * v.z);
    const MeshChannels sphereOut = ReduceAt(sphere, 1.0f);
    const MeshChannels gridOut = ReduceAt(grid, 1.0f);
    EXPECT_EQ(FingerprintOf(sphereOut), (Fingerprint{463, 808, 0xe4266878c716f3c8ull}));
    EXPECT_EQ(FingerprintOf(gridOut), (Fingerprint{170, 201, 0x09f5b58ff304d3deull}));
}

TEST(SortedPositionIndexTest, OrdersByYZXAndAnswersBoxes) {
    const std::vector<Vector3> p = {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    SortedPositionIndex index(p);
    EXPECT_EQ(index.order(), (std::vector<int>{1, 4, 0, 3, 2}));
    EXPECT_EQ(index.GroupOf(4).size(), 2u);
    EXPECT_EQ(index.GroupOf(4)[0], 1);
    EXPECT_EQ(index.FindInBox({0, 0, 0}, {1, 0, 0}), (std::vector<int>{1, 4, 0}));
}

}  // namespace
}  // namespace meshtools
