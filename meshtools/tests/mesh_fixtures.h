#pragma once
// Small meshes made in code for the mesh tools' tests.

#include <vector>

#include "engine/math/Bounds.h"
#include "meshtools/simplify/MeshSimplifier.h"

namespace meshtools::fixtures {

// A unit cube of 24 vertices (4 per face, 8 positions), face normals and uv, 12 triangles.
MeshChannels Cube24();
// A flat grid of cells x cells quads over [0, 1] x [0, 1] in the xz plane, normals up, uv = (x, z).
// With seam, the middle column of vertices is doubled: the right copy at x + seamOffset and with
// uv2 (1, 1) instead of (0, 0) when seamUv2Differs.
MeshChannels Grid(int cells, bool seam = false, float seamOffset = 0.0f, bool seamUv2Differs = false);
// A UV sphere of radius 1 with a uv seam, rings x segments quads.
MeshChannels Sphere(int rings, int segments);
// A strip of quads along x; the first half is submesh 0, the second submesh 1 (start in starts).
MeshChannels TwoSubmeshStrip(int quads, std::vector<int>& starts);

engine::Bounds BoundsOf(const std::vector<engine::Vector3>& vertices);

}  // namespace meshtools::fixtures
