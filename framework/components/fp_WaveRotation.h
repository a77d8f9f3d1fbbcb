#pragma once
// Sways its object about its start orientation: on each euler axis a cosine wave of game time
// with its own amplitude and rate, plus a fixed yaw offset. The rotational counterpart of
// fp_WaveMotion. Start-up in Awake, restart in OnEnable, the wave in Update.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_WaveRotation : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_WaveRotation, engine::MonoBehaviour>& c);

    // Degrees per euler axis.
    engine::Vector3 Amplitude = engine::Vector3(0.0f, 0.1f, 0.0f);
    // Radians per second of game time.
    engine::Vector3 Rate = engine::Vector3(0.0f, 4.0f, 0.0f);
    // Added about the world up axis, in degrees.
    float YawOffset = 0.0f;
    // A new YawOffset (0 to 1) at each restart.
    bool RandomizeYawOffset = false;
    // The wave turns about the object's own axes; takes precedence over Smooth.
    bool LocalSpace = false;
    // Approach the target orientation by the frame time instead of setting it.
    bool Smooth = false;
    engine::Ref<engine::Transform> CachedTransform;
    // World euler angles at start-up.
    engine::Vector3 StartAngles = engine::Vector3::zero;
    // The last wave offset per axis; an axis without rate or amplitude keeps its last value.
    engine::Vector3 CurrentOffset = engine::Vector3::zero;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace fp
