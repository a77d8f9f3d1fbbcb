#pragma once
// SpringPosition: moves its object toward a target position with the kit's spring, each frame,
// and stops (disables itself, runs onFinished with `current` pointing at it) once within a
// thousandth of the starting squared distance.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/widgetkit/EventDelegate.h"

namespace engine {

class SpringPosition : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<SpringPosition, MonoBehaviour>& c);
    SpringPosition() = default;
    SpringPosition(const SpringPosition&) = default;

    static SpringPosition* current();

    Vector3 target;
    float strength = 10.0f;
    bool worldSpace = false;
    bool ignoreTimeScale = false;
    std::vector<EventDelegate> onFinished;

    // Springs the object (local position) to `position`; the component is added when missing.
    // Null, with an error logged, for no object.
    static SpringPosition* Begin(GameObject* go, const Vector3& position, float strength);

    void Start() override;
    void Update() override;

private:
    float threshold_ = 0.0f;
};

}  // namespace engine
