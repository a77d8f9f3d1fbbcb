#pragma once
// A spent casing the shooter ejects: it spins and clinks on hard bounces, settles standing on
// its end or lying flat, and shrinks away at the end of its life. Shells come from the pooled
// instantiate, so everything is reset on enable and removal goes through the pooled destroy.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"

namespace fp {

class fp_EjectedShell : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_EjectedShell, engine::MonoBehaviour>& c);

    using RestCallback = engine::Delegate<void()>;

    static constexpr float kRemoveAfterShrink = 0.5f;
    static constexpr float kHardBounceSpeed = 2.0f;

    fp_EjectedShell() = default;
    fp_EjectedShell(const fp_EjectedShell& other);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void DecideRestPose();
    void SettleUpright();
    void SettleFlat();

    float LifeTime = 10.0f;
    float RemoveTime = 0.0f;
    float Persistence = 1.0f;
    RestCallback RestAction;
    float RestCheckTime = 0.0f;
    std::vector<engine::Ref<engine::AudioClip>> BounceSounds;

private:
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::AudioSource> audio_;
};

}  // namespace fp
