#pragma once
// Moves a kinematic body (a lift, a ferry, a turning disc) along waypoints: the active children
// of PathWaypoints in case-insensitive name order. Ping-pong, loop, or target mode (it moves only
// when told a waypoint, by GoTo, like a lift called by a switch); six position and four rotation
// modes; start, stop, waypoint and loop sounds. It sits on layer 28, where the player's controller
// rides it; the platform itself pushes a player it hits from the side, lifts one it swallows onto
// its top, and starts when a player steps onto it at rest. With fewer than two waypoints apart
// it neither moves nor turns (a spin needs no path); a destroyed waypoint marker stops it.
// Without its Rigidbody or AudioSource it logs an error at Start and disables itself.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/time/fp_Timer.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_PlayerEventHandler;

class fp_MovingPlatform : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_MovingPlatform, engine::MonoBehaviour>& c);

    enum PathTypes { PingPong = 0, Loop = 1, Target = 2 };
    enum Directions { Forward = 0, Backward = 1, Direct = 2 };

    int PathType = PingPong;
    engine::Ref<engine::GameObject> PathWaypoints;
    int PathDirection = Forward;
    int MoveAutoStartTarget = 1000;  // 0: off
    std::vector<engine::Ref<engine::Transform>> Waypoints;
    int NextWaypoint = 0;
    engine::Vector3 CurrentTargetPosition = engine::Vector3::zero;
    engine::Vector3 CurrentTargetAngle = engine::Vector3::zero;
    float SegmentLength = 0.0f;
    engine::Vector3 PreviousTargetAngle = engine::Vector3::zero;
    int PreviousWaypoint = 0;
    float MoveSpeed = 0.1f;
    float MoveReturnDelay = 0.0f;
    float MoveCooldown = 0.0f;
    int MoveInterpolationMode = 0;
    bool Moving = false;
    float NextAllowedMoveTime = 0.0f;
    float MoveProgress = 0.0f;
    fp_Uncopied<fp_Timer::Handle> ReturnTimer;
    engine::AnimationCurve EaseCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve LinearCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float RotationEaseSpeed = 0.1f;
    engine::Vector3 RotationSpinSpeed = engine::Vector3::zero;  // degrees per step
    int RotationInterpolationMode = 0;
    engine::Ref<engine::AudioClip> SoundStart;
    engine::Ref<engine::AudioClip> SoundStop;
    engine::Ref<engine::AudioClip> SoundMove;
    engine::Ref<engine::AudioClip> SoundWaypoint;
    bool SnapPlayerToTop = true;
    float PushForce = 2.0f;
    float Speed = 0.0f;
    float AngularSpeed = 0.0f;

    int TargetedWaypoint() const noexcept { return targetedWaypoint_; }

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

    // Target mode only, on the master, once the cooldown has passed.
    void GoTo(int index);
    int GetValidWaypoint(int index) const;
    float GetDistanceLeft() const;
    // Forgets the players found for colliders; also on each scene load and the engine's reset.
    static void ClearPlayerCache();

protected:
    virtual void UpdatePath();
    virtual void UpdateMovement();
    virtual void UpdateRotation();
    virtual void UpdateVelocity();
    void GoToNextWaypoint();
    void StartMoving();
    void PassWaypoint();
    void StopAtTarget();
    void ArriveAtDestination();
    void GoToStart() { GoTo(0); }
    bool GetPlayerOfCollider(engine::Collider* collider);
    void TryPushPlayer();
    void TryAutoStart();
    void TryLiftPlayer();

private:
    void PlayOnce(engine::AudioClip* clip);
    float TopOfPlatform() const;
    // False, after one error, once a waypoint marker has been destroyed: the path is dropped.
    bool WaypointsIntact();

    int targetedWaypoint_ = 0;
    // At least two waypoints that are not all at one point.
    bool hasPath_ = false;
    engine::Vector3 previousPosition_ = engine::Vector3::zero;
    engine::Vector3 previousAngles_ = engine::Vector3::zero;
    engine::Ref<engine::Transform> transform_;
    engine::Ref<engine::AudioSource> audio_;
    engine::Ref<engine::Rigidbody> rigidbody_;
    engine::Ref<engine::Collider> collider_;
    engine::Ref<engine::Collider> playerCollider_;
    engine::Ref<fp_PlayerEventHandler> player_;
    fp_Uncopied<fp_Timer::Callback> goToStart_;
};

}  // namespace fp
