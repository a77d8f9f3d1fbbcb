#pragma once
// Names the surface of a ground object for footstep and impact sounds: the index of its entry
// in the surface sounds' list. The player's SurfaceType value holds the one under the player.

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_SurfaceType : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_SurfaceType, engine::MonoBehaviour>& c) {
        c.field("SurfaceID", &fp_SurfaceType::SurfaceID);
    }

    int SurfaceID = 0;
};

}  // namespace fp
