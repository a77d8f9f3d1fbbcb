#pragma once
// Floats its object around its start position: on each axis a cosine wave of game time with
// its own amplitude and rate, plus a fixed vertical lift. Start-up in Awake, restart in
// OnEnable, the wave in Update; it follows game time, so it pauses with a time scale of 0.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_WaveMotion : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_WaveMotion, engine::MonoBehaviour>& c);

    // Units per axis.
    engine::Vector3 Amplitude = engine::Vector3(0.0f, 0.1f, 0.0f);
    // Radians per second of game time.
    engine::Vector3 Rate = engine::Vector3(0.0f, 4.0f, 0.0f);
    // Time offset of all three waves, in seconds.
    float Phase = 0.0f;
    // Lift along world up added to the start position.
    float YOffset = 0.0f;
    // A new Phase (0 to 1) at each restart.
    bool RandomizePhase = false;
    // The wave runs along the object's own axes.
    bool LocalSpace = false;
    engine::Ref<engine::Transform> CachedTransform;
    // World position at start-up.
    engine::Vector3 StartPosition = engine::Vector3::zero;
    // The last wave offset per axis; an axis without rate or amplitude keeps its last value.
    engine::Vector3 CurrentOffset = engine::Vector3::zero;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace fp
