#pragma once
// Beside the range target's damage handler: writes each hit with the health it leaves and the
// death into the demo log, and marks the target down in the dialogue variables, so that the
// Warden knows.

#include <memory>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"

namespace demo {

class DemoLog;

// Outlives the target, which is destroyed when it dies.
struct TargetTally {
    int hits = 0;
    bool dead = false;
};

class TargetLog : public engine::MonoBehaviour {
public:
    static constexpr std::string_view DownVariable = "TargetDown";

    static void Describe(engine::reflection::ClassBuilder<TargetLog, engine::MonoBehaviour>& c);
    DemoLog* log = nullptr;

    // The bullet's message and the handler's death message, after the handler has heard them.
    void Damage(float damage);
    void Die();

    const std::shared_ptr<TargetTally>& tally() const { return tally_; }

private:
    std::shared_ptr<TargetTally> tally_ = std::make_shared<TargetTally>();
};

}  // namespace demo
