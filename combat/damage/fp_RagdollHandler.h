#pragma once
// Makes a character's body fall as a ragdoll when the player dies: animation off, bone physics
// on, the bones thrown along the player's last velocity, and in first-person view the camera
// kept on the head bone for a while. When Dead stops, animation comes back and every bone
// returns to the pose recorded at Start.
//
// Hub answers: the start and stop of Dead.

#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/time/fp_Timer.h"
#include "player/fp_Uncopied.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

namespace fp {

class fp_Controller;
class fp_FirstPersonCamera;
class fp_PlayerEventHandler;

class fp_RagdollHandler : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_RagdollHandler, engine::MonoBehaviour>& c);

    // The Animator bool the switch to ragdoll waits for.
    static constexpr const char* kRagdollParameter = "Ragdoll";
    static constexpr float kRetryInterval = 0.1f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual void SaveStartPose();
    virtual void RestoreStartPose();
    virtual void UpdateDeathCamera();
    virtual void SetRagdoll(bool on);
    void StartRagdoll() { SetRagdoll(true); }

    void Started_Dead();
    void Stopped_Dead();

    // The living ones, in hierarchy order.
    std::vector<engine::Collider*> Colliders();
    std::vector<engine::Rigidbody*> Rigidbodies();

    float HeadRotationTime = 2.5f;
    float VelocityForceFactor = 30.0f;
    engine::Ref<engine::GameObject> HeadBone;
    float DeathTime = 0.0f;

private:
    fp_PlayerEventHandler* Player();
    fp_FirstPersonCamera* Camera();
    fp_Controller* Controller();
    engine::Animator* Animator();

    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    fp_Uncopied<fp_Timer::Handle> ragdollTimer_;
    engine::Vector3 headAngles_;
    engine::Vector3 cameraAngles_;
    void BuildLists();
    std::vector<engine::Ref<engine::Collider>> colliders_;
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies_;
    std::vector<engine::Ref<engine::Transform>> bones_;
    bool listsBuilt_ = false;
    // By the bone's instance id.
    std::unordered_map<int, Pose> startPoses_;
    engine::Ref<fp_PlayerEventHandler> player_;
    bool playerLooked_ = false;
    engine::Ref<fp_FirstPersonCamera> camera_;
    engine::Ref<fp_Controller> controller_;
    engine::Ref<engine::Animator> animator_;
    bool animatorLooked_ = false;
};

}  // namespace fp
