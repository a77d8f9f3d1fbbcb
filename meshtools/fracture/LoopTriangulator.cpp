/*
 * Fills closed planar loops with triangles by clipping ears. Fill runs its steps in a fixed order
 * over shared member lists: chain the edges into loops, flag the reflex corners, clip ears while
 * bridging in holes, fan what is left, and take out the doubled bridge edges. An edge is named by
 * the offset of its first entry in the flat edge list, so offsets step by 2. Loops and reflexFlags
 * run in parallel: flag k belongs to the corner where the loop's edge k ends.
 */
#include "meshtools/fracture/LoopTriangulator.h"

#include <string>

#include "engine/log/Debug.h"
#include "meshtools/MeshToolsTexts.h"
#include "meshtools/fracture/TriangleTests.h"

namespace meshtools {

using engine::Vector3;

namespace {
// The second remainder handles negative k: Wrap(-1, 5) is 4, where plain % gives -1.
int Wrap(int k, int n) { return ((k % n) + n) % n; }
std::size_t At(int k) { return static_cast<std::size_t>(k); }
}  // namespace

// inputEdgeCount counts list entries, two per edge. It reads the moved-in member, which works
// because edges is declared before it.
LoopTriangulator::LoopTriangulator(std::vector<Vector3> points_, std::vector<int> edges_, Vector3 normal_)
    : points(std::move(points_)), edges(std::move(edges_)), normal(normal_),
      inputEdgeCount(static_cast<int>(edges.size())) {}

// With the normal along z, (1,0,0) then (0,1,0) gives -1: convex. A straight corner gives 0 and
// also counts as convex, so it can be clipped.
bool LoopTriangulator::IsReflex(Vector3 e1, Vector3 e2) const {
    return Vector3::Dot(e2, Vector3::Cross(e1, normal)) > 0.0f;
}

// Edge lists from outside could index past the points; refuse them whole rather than read out of range.
bool LoopTriangulator::CheckInput() const {
    if (edges.size() % 2 != 0) {
        engine::Debug::LogError("Loop triangulator: the edge list has an odd number of entries (" +
                                std::to_string(edges.size()) + "); nothing was triangulated.");
        return false;
    }
    for (std::size_t e = 0; e < edges.size(); ++e)
        if (edges[e] < 0 || edges[e] >= static_cast<int>(points.size())) {
            engine::Debug::LogError("Loop triangulator: edge " + std::to_string(e / 2) + " names point " +
                                    std::to_string(edges[e]) + " of " + std::to_string(points.size()) +
                                    "; nothing was triangulated.");
            return false;
        }
    return true;
}

void LoopTriangulator::Fill(std::vector<int>& newEdges, std::vector<int>& outTriangles,
                            std::vector<int>& outTriangleEdges) {
    newEdges.clear();
    outTriangles.clear();
    outTriangleEdges.clear();
    if (!CheckInput()) return;
    BuildLoops();
    ComputeReflexFlags();
    ClipLoops();
    FanLeftovers();
    RemoveBridgeDuplicates();
    // Whatever follows the input edges is new. A square with a square hole has 16 entries; one
    // bridge and 7 diagonals add 16 more, for 8 triangles. Edge numbers in outTriangleEdges count
    // the input edges first, then newEdges.
    newEdges.assign(edges.begin() + inputEdgeCount, edges.end());
    outTriangles = triangles;
    outTriangleEdges.reserve(triangleEdges.size());
    for (int e : triangleEdges) outTriangleEdges.push_back(e / 2);
}

void LoopTriangulator::BuildLoops() {
    Loop current;
    for (int e = 0; e < inputEdgeCount; e += 2) {
        // The edges of a loop must come in order. A gap is logged but the edge is still taken; a
        // last run that never closes is dropped.
        if (!current.empty() && Start(e) != End(current.back()))
            engine::Debug::LogError(std::string(kDisconnectedEdgeError) + std::to_string(e / 2));
        current.push_back(e);
        if (End(e) == Start(current.front())) {
            loops.push_back(std::move(current));
            current.clear();
        }
    }
}

void LoopTriangulator::ComputeReflexFlags() {
    reflexFlags.clear();
    for (const Loop& loop : loops) {
        const int n = static_cast<int>(loop.size());
        Flags flags(At(n));
        for (int i = 0; i < n; ++i) {
            const Vector3 s0 = Point(StartAt(loop, i));
            const Vector3 s1 = Point(StartAt(loop, Wrap(i + 1, n)));
            const Vector3 s2 = Point(StartAt(loop, Wrap(i + 2, n)));
            flags[At(i)] = IsReflex(s1 - s0, s2 - s1);
        }
        reflexFlags.push_back(std::move(flags));
    }
}

// i walks the loop and c counts failed tries in a row. A full pass without success leaves the loop
// for FanLeftovers.
void LoopTriangulator::ClipLoops() {
    int L = 0;
    while (L < static_cast<int>(loops.size())) {
        int i = 0;
        int c = 0;
        while (loops[At(L)].size() > 2) {
            const Loop& loop = loops[At(L)];
            const int n = static_cast<int>(loop.size());
            const int a = Wrap(i + 1, n), b = Wrap(i + 2, n);
            const int p0 = StartAt(loop, i), p1 = StartAt(loop, a), p2 = StartAt(loop, b);
            if (reflexFlags[At(L)][At(i)] || HasReflexPointInside(L, p0, p1, p2)) {
                ++c;
                ++i;
            } else {
                c = 0;
                const int merged = TryBridge(L, i, p0, p1, p2);
                // The merged loop was erased in front of this one, which moved down: with a hole
                // at 0 and the outer loop at 1, the outer loop is now at 0.
                if (merged >= 0 && merged < L) --L;
                if (merged < 0) ClipEar(L, Wrap(i - 1, n), i, a, b);
            }
            const int length = static_cast<int>(loops[At(L)].size());
            // Must come before the wrap below, which clears c; otherwise a loop without ears would
            // be walked forever.
            if (c >= length) break;
            if (i >= length) {
                i = 0;
                c = 0;
            }
        }
        if (loops[At(L)].size() > 2) {
            ++L;
        } else {
            loops.erase(loops.begin() + L);
            reflexFlags.erase(reflexFlags.begin() + L);
        }
    }
}

void LoopTriangulator::FanLeftovers() {
    for (int L = 0; L < static_cast<int>(loops.size()); ++L)
        while (loops[At(L)].size() > 2) {
            const int n = static_cast<int>(loops[At(L)].size());
            // Cuts without testing. The start point of position 1 stays, so the loop becomes a fan
            // around it and ends after n - 2 triangles.
            ClipEar(L, 0, 1, 2, Wrap(3, n));
        }
}

bool LoopTriangulator::HasReflexPointInside(int L, int p0, int p1, int p2) const {
    const Loop& loop = loops[At(L)];
    const Flags& flags = reflexFlags[At(L)];
    for (std::size_t k = 0; k < loop.size(); ++k) {
        if (!flags[k]) continue;
        const int x = End(loop[k]);
        // A bridge puts its end points into the loop twice, so the triangle's own corners can turn
        // up again.
        if (x == p0 || x == p1 || x == p2) continue;
        if (TriangleTests::PointInTriangle(Point(x), Point(p0), Point(p1), Point(p2), normal)) return true;
    }
    return false;
}

int LoopTriangulator::TryBridge(int L, int i, int p0, int p1, int p2) {
    const Vector3 origin = Point(p0);
    const Vector3 side = Vector3::Cross(normal, Point(p1) - origin);
    int bestLoop = -1, bestPosition = -1;
    float bestScore = 0.0f;
    for (int other = 0; other < static_cast<int>(loops.size()); ++other) {
        if (other == L) continue;
        const Loop& loop = loops[At(other)];
        for (int j = 0; j < static_cast<int>(loop.size()); ++j) {
            if (!reflexFlags[At(other)][At(j)]) continue;
            const Vector3 x = Point(End(loop[At(j)]));
            if (!TriangleTests::PointInTriangle(x, origin, Point(p1), Point(p2), normal)) continue;
            // side points into the loop, so the score is the distance from edge p0-p1 times that
            // edge's length. The nearest corner wins; a tie keeps the first.
            const float score = Vector3::Dot(x - origin, side);
            if (bestLoop < 0 || score < bestScore) {
                bestLoop = other;
                bestPosition = j;
                bestScore = score;
            }
        }
    }
    if (bestLoop < 0) return -1;
    const int length = static_cast<int>(loops[At(bestLoop)].size());
    // Flag j belongs to the end of edge j, which is the start of edge j + 1. The erase comes
    // after, as it can shift L.
    MergeLoop(L, i, bestLoop, Wrap(bestPosition + 1, length));
    loops.erase(loops.begin() + bestLoop);
    reflexFlags.erase(reflexFlags.begin() + bestLoop);
    return bestLoop;
}

// Goes from P over the bridge to X, round the other loop back to X, and over the bridge to P,
// where old edge i continues. The bridge is stored once per direction, and the second copy is
// noted for removal.
void LoopTriangulator::MergeLoop(int L, int i, int other, int q) {
    const Loop otherLoop = loops[At(other)];
    const Flags otherFlags = reflexFlags[At(other)];
    const int P = StartAt(loops[At(L)], i);
    const int X = StartAt(otherLoop, q);
    const int e1 = static_cast<int>(edges.size());
    edges.insert(edges.end(), {X, P});
    const int e2 = e1 + 2;
    edges.insert(edges.end(), {P, X});
    bridgeCopies.push_back(e2);

    const int m = static_cast<int>(otherLoop.size());
    Loop sequence;
    Flags sequenceFlags;
    sequence.reserve(At(m + 2));
    sequence.push_back(e2);
    sequenceFlags.push_back(false);
    for (int k = 0; k < m; ++k) {
        const int at = Wrap(q + k, m);
        sequence.push_back(otherLoop[At(at)]);
        sequenceFlags.push_back(otherFlags[At(at)]);
    }
    sequence.push_back(e1);
    sequenceFlags.push_back(false);

    Loop& loop = loops[At(L)];
    Flags& flags = reflexFlags[At(L)];
    loop.insert(loop.begin() + i, sequence.begin(), sequence.end());
    flags.insert(flags.begin() + i, sequenceFlags.begin(), sequenceFlags.end());
    const int n = static_cast<int>(loop.size());
    // Just the corners at the bridge ends changed. With i = 2 and m = 4 the new edges sit at 2 to
    // 7, and flags 1, 2, 6 and 7 are redone.
    for (int k : {i - 1, i, i + m, i + m + 1}) UpdateReflexFlag(L, Wrap(k, n));
}

void LoopTriangulator::UpdateReflexFlag(int L, int k) {
    const Loop& loop = loops[At(L)];
    const int n = static_cast<int>(loop.size());
    reflexFlags[At(L)][At(k)] = IsReflex(EdgeVector(loop[At(k)]), EdgeVector(loop[At(Wrap(k + 1, n))]));
}

void LoopTriangulator::ClipEar(int L, int previous, int i, int a, int b) {
    Loop& loop = loops[At(L)];
    Flags& flags = reflexFlags[At(L)];
    const int p0 = StartAt(loop, i), p1 = StartAt(loop, a), p2 = StartAt(loop, b);
    const int previousStart = StartAt(loop, previous);
    const int bEnd = End(loop[At(b)]);
    int h;
    if (loop.size() > 3) {
        h = static_cast<int>(edges.size());
        edges.insert(edges.end(), {p0, p2});
    } else {
        // The last three edges already close the triangle, so no diagonal is added.
        h = loop[At(b)];
    }
    triangles.insert(triangles.end(), {p0, p1, p2});
    triangleEdges.insert(triangleEdges.end(), {loop[At(i)], loop[At(a)], h});
    // The diagonal replaces edge a and edge i goes, which removes corner p1. The flags are set at
    // the old positions before the matching erase.
    loop[At(a)] = h;
    loop.erase(loop.begin() + i);
    flags[At(previous)] = IsReflex(Point(p0) - Point(previousStart), Point(p2) - Point(p0));
    flags[At(a)] = IsReflex(Point(p2) - Point(p0), Point(bEnd) - Point(p2));
    flags.erase(flags.begin() + i);
}

void LoopTriangulator::RemoveBridgeDuplicates() {
    for (std::size_t k = 0; k < bridgeCopies.size(); ++k) {
        const int r = bridgeCopies[k];
        edges.erase(edges.begin() + r, edges.begin() + r + 2);
        // This also turns the copy into its twin stored just before it. With the pair at 16 and
        // 18, 18 becomes 16 and 20 becomes 18, so the triangles on both sides of the bridge share
        // one edge.
        for (int& e : triangleEdges)
            if (e >= r) e -= 2;
        for (std::size_t later = k + 1; later < bridgeCopies.size(); ++later)
            if (bridgeCopies[later] >= r) bridgeCopies[later] -= 2;
    }
}

int LoopTriangulator::CheckReflexFlags() const {
    int mismatches = 0;
    for (std::size_t L = 0; L < loops.size(); ++L) {
        const Loop& loop = loops[L];
        const int n = static_cast<int>(loop.size());
        for (int k = 0; k < n; ++k) {
            const bool expected = IsReflex(EdgeVector(loop[At(k)]), EdgeVector(loop[At(Wrap(k + 1, n))]));
            if (expected != reflexFlags[L][At(k)]) {
                ++mismatches;
                engine::Debug::LogError(std::string(kReflexFlagMismatchError) + "loop " + std::to_string(L) +
                                        ", corner " + std::to_string(k));
            }
        }
    }
    return mismatches;
}

}  // namespace meshtools
