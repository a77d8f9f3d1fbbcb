/*
 * Splits a first-person weapon into tuning, motion state and steps. Public fields hold the tuning,
 * private members keep what one update hands to the next, and virtual Update and Snap methods let
 * a subclass replace a single step. Outside pushes enter through AddGroupForce and
 * AddGroupSoftForce, whose float forms only pack their arguments and call the virtual vector
 * forms. The accessors hand out plain pointers, and ownership of the springs stays here.
 */
#pragma once
// The weapon held before the first-person player's eyes. The weapon object sits in a weapon
// group drawn only by the weapon camera (layer 31); six springs on two levels (group and pivot)
// carry all its motion: sway from look and movement, bob, footsteps, idle and ground shakes,
// retraction from walls, the look-down pose and impact kicks. It owns the weapon camera's field
// of view and clip planes, the wield and put-away poses with sound and animation, and random
// idle animations.
//
// Hub answers: FallImpact, HeadImpact, CameraVerticalJolt, CameraExplosionShake (impulse kicks),
// CameraToggleView (the model's view) and the AimDirection value.

#include <memory>
#include <vector>

#include "combat/weapons/fp_Weapon.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {
// Only forward declared, so code that uses the pointers from Controller or ModelAnimation has to
// include the engine headers itself, as the thrower does with Animation.h.
class Animation;
class CharacterController;
}  // namespace engine

namespace fp {

class fp_FirstPersonEventHandler;

class fp_FirstPersonWeapon : public fp_Weapon {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_FirstPersonWeapon, fp_Weapon>& c);

    fp_FirstPersonWeapon();
    // The springs sit in unique_ptr, which cannot be copied. This defaulted copy depends on
    // fp_Uncopied around them; a bare unique_ptr member would turn the constructor into a deleted
    // one.
    fp_FirstPersonWeapon(const fp_FirstPersonWeapon& other) = default;

    void Awake() override;
    void Start() override;
    void Init() override;
    void Update() override;
    void FixedUpdate() override;

    void Refresh() override;
    void Activate() override;
    void Deactivate() override;
    // The default argument is taken from the static type of the caller's pointer, not from the
    // override that runs, so an override should repeat true.
    void Wield(bool show = true) override;
    void UpdateSprings() override;
    void SnapSprings() override;
    void StopSprings() override;

    virtual void InstantiateWeaponModel();
    // A subclass that overrides one AddGroupForce hides the other overloads by name unless it adds
    // a using declaration. The same holds for AddGroupSoftForce.
    virtual void AddGroupForce(engine::Vector3 force);
    void AddGroupForce(float x, float y, float z) { AddGroupForce(engine::Vector3(x, y, z)); }
    virtual void AddGroupForce(engine::Vector3 positional, engine::Vector3 angular);
    // Position comes first, angles last: (0, 0.05, 0, 5, 0, 0) becomes positional (0, 0.05, 0) and
    // angular (5, 0, 0).
    void AddGroupForce(float px, float py, float pz, float ax, float ay, float az) {
        AddGroupForce(engine::Vector3(px, py, pz), engine::Vector3(ax, ay, az));
    }
    virtual void AddGroupSoftForce(engine::Vector3 force, int frames);
    void AddGroupSoftForce(float x, float y, float z, int frames) { AddGroupSoftForce(engine::Vector3(x, y, z), frames); }
    virtual void AddGroupSoftForce(engine::Vector3 positional, engine::Vector3 angular, int frames);
    void AddGroupSoftForce(float px, float py, float pz, float ax, float ay, float az, int frames) {
        AddGroupSoftForce(engine::Vector3(px, py, pz), engine::Vector3(ax, ay, az), frames);
    }

    // The motion steps.
    virtual void UpdateInput();
    virtual void UpdateZoom();
    virtual void StartZoom();
    virtual void SnapZoom();
    virtual void UpdateShakes();
    virtual void UpdateRetraction(bool relax = true);
    virtual void UpdateBob();
    virtual void UpdateGroundShake();
    virtual void UpdateStep();
    virtual void UpdateSway();
    virtual void UpdateLookDown();

    // Three decimals in single precision, ties to even: 0.0005 gives 0, 0.0015 gives 0.002.
    static float RoundBobSpeed(float speed);

    virtual void ResetSprings(float positionReset, float rotationReset, float positionPause = 0.0f,
                              float rotationPause = 0.0f);
    virtual void SnapPivot();
    virtual void SetPivotVisible(bool visible);
    virtual void SnapToExit();
    virtual void ScheduleAmbient();
    void PlayAmbient();

    // Hub answers.
    void Receive_FallImpact(float impact);
    void Receive_HeadImpact(float impact);
    void Receive_CameraVerticalJolt(float impact);
    void Receive_CameraExplosionShake(float impact);
    void Receive_CameraToggleView() { RefreshWeaponModel(); }
    engine::Vector3 get_Value_AimDirection();

    engine::GameObject* WeaponCamera() const { return weaponCamera_.get(); }
    engine::Transform* WeaponGroup() const { return weaponGroup_.get(); }
    engine::GameObject* PivotMarker() const { return pivotMarker_.get(); }
    engine::CharacterController* Controller() const { return controller_.get(); }
    fp_FirstPersonEventHandler* FirstPersonPlayer();
    // Callers test the result before use: the thrower's rewind and the stepped reloader both skip
    // the animation on null.
    engine::Animation* ModelAnimation();
    engine::Vector3 DefaultPositionOffset();
    engine::Vector3 DefaultRotationOffset();
    // This and the three accessors below return borrowed pointers, null while the spring has not
    // been made. They must not be deleted or kept beyond the weapon's life.
    fp_Spring* OffsetSpring() const { return offsetSpring_.value.get(); }
    fp_Spring* PivotSpring() const { return pivotSpring_.value.get(); }
    fp_Spring* AngleSpring() const { return angleSpring_.value.get(); }
    fp_Spring* PivotAngleSpring() const { return pivotAngleSpring_.value.get(); }
    float ZoomEndTime() const noexcept { return zoomEndTime_; }
    engine::Vector2 LookInput() const noexcept { return lookInput_; }
    float BobSpeed() const noexcept { return bobSpeed_; }
    engine::Vector3 FallSway() const noexcept { return fallSway_; }

    engine::Ref<engine::GameObject> WeaponPrefab;
    float ZoomTransitionTime = 0.5f;
    float WeaponCameraFieldOfView = 35.0f;
    // x is the near plane and y the far one, so x has to stay above zero and below y.
    engine::Vector2 WeaponCameraClipPlanes{0.01f, 10.0f};
    float ModelDepthScale = 1.0f;
    // The four springs declared in this class each have their own stiffness and damping, which
    // ApplySpringSettings takes as a pair for one spring.
    float OffsetSpringStiffness = 0.01f;
    float OffsetSpringDamping = 0.25f;
    float PivotSpringStiffness = 0.01f;
    float PivotSpringDamping = 0.25f;
    float AngleSpringStiffness = 0.01f;
    float AngleSpringDamping = 0.25f;
    float PivotAngleSpringStiffness = 0.01f;
    float PivotAngleSpringDamping = 0.25f;
    engine::Vector3 PositionPivot = engine::Vector3::zero;
    engine::Vector3 RotationPivot = engine::Vector3::zero;
    engine::Ref<engine::AudioClip> WieldSound;
    engine::Ref<engine::AudioClip> UnwieldSound;
    engine::Ref<engine::AnimationClip> WieldAnimation;
    engine::Ref<engine::AnimationClip> UnwieldAnimation;
    std::vector<engine::Ref<engine::AnimationClip>> AmbientAnimations;
    engine::Vector2 AmbientInterval{2.5f, 7.5f};
    // By default the put-away pose lies one unit lower and is tipped 40 degrees about x.
    engine::Vector3 ExitPositionOffset{0.0f, -1.0f, 0.0f};
    engine::Vector3 ExitRotationOffset{40.0f, 0.0f, 0.0f};

    // Motion settings.
    float LookSensitivity = 1.0f;
    float MaxLookInput = 15.0f;
    float VelocityScale = 1.0f;
    float MaxVelocity = 25.0f;
    engine::Vector3 LookSwayRotation{1.0f, 0.7f, 0.0f};
    engine::Vector3 VelocitySwayPosition{0.5f, 0.75f, 0.5f};
    engine::Vector3 StrafeSwayRotation{0.3f, 1.0f, 1.5f};
    engine::Vector3 FallSwayRotation{1.0f, -0.5f, -3.0f};
    float GroundedFallSwayFactor = 0.5f;
    float VerticalSpeedKick = 1.0f;
    // Rate and amplitude match component by component. By default y runs at 0.45, half of x's 0.9,
    // and the zero amplitudes in z and w add no motion.
    engine::Vector4 BobRate{0.9f, 0.45f, 0.0f, 0.0f};
    engine::Vector4 BobAmplitude{0.35f, 0.5f, 0.0f, 0.0f};
    float BobInputVelocityScale = 1.0f;
    float BobMaxInputVelocity = 100.0f;
    bool BobRequireGroundContact = true;
    // The default step pushes down and back along z by equal amounts, with no turn, as
    // StepRotationForce is zero.
    engine::Vector3 StepPositionForce{0.0f, -0.0012f, -0.0012f};
    engine::Vector3 StepRotationForce = engine::Vector3::zero;
    int StepSoftFrames = 4;
    float StepMinVelocity = 0.0f;
    float StepPositionBalance = 0.0f;
    float StepRotationBalance = 0.0f;
    float StepForceScale = 1.0f;
    float ShakeSpeed = 0.05f;
    engine::Vector3 ShakeAmplitude{0.25f, 0.0f, 2.0f};
    float RetractionDistance = 0.0f;
    engine::Vector2 RetractionOffset = engine::Vector2::zero;
    float RetractionRelaxSpeed = 0.25f;
    // The thrower clears this when an attack starts and, when it stops, writes back the value read
    // in its own Start. A change made later in play therefore lasts only until the next attack
    // stops.
    bool LookDownEnabled = false;
    float LookDownSidePitch = 60.0f;
    // Three poses of position and rotation follow: one for straight down and one for each side of
    // yaw. They are tuned as pairs, so a new position usually needs its rotation adjusted too.
    engine::Vector3 LookDownPosition{0.32f, -0.37f, 0.78f};
    engine::Vector3 LookDownRotation{-3.9f, 2.24f, 4.69f};
    engine::Vector3 LookDownPositionYawPositive{0.27f, -0.31f, 0.7f};
    engine::Vector3 LookDownRotationYawPositive{-7.0f, -10.5f, 15.6f};
    engine::Vector3 LookDownPositionYawNegative{0.6f, -0.41f, 0.86f};
    engine::Vector3 LookDownRotationYawNegative{-9.2f, -9.8f, 48.84f};
    float LookDownPositionSpringFactor = 1.0f;
    float LookDownRotationSpringFactor = 1.0f;
    engine::AnimationCurve LookDownCurve;
    float FallImpactPositionFactor = 0.06f;
    int FallImpactPositionFrames = 1;
    float FallImpactRotationFactor = 0.0f;
    int FallImpactRotationFrames = 1;

private:
    void ApplySpringSettings(fp_Spring* spring, float stiffness, float damping);
    engine::Vector3 PresetVector(const char* field, engine::Vector3 fallback);

    engine::Ref<engine::CharacterController> controller_;
    engine::Ref<engine::GameObject> weaponCamera_;
    engine::Ref<engine::Transform> weaponGroup_;
    engine::Ref<engine::GameObject> pivotMarker_;
    engine::Ref<fp_FirstPersonEventHandler> fpPlayer_;
    // Four of the six springs; the other two are not members declared here. Each is null until it
    // is created, so code that may run before that has to test the pointer.
    fp_Uncopied<std::unique_ptr<fp_Spring>> offsetSpring_, pivotSpring_, angleSpring_, pivotAngleSpring_;
    fp_Uncopied<fp_Timer::Handle> ambientTimer_;
    float zoomEndTime_ = 0.0f;
    // -1 is no valid index into AmbientAnimations, so before the first idle animation no clip
    // counts as the last one played.
    int lastAmbient_ = -1;

    engine::Vector2 lookInput_;
    engine::Vector3 velocity_;
    engine::Vector3 fallSway_;
    engine::Vector3 shake_;
    float bobSpeed_ = 0.0f;
    float lastBobSpeed_ = 0.0f;
    engine::Vector4 bobAmplitudeNow_;
    engine::Vector4 bobValue_;
    // The last value and direction of the bob are kept together because a single value cannot tell
    // rising from falling, and so cannot show where the bob turns.
    float lastBobValue_ = 0.0f;
    bool bobWasRising_ = false;
    engine::Vector3 stepPositionForce_;
    engine::Vector3 stepRotationForce_;
    // Both blends start at zero, which stands for no share of the look-down pose and none of its
    // side poses.
    float lookDownBlend_ = 0.0f;
    float lookDownSideBlend_ = 0.0f;
    engine::Vector3 smoothOffsetRest_;
    engine::Vector3 smoothAngleRest_;
};

}  // namespace fp
