/*
 * Settings are public fields with defaults, while values gathered in Start or carried from frame
 * to frame are private. Engine objects are held through Ref, so forward declarations are enough
 * here and the implementation includes the full types. Several components look up their own
 * targets in Start, and their results are valid only after it has run.
 */
#pragma once
// Small drivers of character and prop animation: a two-state intro on an Animator, a speed
// parameter fed from the object's movement, speeds for the clips of a legacy Animation, an
// Animator speed shaped by a curve, an Animator frozen by its effect's collision, and a
// keyboard-and-mouse tester that sets Animator parameters and walks a CharacterController.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "utilities/UtilityNames.h"

namespace engine {
class Animator;
class AnimationClip;
class CharacterController;
class Object;
class Transform;
}  // namespace engine

namespace effects {
class EffectController;
struct CollisionInfo;
}  // namespace effects

namespace utilities {

class AnimatorStateIntro : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AnimatorStateIntro, engine::MonoBehaviour>& c);
    void Start() override;
    std::string firstState{names::kIntroFirstState};
    std::string secondState{names::kIntroSecondState};
    float delay = 1.0f;
    engine::Ref<engine::Animator> animator;

private:
    engine::IEnumerator Intro();
};

class AnimatorSpeedFromMotion : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AnimatorSpeedFromMotion, engine::MonoBehaviour>& c);
    // The speed parameter's id, hashed once.
    static int SpeedId();
    void Start() override;
    void Update() override;
    void PlayState(std::string stateName);

    engine::Ref<engine::Animator> animator;
    // Used by PlayState alone; it has no part in the speed measurement.
    float crossFadeTime = 0.5f;
    float dampTime = 0.2f;
    float speedScale = 1.0f;

private:
    engine::Vector3 lastPosition_;
};

// Ties a clip to the playback speed that its state receives.
struct ClipSpeed {
    engine::Ref<engine::AnimationClip> clip;
    float speed = 1.0f;
};

class ClipSpeedTable : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ClipSpeedTable, engine::MonoBehaviour>& c);
    void Start() override;
    std::vector<ClipSpeed> clipSpeeds;
};

class AnimatorSpeedCurve : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AnimatorSpeedCurve, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    // Null until Start has found an Animator among the ancestors.
    engine::Animator* animator() const noexcept { return animator_.get(); }

    // A multiplier for the Animator's original speed; a curve without keys leaves that speed
    // alone.
    engine::AnimationCurve speedCurve;
    // Seconds in which the curve is read from 0 to 1. It is a divisor, so it must not be zero.
    float curveDuration = 1.0f;

private:
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::Transform> root_;
    float baseSpeed_ = 1.0f;
    float elapsed_ = 0.0f;
};

class EffectAnimatorFreeze : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectAnimatorFreeze, engine::MonoBehaviour>& c);
    void Start() override;
    void OnEnable() override;
    // Neither argument matters: a reported collision sets the speed to 0, which lasts until the
    // component is next enabled.
    void OnEffectCollision(engine::Object* sender, const effects::CollisionInfo& info);
    engine::Ref<engine::Animator> animator;

private:
    engine::Ref<effects::EffectController> controller_;
    bool started_ = false;
    float storedSpeed_ = 1.0f;
};

class AnimationKeyTester : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AnimationKeyTester, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CharacterController> controller;
    // True selects action 2 and the run factor, false action 1 and the walk factor. The mode keys
    // change it during play.
    bool mode = false;
    float moveSpeed = 6.0f;
    // Supplies the run factor up to Start. After that Update writes the factor in use here, so a
    // later edit lasts only until the move key is held.
    float speedFactor = 3.0f;
    float turnSpeed = 60.0f;
    float gravity = 20.0f;

    engine::Vector3 moveDirection() const noexcept { return moveDirection_; }

private:
    // A velocity in units per second, fall speed included, before the frame time is applied.
    engine::Vector3 moveDirection_;
    float walkFactor_ = 1.0f;
    float runFactor_ = 3.0f;
};

}  // namespace utilities
