#pragma once
// Turns the closed loops of a planar cut into triangles.

#include <vector>

namespace meshtools {

class CutTriangulator {
public:
    virtual ~CutTriangulator() = default;
    // newEdges: pairs of point indices added (diagonals, bridges); triangles: three point indices
    // each; triangleEdges: per triangle three indices into the input edges followed by newEdges.
    virtual void Fill(std::vector<int>& newEdges, std::vector<int>& triangles, std::vector<int>& triangleEdges) = 0;
};

}  // namespace meshtools
