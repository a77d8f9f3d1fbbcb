#pragma once
// The effect shaders: the hit overlays (additive and alpha) and the beam, defined for the process
// with the properties the effect scripts set, and registered with the drawing backend onto its
// additive and alpha-blended standard models. Call Ensure before finding them; it does the work
// once per process.

namespace effects {

class EffectShaders {
public:
    static void Ensure();
};

}  // namespace effects
