#pragma once
// A collider made of a mesh's triangles, or of their convex hull when `convex`. A concave mesh
// collider cannot move with a dynamic Rigidbody (it is left out with an error, as the engine does).
// The mesh is read when it is assigned or the collider is enabled; assign it again after changing it.

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    Mesh* sharedMesh() const noexcept { return sharedMesh_.get(); }
    void setSharedMesh(Mesh* mesh);
    bool convex() const noexcept { return convex_; }
    void setConvex(bool value);

private:
    Ref<Mesh> sharedMesh_;
    bool convex_ = false;
};

}  // namespace engine
