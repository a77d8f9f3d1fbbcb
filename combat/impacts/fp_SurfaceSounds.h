#pragma once
// The surface sounds of the ground under the player. Here: which texture layer of a terrain
// weighs most under a position, the index the footsteps and the controller's ground texture use.

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Terrain.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_SurfaceSounds : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_SurfaceSounds, engine::MonoBehaviour>&) {}

    // The splat layer with the largest weight in the alphamap cell under x and z (the first wins a
    // tie; 0 when all weigh 0, and without a terrain or its data). A position off the terrain is
    // read at the nearest edge cell.
    static int GetTerrainTextureIndex(engine::Vector3 position, const engine::Terrain* terrain);
};

}  // namespace fp
