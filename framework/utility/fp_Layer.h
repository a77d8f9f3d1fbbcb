#pragma once
// Moving objects to a layer and testing layer masks. Layers are 0..31.

#include <string_view>

namespace engine {
class GameObject;
}

namespace fp {

class fp_Layer {
public:
    static constexpr std::string_view kInvalidLayerError = "fp_Layer: layer numbers must be between 0 and 31.";

    // A layer outside 0..31 logs kInvalidLayerError and changes nothing; with `recursive` every
    // descendant moves too. A null object throws engine::NullReferenceException.
    static void SetLayer(engine::GameObject* obj, int layer, bool recursive = false);
    // True when bit (layer mod 32) of the mask is clear.
    static bool IsExcluded(int layer, int mask);
    // The collision rules the layers rely on, set once per run on the class's first use: the
    // local player (30) and ejected shells (29) never collide, nor shells with each other, nor
    // layers 22 and 23 (the player's own body).
    static void EnsureCollisionRules();
};

}  // namespace fp
