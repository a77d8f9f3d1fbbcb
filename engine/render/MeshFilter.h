#pragma once
// MeshFilter: hands a mesh to the object's MeshRenderer. `mesh` answers a copy private to this
// filter, made on first read (so editing it leaves the shared mesh alone); `sharedMesh` is the
// mesh as assigned.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Mesh;

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other);

    // The filter's own copy ("<name> Instance"), made on first read; a new empty mesh when none is set.
    Mesh* mesh();
    // The mesh becomes the filter's own: reading `mesh` answers it without copying.
    void setMesh(Mesh* value);
    Mesh* sharedMesh() const noexcept { return sharedMesh_.get(); }
    void setSharedMesh(Mesh* value);

private:
    Ref<Mesh> sharedMesh_;
    Ref<Mesh> own_;
};

}  // namespace engine
