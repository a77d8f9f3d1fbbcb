#include "engine/render/MeshFilter.h"

#include "engine/core/World.h"
#include "engine/render/Mesh.h"

namespace engine {

// A copied object shares the mesh; its first `mesh` read makes its own copy.
MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), sharedMesh_(other.sharedMesh_) {}

Mesh* MeshFilter::mesh() {
    Mesh* shared = sharedMesh_.get();
    if (shared && shared == own_.get()) return shared;
    Mesh* copy = nullptr;
    if (shared) {
        copy = Object::Instantiate(shared);
        copy->setName(shared->name() + " Instance");
    } else {
        copy = Mesh::Create();
    }
    sharedMesh_ = Ref<Mesh>(copy);
    own_ = Ref<Mesh>(copy);
    return copy;
}

void MeshFilter::setMesh(Mesh* value) {
    sharedMesh_ = Ref<Mesh>(value);
    own_ = Ref<Mesh>(value);
}

void MeshFilter::setSharedMesh(Mesh* value) { sharedMesh_ = Ref<Mesh>(value); }

}  // namespace engine
