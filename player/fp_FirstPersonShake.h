#pragma once
// The first-person player's shake force: while the player's CameraShake activity runs, a
// smooth random sideways offset with occasional upward bumps, fading over the last second,
// published as the player's CameraShakeForce value for the camera. A shake is started by the
// activity with (strength, bump strength, seconds) or by the CameraExplosionShake message with
// one magnitude. It may sit anywhere in the scene: it finds the first-person hub itself, and
// without one it does nothing.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_FirstPersonEventHandler;

class fp_FirstPersonShake : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonShake, engine::MonoBehaviour>& c);

    fp_FirstPersonShake() = default;
    fp_FirstPersonShake(const fp_FirstPersonShake&) = default;

    // The first first-person hub of the scene, cached while it lives.
    fp_FirstPersonEventHandler* Player();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Started_CameraShake();
    void Receive_CameraExplosionShake(float magnitude);
    engine::Vector3 get_Value_CameraShakeForce() { return ShakeForce; }
    void set_Value_CameraShakeForce(engine::Vector3 value) { ShakeForce = value; }

    engine::Vector3 ShakeForce;
    float EndTime = 0.0f;
    engine::Vector2 Strength;

private:
    fp_Uncopied<engine::Ref<fp_FirstPersonEventHandler>> player_;
};

}  // namespace fp
