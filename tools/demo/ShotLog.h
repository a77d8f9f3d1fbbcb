#pragma once
// On the pistol's bullet, before its impact: writes each shot into the demo log with the rounds
// left in the clip, when the bullet starts and before it hits anything.

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace demo {

class DemoLog;

class ShotLog : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ShotLog, engine::MonoBehaviour>& c);
    DemoLog* log = nullptr;
    // Shared by every bullet of the prefab.
    std::shared_ptr<int> shots = std::make_shared<int>(0);

    // The shooter's message to each bullet it spawns.
    void SetSource(engine::Transform* source) { source_ = source; }
    void Start() override;

private:
    engine::Ref<engine::Transform> source_;
};

}  // namespace demo
