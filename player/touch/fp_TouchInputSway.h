#pragma once
// Makes chosen elements of the touch UI lag behind the player's input: each frame they are
// pushed against the look and move input and pulled back to their rest place; they grow with
// forward movement (more while running) and shrink back; every footstep of the camera's bob
// pushes them once more. Rest values are taken at wake and again at every refresh of the touch
// UI. Nothing moves while the framework is paused.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/events/fp_GlobalEvent.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_FirstPersonCamera;
class fp_TouchUIManager;

class fp_TouchInputSway : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchInputSway, engine::MonoBehaviour>& c);

    bool BobSway = true;
    float ReturnSpeed = 10.0f;
    float SwayFactor = 0.5f;
    // Empty entries are kept in place and left alone.
    std::vector<engine::Ref<engine::Transform>> SwayTransforms;
    std::vector<engine::Vector3> RestPositions;
    std::vector<engine::Vector3> RestScales;
    engine::Ref<fp_FirstPersonCamera> FirstPersonCamera;
    engine::Ref<fp_TouchUIManager> Manager;

    void Awake() override;
    virtual void Init();
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnBobStep();
    void Update() override;

private:
    // The camera of the manager's player, looked for again until found (the manager may wake later).
    fp_FirstPersonCamera* Camera();
    struct Callbacks {
        engine::Delegate<void()> bobStep;
        fp_GlobalCallback<> init;
    };
    fp_Uncopied<Callbacks> callbacks_;
    bool bobHooked_ = false;
};

}  // namespace fp
