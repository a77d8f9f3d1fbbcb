#pragma once
// Asks its object to shatter at the contact point when it is hit hard enough, once it has been
// updating for the arming delay.

#include "engine/core/MonoBehaviour.h"

namespace meshtools {

class ShatterOnImpact : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ShatterOnImpact, engine::MonoBehaviour>& c);

    ShatterOnImpact() = default;
    ShatterOnImpact(const ShatterOnImpact& other);

    float minRelativeSpeed = 1.0f;
    float armDelay = 0.5f;

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    float age() const noexcept { return age_; }

private:
    float age_ = 0.0f;
};

}  // namespace meshtools
