/*
 * Declares components that the engine drives through Start, Update, OnGUI and OnTriggerEnter.
 * Public fields are settings, mostly registered in Describe, while private members hold what Start
 * looks up or what must last from one frame to the next. Objects of the scene are held through
 * Ref, and the accessors expose only part of the running state.
 */
#pragma once
// Small scene scripts: a screen-centre crosshair that destroys tagged objects it is clicked at,
// a camera-facing pivot, a character that picks a random variant each time it enters a tagged
// Animator state while bobbing in place, two player triggers (an Animator cross-fade and an
// event), random idle breaks on a legacy Animation, and an on-screen browser that steps a group
// of Animators through a list of states.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UnityEvent.h"
#include "utilities/UtilityNames.h"

namespace engine {
class Animation;
class AnimationClip;
class Animator;
class Camera;
class Collider;
class GameObject;
class Texture;
class Transform;
}  // namespace engine

namespace utilities {

// Drawing and shooting are independent: without a texture there is no crosshair, but clicks still
// shoot.
class CenterCrosshair : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<CenterCrosshair, engine::MonoBehaviour>& c);
    // Ray length in world units; objects farther away are not hit.
    static constexpr float kReach = 100.0f;
    void OnGUI() override;
    void Update() override;
    void ShootFromCentre();

    engine::Ref<engine::Texture> crosshairTexture;
    std::string destroyTag{names::kRemovableTag};
};

// Start inserts a new object between this one and its parent, so code that relies on the direct
// parent sees the pivot. The object's own rotation stays free for other use, because only the
// pivot is turned.
class CameraFacingPivot : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<CameraFacingPivot, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    // Null until Start has created the pivot.
    engine::Transform* pivot() const noexcept { return pivotTransform_.get(); }

    // Replaced by the main camera in Start while useMainCamera is true.
    engine::Ref<engine::Camera> targetCamera;
    // Checked each frame, so facing can be paused and resumed; while it is false the pivot keeps
    // its last rotation.
    bool faceCamera = true;
    bool useMainCamera = true;

private:
    engine::Ref<engine::GameObject> pivot_;
    engine::Ref<engine::Transform> self_;
    engine::Ref<engine::Transform> camera_;
    engine::Ref<engine::Transform> pivotTransform_;
};

// The variant goes to the Animator as an integer parameter, so its controller must have that
// parameter and a state with the matching tag.
class AnimatorVariantBobber : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AnimatorVariantBobber, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    engine::Vector3 BobOffset() const;

    // Highest variant number, not the number of variants, since 0 can be drawn too.
    int variantCount = 2;
    // Degrees of phase per second for each axis; 360 makes one full bob a second.
    engine::Vector3 bobSpeed;
    engine::Vector3 bobAmplitude;

private:
    engine::Ref<engine::Animator> animator_;
    // True once the Animator has been seen outside the tagged state since the last choice.
    bool armed_ = false;
    engine::Vector3 phase_;
    // Offset already contained in the position; it must change together with the position or the
    // object drifts.
    engine::Vector3 lastOffset_;
};

class PlayerTriggerCrossFade : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PlayerTriggerCrossFade, engine::MonoBehaviour>& c);
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Ref<engine::GameObject> target;
    std::string stateName;
    // Animator layer on which stateName is looked up.
    int layer = 0;
    float transitionDuration = 0.1f;
    // Makes the trigger work once; when false, each entry of the player starts the fade again.
    bool destroyAfter = true;
};

class PlayerTriggerEvent : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PlayerTriggerEvent, engine::MonoBehaviour>& c);
    void OnTriggerEnter(engine::Collider* other) override;
    // Gives a mutable reference so that other code can add listeners.
    engine::UnityEvent<>& triggered() noexcept { return triggered_; }

private:
    engine::UnityEvent<> triggered_;
};

// Needs an Animation on this object or a child, with clips whose names begin with the idle clip's
// name. The component removes itself if there is no Animation or no break clip.
class IdleBreakPlayer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<IdleBreakPlayer, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    int lastBreak() const noexcept { return lastIndex_; }
    // Game time after which the next break may start, not a remaining duration.
    float nextBreakTime() const noexcept { return nextBreak_; }

private:
    engine::Ref<engine::Animation> animation_;
    engine::Ref<engine::AnimationClip> idle_;
    // Filled in Start in the order of the animation's states; lastIndex_ is a position in this
    // list.
    std::vector<engine::Ref<engine::AnimationClip>> breaks_;
    float nextBreak_ = 0.0f;
    int lastIndex_ = 0;
};

// The group is looked up once, so animators added to it after Start are not driven.
class AnimatorStateBrowser : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AnimatorStateBrowser, engine::MonoBehaviour>& c);
    void Start() override;
    void OnGUI() override;
    int index() const noexcept { return index_; }

private:
    void PlayCurrent();
    std::vector<engine::Ref<engine::Animator>> animators_;
    // Must stay a valid position in kBrowserStates, which is indexed without a check.
    int index_ = 0;
};

}  // namespace utilities
