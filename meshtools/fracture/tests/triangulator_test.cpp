// Ear clipping of cap loops: edges, bridges into holes, broken input.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/fracture/LoopTriangulator.h"
#include "meshtools/fracture/TriangleTests.h"

namespace meshtools {
namespace {

using engine::Vector3;

// newEdges is a flat list of point index pairs, so its size is twice the number of added edges.
// triangles and triangleEdges run in parallel, three entries per triangle, the first naming points
// and the second naming edges.
struct Result {
    std::vector<int> newEdges, triangles, triangleEdges;
};

// Runs one triangulation from start to finish and hands back its three output lists. Fill is
// called through a CutTriangulator reference, so these tests go through the base interface; the
// flag test at the end calls it on LoopTriangulator itself.
Result Triangulate(std::vector<Vector3> points, std::vector<int> edges, Vector3 normal = Vector3::up) {
    LoopTriangulator triangulator(std::move(points), std::move(edges), normal);
    Result r;
    static_cast<CutTriangulator&>(triangulator).Fill(r.newEdges, r.triangles, r.triangleEdges);
    return r;
}

// Points in the x-z plane; about up, counter-clockwise runs x -> -z -> -x -> +z.
Vector3 P(float x, float z) { return Vector3(x, 0.0f, z); }

// Sums unsigned areas, so overlapping or flipped triangles add to the total and cannot cancel out.
// The points must be the same list that was triangulated, since the result holds only indices into
// it.
float Area(const std::vector<Vector3>& p, const Result& r) {
    float sum = 0.0f;
    for (std::size_t t = 0; t + 2 < r.triangles.size(); t += 3) {
        const Vector3 a = p[static_cast<std::size_t>(r.triangles[t])];
        const Vector3 b = p[static_cast<std::size_t>(r.triangles[t + 1])];
        const Vector3 c = p[static_cast<std::size_t>(r.triangles[t + 2])];
        sum += 0.5f * Vector3::Cross(b - a, c - a).magnitude();
    }
    return sum;
}

class TriangulatorTest : public engine::testing::EngineTest {};

TEST_F(TriangulatorTest, TriangleLoopGivesOneTriangleOverItsOwnEdges) {
    const Result r = Triangulate({P(0, 0), P(1, 0), P(0, -1)}, {0, 1, 1, 2, 2, 0});
    EXPECT_TRUE(r.newEdges.empty());
    // The points run counter-clockwise about up and the triangle keeps that order, starting from
    // the first corner.
    EXPECT_EQ(r.triangles, (std::vector<int>{0, 1, 2}));
    // These are edge indices, although they look like the points above: edge 0 is 0-1, edge 1 is
    // 1-2 and edge 2 is 2-0.
    EXPECT_EQ(r.triangleEdges, (std::vector<int>{0, 1, 2}));
}

TEST_F(TriangulatorTest, ConvexQuadGetsTheDiagonalFromItsFirstCorner) {
    const Result r = Triangulate({P(0, 0), P(1, 0), P(1, -1), P(0, -1)}, {0, 1, 1, 2, 2, 3, 3, 0});
    // Cutting the ear 0, 1, 2 needs the closing edge 0-2. What is left, 0, 2, 3, is already a
    // triangle bounded by that diagonal and two input edges, so no second edge is added.
    EXPECT_EQ(r.newEdges, (std::vector<int>{0, 2}));
    ASSERT_EQ(r.triangles.size(), 6u);
    EXPECT_EQ((std::vector<int>(r.triangles.begin(), r.triangles.begin() + 3)), (std::vector<int>{0, 1, 2}));
    // First triangle: edges 0-1, 1-2 and the diagonal (index 4, after the four input edges).
    EXPECT_EQ((std::vector<int>(r.triangleEdges.begin(), r.triangleEdges.begin() + 3)), (std::vector<int>{0, 1, 4}));
}

// Outer square of side 4 (counter-clockwise about up) and a hole of side 2 running the other way.
struct Holed {
    // Indices 0 to 3 are the outer corners and 4 to 7 the hole corners. The opposite winding of
    // the two edge lists is what marks the second loop as a hole.
    std::vector<Vector3> points{P(0, 0), P(4, 0), P(4, -4), P(0, -4), P(1, -1), P(1, -3), P(3, -3), P(3, -1)};
    std::vector<int> outer{0, 1, 1, 2, 2, 3, 3, 0};
    std::vector<int> hole{4, 5, 5, 6, 6, 7, 7, 4};
};

TEST_F(TriangulatorTest, SquareWithHoleIsBridgedOnceAndLeavesTheHoleOpen) {
    const Holed h;
    // The hole has to be recognised whichever loop comes first in the edge list, so both orders
    // must meet the same expectations.
    for (bool holeFirst : {false, true}) {
        SCOPED_TRACE(holeFirst ? "hole listed first" : "outer listed first");
        std::vector<int> edges = holeFirst ? h.hole : h.outer;
        const std::vector<int>& second = holeFirst ? h.outer : h.hole;
        edges.insert(edges.end(), second.begin(), second.end());
        const Result r = Triangulate(h.points, edges);

        // The area alone would also fit triangles that cover the hole and leave an equal gap
        // elsewhere, so the centroid check below goes with it.
        EXPECT_NEAR(Area(h.points, r), 16.0f - 4.0f, 1e-4f);
        for (std::size_t t = 0; t + 2 < r.triangles.size(); t += 3) {
            const Vector3 c = (h.points[static_cast<std::size_t>(r.triangles[t])] +
                               h.points[static_cast<std::size_t>(r.triangles[t + 1])] +
                               h.points[static_cast<std::size_t>(r.triangles[t + 2])]) /
                              3.0f;
            EXPECT_FALSE(c.x > 1.0f && c.x < 3.0f && c.z < -1.0f && c.z > -3.0f) << "centroid in the hole " << c.ToString();
        }
        // 8 triangles and 16 edges in all (Euler, one hole): the bridge stays once, its copy is gone.
        EXPECT_EQ(r.triangles.size(), 24u);
        // Sixteen ints are 8 new edges; with the 8 input edges that makes 16. For 8 points and 8
        // triangles, 8 - 16 + 8 = 0, as a flat ring requires.
        ASSERT_EQ(r.newEdges.size(), 16u);
        // Each edge is stored with its smaller index first, so 2-5 and 5-2 compare equal. Sorting
        // then puts equal edges side by side, where adjacent_find would see them.
        std::vector<std::pair<int, int>> all;
        std::vector<int> combinedList = edges;
        combinedList.insert(combinedList.end(), r.newEdges.begin(), r.newEdges.end());
        for (std::size_t e = 0; e + 1 < combinedList.size(); e += 2)
            all.emplace_back(std::min(combinedList[e], combinedList[e + 1]), std::max(combinedList[e], combinedList[e + 1]));
        std::sort(all.begin(), all.end());
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
        // Both lists hold two ints per edge: (16 + 16) / 2 = 16, so valid edge indices are 0 to
        // 15. An index left over from the removed bridge copy could fall beyond that.
        const int combined = static_cast<int>(edges.size() + r.newEdges.size()) / 2;
        for (int e : r.triangleEdges) EXPECT_LT(e, combined);
    }
}

TEST_F(TriangulatorTest, TwoSeparateLoopsAreTriangulatedEach) {
    // The second triangle lies outside the first, so it is no hole and needs no bridge. Its
    // triangle keeps indices 3 to 5 of the shared point list.
    const Result r = Triangulate({P(0, 0), P(1, 0), P(0, -1), P(5, 0), P(6, 0), P(5, -1)}, {0, 1, 1, 2, 2, 0, 3, 4, 4, 5, 5, 3});
    EXPECT_EQ(r.triangles, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(TriangulatorTest, GapsLogOneErrorEachAndOpenChainsGiveNothing) {
    // breaks counts the places where an edge does not start at the point where the one before it
    // ended, and so the errors expected.
    struct Gap {
        std::vector<int> edges;
        int breaks;
    };
    // 0-1 then 2-3 (one break) closing with 3-0; 0-1, 2-3, then 4-5 (two breaks) closing with 5-0.
    for (const Gap& g : {Gap{{0, 1, 2, 3, 3, 0}, 1}, Gap{{0, 1, 2, 3, 4, 5, 5, 0}, 2}}) {
        SCOPED_TRACE(g.breaks);
        engine::LogCapture log;
        const Result r =
            Triangulate({P(0, 0), P(1, 0), P(1, -1), P(0, -1), P(0.5f, -1.5f), P(-0.5f, -1)}, g.edges);
        EXPECT_EQ(log.count(engine::LogType::Error), g.breaks);
        // The total over all log types equals the error count, so nothing else, such as a warning,
        // was logged.
        EXPECT_EQ(log.count(), g.breaks);
        EXPECT_TRUE(log.contains(engine::LogType::Error, kDisconnectedEdgeError));
        EXPECT_FALSE(r.triangles.empty());  // still grouped into one loop
    }
    {
        engine::LogCapture log;
        // Each edge here starts where the last one ended, so there is no break to report, but
        // point 3 never leads back to 0. An unclosed chain gives no output and no error.
        const Result r = Triangulate({P(0, 0), P(1, 0), P(1, -1), P(0, -1)}, {0, 1, 1, 2, 2, 3});
        EXPECT_EQ(log.count(engine::LogType::Error), 0);
        EXPECT_TRUE(r.triangles.empty());
        EXPECT_TRUE(r.newEdges.empty());
    }
    {
        // Indices past the points are refused whole, never read.
        engine::LogCapture log;
        const Result r = Triangulate({P(0, 0), P(1, 0)}, {0, 1, 1, 7, 7, 0});
        // Index 7 appears in two edges, yet the input is refused with a single error.
        EXPECT_EQ(log.count(engine::LogType::Error), 1);
        EXPECT_TRUE(r.triangles.empty());
    }
}

TEST_F(TriangulatorTest, FlaggedCornerOnAnEarEdgeBlocksThatEar) {
    // Corner 4 at (1, -1) is reflex and lies on the segment from p0 (0, 0) to p2 (2, -2) of the
    // first candidate ear (0, 1, 2): that ear must not be cut.
    const std::vector<Vector3> points{P(0, 0), P(2, 0), P(2, -2), P(0, -2), P(1, -1)};
    // Confirms the setup first: the test below proves something only if corner 4 counts as inside
    // the ear although it is on its border.
    EXPECT_TRUE(TriangleTests::PointInTriangle(points[4], points[0], points[1], points[2], Vector3::up));
    const Result r = Triangulate(points, {0, 1, 1, 2, 2, 3, 3, 4, 4, 0});
    ASSERT_GE(r.triangles.size(), 3u);
    EXPECT_NE((std::vector<int>(r.triangles.begin(), r.triangles.begin() + 3)), (std::vector<int>{0, 1, 2}));
    // The notch 0, 4, 3 has base 2 and height 1, so it takes an area of 1 from the square's 4.
    EXPECT_NEAR(Area(points, r), 4.0f - 1.0f, 1e-4f);
}

TEST_F(TriangulatorTest, PointInTriangleCountsBordersAndRejectsDegenerateTriangles) {
    const Vector3 a = P(0, 0), b = P(2, 0), c = P(0, -2);
    EXPECT_TRUE(TriangleTests::PointInTriangle(P(0.5f, -0.5f), a, b, c, Vector3::up));
    EXPECT_TRUE(TriangleTests::PointInTriangle(P(1, 0), a, b, c, Vector3::up));
    EXPECT_TRUE(TriangleTests::PointInTriangle(a, a, b, c, Vector3::up));
    EXPECT_FALSE(TriangleTests::PointInTriangle(P(2, -2), a, b, c, Vector3::up));
    // The three corners lie on one line. The point is on that line between them, yet a triangle
    // without area contains nothing.
    EXPECT_FALSE(TriangleTests::PointInTriangle(P(1, 0), a, b, P(4, 0), Vector3::up));
    EXPECT_TRUE(TriangleTests::PointInTriangle(P(0.5f, -0.5f), a, b, c));
}

TEST_F(TriangulatorTest, StoredFlagsMatchTheLoopsAfterFilling) {
    LoopTriangulator triangulator({P(0, 0), P(1, 0), P(1, -1), P(0, -1)}, {0, 1, 1, 2, 2, 3, 3, 0}, Vector3::up);
    std::vector<int> e, t, te;
    triangulator.Fill(e, t, te);
    // Created after Fill, so the count covers the flag check and not the triangulation.
    engine::LogCapture log;
    EXPECT_EQ(triangulator.CheckReflexFlags(), 0);
    EXPECT_EQ(log.count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace meshtools
