#pragma once
// The engine's primitive objects: a GameObject with a MeshFilter holding the shared primitive
// mesh, the matching collider and a MeshRenderer with the default material. Meshes: a unit cube;
// a sphere of radius 0.5; a capsule and a cylinder 2 high with radius 0.5 along y; a 10 x 10 plane
// facing up (11 x 11 vertices); a unit quad facing -z. Colliders: box, sphere, capsule (for the
// capsule and the cylinder) and mesh colliders (plane and quad).

#include "engine/core/GameObject.h"

namespace engine {

class Material;
class Mesh;

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

// The engine's GameObject.CreatePrimitive: a new active object named after the type.
GameObject* CreatePrimitive(PrimitiveType type);
// The shared mesh of a primitive (one per run).
Mesh* PrimitiveMesh(PrimitiveType type);
// The material primitives are made with ("Default-Material", on "Standard"; one per run).
Material* DefaultMaterial();

}  // namespace engine
