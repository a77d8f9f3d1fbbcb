#pragma once
// The fuse of a thrown object: it is launched when enabled and, LifeTime seconds later, dies by
// its own hand and its thrower's (DieBySources), so that its damage handler's death objects (the
// explosion) are credited to the thrower. The fuse runs from each activation, so a pooled
// grenade thrown again blows again, and a disabled one never blows late.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/time/fp_Timer.h"
#include "player/fp_Uncopied.h"

namespace engine {
class Rigidbody;
}

namespace fp {

class fp_Grenade : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_Grenade, engine::MonoBehaviour>& c);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetSource(engine::Transform* source) { source_ = source; }
    void Detonate();

    float LifeTime = 3.0f;
    float LaunchForce = 10.0f;
    float RandomTorque = 0.0f;

private:
    engine::Ref<engine::Rigidbody> rigidbody_;
    engine::Ref<engine::Transform> source_;
    fp_Uncopied<fp_Timer::Handle> fuse_;
};

}  // namespace fp
