#pragma once
// CameraShake: when its object is switched on, shakes the main camera for `duration` seconds:
// a push back and forth along the line from the camera to the effect and a noisy wobble of its
// orientation, following `shakeCurve` and fading with the camera's distance. Only the most
// recently enabled shake runs (a registry of the enabled shakes, reset with the stand-in); each
// frame's change is relative to where the camera is, so other scripts still move and turn it,
// and the camera is left where the shake ends.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace effects {

class CameraShake : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<CameraShake, engine::MonoBehaviour>& c);
    engine::AnimationCurve shakeCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    float duration = 2.0f;
    float frequency = 22.0f;
    float amplitude = 1.0f;
    float maxDistance = 100.0f;
    float rotationAmplitude = 2.0f;
    bool shakeOnEnable = true;

    bool pending = false;
    bool isActiveShake = false;

    void OnEnable() override;
    void Update() override;
    void StartShake();

private:
    engine::IEnumerator Shake();
};

}  // namespace effects
