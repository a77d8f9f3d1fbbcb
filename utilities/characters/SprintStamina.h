#pragma once
// A stamina budget on the player's Run activity: running drains it, not running refills it,
// an empty budget asks the run to stop and turns the exhaustion effect on for recoveryRate
// seconds with a sound, and a run starts only with minimumToRun of stamina (AllowStart_Run).
//
// The exhaustion fires once per depletion: while a refused stop keeps the run going at zero
// stamina, it does not fire again until some stamina has come back.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {
class fp_PlayerEventHandler;
}

namespace utilities {

class SprintStamina : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SprintStamina, engine::MonoBehaviour>& c);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    bool CanStartRun();
    // The behaviour on exhaustionEffect that shows the exhaustion (its first behaviour).
    engine::Behaviour* EffectComponent() const;

    engine::Ref<engine::GameObject> exhaustionEffect;
    engine::Ref<engine::GameObject> soundSource;
    engine::Ref<engine::AudioClip> exhaustedSound;
    float capacity = 10.0f;
    float recoveryRate = 1.0f;
    float minimumToRun = 2.0f;
    engine::Ref<fp::fp_PlayerEventHandler> hub;
    float stamina = 0.0f;

private:
    engine::IEnumerator Recover();
    bool exhausted_ = false;
};

}  // namespace utilities
