#pragma once
// A working copy of a mesh that planes split into pieces: one interface for both hull kinds.
// Everything is in the mesh's local space; side A of a plane is where the signed distance is at
// least 0, the side its normal points to.

#include <memory>

#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}

namespace meshtools {

class ColorMapper;
class CutUvMapper;

enum class HullKind { Soup = 0, Linked = 1 };

class MeshHull {
public:
    virtual ~MeshHull() = default;

    virtual bool IsEmpty() const = 0;
    // A new engine mesh of the hull, or null when it holds nothing to show.
    virtual engine::Mesh* GetMesh() const = 0;
    // The normal need not be of unit length (zero cuts with up). Either mapper may be null; the
    // results are handed back even when rejected, so callers test IsEmpty.
    virtual void Split(engine::Vector3 pointOnPlane, engine::Vector3 planeNormal, bool fillCut, CutUvMapper* uvMapper,
                       ColorMapper* colorMapper, std::unique_ptr<MeshHull>& a, std::unique_ptr<MeshHull>& b) = 0;
};

}  // namespace meshtools
