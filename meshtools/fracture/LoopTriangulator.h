#pragma once
// Ear clipping of planar loops given as points and directed edges. Outer loops run
// counter-clockwise about the normal, holes the other way; a hole is joined to its enclosing
// loop by a bridge found while clipping. Works on indices and 3D points, never projecting to 2D.
// Each instance is meant for one Fill.

#include <vector>

#include "engine/math/Vector3.h"
#include "meshtools/fracture/CutTriangulator.h"

namespace meshtools {

class LoopTriangulator : public CutTriangulator {
public:
    LoopTriangulator(std::vector<engine::Vector3> points, std::vector<int> edges, engine::Vector3 normal);

    void Fill(std::vector<int>& newEdges, std::vector<int>& triangles, std::vector<int>& triangleEdges) override;

    // Diagnostic: recomputes every stored corner flag and logs an error for each that differs.
    // Answers the number of mismatches.
    int CheckReflexFlags() const;

    // True when the path turns clockwise about the normal from e1 to e2.
    bool IsReflex(engine::Vector3 e1, engine::Vector3 e2) const;

private:
    using Loop = std::vector<int>;
    using Flags = std::vector<bool>;

    bool CheckInput() const;
    void BuildLoops();
    void ComputeReflexFlags();
    void ClipLoops();
    void FanLeftovers();
    bool HasReflexPointInside(int loop, int p0, int p1, int p2) const;
    // The former index of the loop merged into `loop`, or -1.
    int TryBridge(int loop, int i, int p0, int p1, int p2);
    void MergeLoop(int loop, int i, int other, int q);
    void UpdateReflexFlag(int loop, int k);
    void ClipEar(int loop, int previous, int i, int a, int b);
    void RemoveBridgeDuplicates();

    int Start(int edge) const { return edges[static_cast<std::size_t>(edge)]; }
    int End(int edge) const { return edges[static_cast<std::size_t>(edge) + 1]; }
    const engine::Vector3& Point(int index) const { return points[static_cast<std::size_t>(index)]; }
    engine::Vector3 EdgeVector(int edge) const { return Point(End(edge)) - Point(Start(edge)); }
    // The start point of the loop's edge at position k.
    int StartAt(const Loop& loop, int k) const { return Start(loop[static_cast<std::size_t>(k)]); }

    std::vector<engine::Vector3> points;
    std::vector<int> edges;
    std::vector<int> triangles;
    std::vector<int> triangleEdges;
    std::vector<Loop> loops;
    std::vector<Flags> reflexFlags;
    std::vector<int> bridgeCopies;
    engine::Vector3 normal;
    int inputEdgeCount = 0;
};

}  // namespace meshtools
