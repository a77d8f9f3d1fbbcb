/*
 * Holds a first-person weapon in view by adding forces to springs spread over two nested
 * transforms: a group object made in Start and the weapon object below it. Awake finds the
 * character controller and the weapon camera, and Start builds the model, the group and the
 * springs, so nothing can move before Start has run. Update only samples look input; the fixed
 * step turns that input, the controller's velocity and the shakes into forces, then steps the
 * springs, then blends the look-down pose over the result. The offset and pivot fields act through
 * the springs' rest states, so a change to them shows only after Refresh or one of the snap
 * methods.
 */
#include "combat/firstperson/fp_FirstPersonWeapon.h"

#include <algorithm>
#include <cmath>

#include "combat/firstperson/fp_FirstPersonNames.h"
#include "combat/weapons/fp_WeaponNames.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"
#include "framework/components/fp_ComponentPreset.h"
#include "framework/components/fp_State.h"
#include "framework/components/fp_StateManager.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/motion/fp_Controller.h"
#include "framework/motion/fp_SmoothRandom.h"
#include "framework/utility/fp_3DUtility.h"
#include "framework/utility/fp_Layer.h"
#include "framework/utility/fp_MathUtility.h"

namespace fp {

namespace fn = firstperson_names;
using engine::Vector3;
using Mode = fp_Spring::UpdateMode;

// Binds members to string names, so renaming a member means keeping both the string and the
// pointer in step. LookDownCurve is not bound here; its keys come from the constructor.
void fp_FirstPersonWeapon::Describe(engine::reflection::ClassBuilder<fp_FirstPersonWeapon, fp_Weapon>& c) {
    using C = fp_FirstPersonWeapon;
    c.field("WeaponPrefab", &C::WeaponPrefab);
    c.field("ZoomTransitionTime", &C::ZoomTransitionTime);
    c.field("WeaponCameraFieldOfView", &C::WeaponCameraFieldOfView);
    c.field("WeaponCameraClipPlanes", &C::WeaponCameraClipPlanes);
    c.field("ModelDepthScale", &C::ModelDepthScale);
    c.field("OffsetSpringStiffness", &C::OffsetSpringStiffness);
    c.field("OffsetSpringDamping", &C::OffsetSpringDamping);
    c.field("PivotSpringStiffness", &C::PivotSpringStiffness);
    c.field("PivotSpringDamping", &C::PivotSpringDamping);
    c.field("AngleSpringStiffness", &C::AngleSpringStiffness);
    c.field("AngleSpringDamping", &C::AngleSpringDamping);
    c.field("PivotAngleSpringStiffness", &C::PivotAngleSpringStiffness);
    c.field("PivotAngleSpringDamping", &C::PivotAngleSpringDamping);
    c.field("PositionPivot", &C::PositionPivot);
    c.field("RotationPivot", &C::RotationPivot);
    c.field("WieldSound", &C::WieldSound);
    c.field("UnwieldSound", &C::UnwieldSound);
    c.field("WieldAnimation", &C::WieldAnimation);
    c.field("UnwieldAnimation", &C::UnwieldAnimation);
    c.field("AmbientAnimations", &C::AmbientAnimations);
    c.field("AmbientInterval", &C::AmbientInterval);
    c.field("ExitPositionOffset", &C::ExitPositionOffset);
    c.field("ExitRotationOffset", &C::ExitRotationOffset);
    c.field("LookSensitivity", &C::LookSensitivity);
    c.field("MaxLookInput", &C::MaxLookInput);
    c.field("VelocityScale", &C::VelocityScale);
    c.field("MaxVelocity", &C::MaxVelocity);
    c.field("LookSwayRotation", &C::LookSwayRotation);
    c.field("VelocitySwayPosition", &C::VelocitySwayPosition);
    c.field("StrafeSwayRotation", &C::StrafeSwayRotation);
    c.field("FallSwayRotation", &C::FallSwayRotation);
    c.field("GroundedFallSwayFactor", &C::GroundedFallSwayFactor);
    c.field("VerticalSpeedKick", &C::VerticalSpeedKick);
    c.field("BobRate", &C::BobRate);
    c.field("BobAmplitude", &C::BobAmplitude);
    c.field("BobInputVelocityScale", &C::BobInputVelocityScale);
    c.field("BobMaxInputVelocity", &C::BobMaxInputVelocity);
    c.field("BobRequireGroundContact", &C::BobRequireGroundContact);
    c.field("StepPositionForce", &C::StepPositionForce);
    c.field("StepRotationForce", &C::StepRotationForce);
    c.field("StepSoftFrames", &C::StepSoftFrames);
    c.field("StepMinVelocity", &C::StepMinVelocity);
    c.field("StepPositionBalance", &C::StepPositionBalance);
    c.field("StepRotationBalance", &C::StepRotationBalance);
    c.field("StepForceScale", &C::StepForceScale);
    c.field("ShakeSpeed", &C::ShakeSpeed);
    c.field("ShakeAmplitude", &C::ShakeAmplitude);
    c.field("RetractionDistance", &C::RetractionDistance);
    c.field("RetractionOffset", &C::RetractionOffset);
    c.field("RetractionRelaxSpeed", &C::RetractionRelaxSpeed);
    c.field("LookDownEnabled", &C::LookDownEnabled);
    c.field("LookDownSidePitch", &C::LookDownSidePitch);
    c.field("LookDownPosition", &C::LookDownPosition);
    c.field("LookDownRotation", &C::LookDownRotation);
    c.field("LookDownPositionYawPositive", &C::LookDownPositionYawPositive);
    c.field("LookDownRotationYawPositive", &C::LookDownRotationYawPositive);
    c.field("LookDownPositionYawNegative", &C::LookDownPositionYawNegative);
    c.field("LookDownRotationYawNegative", &C::LookDownRotationYawNegative);
    c.field("LookDownPositionSpringFactor", &C::LookDownPositionSpringFactor);
    c.field("LookDownRotationSpringFactor", &C::LookDownRotationSpringFactor);
    c.field("FallImpactPositionFactor", &C::FallImpactPositionFactor);
    c.field("FallImpactPositionFrames", &C::FallImpactPositionFrames);
    c.field("FallImpactRotationFactor", &C::FallImpactRotationFactor);
    c.field("FallImpactRotationFrames", &C::FallImpactRotationFrames);
    c.method("Receive_FallImpact", &C::Receive_FallImpact);
    c.method("Receive_HeadImpact", &C::Receive_HeadImpact);
    c.method("Receive_CameraVerticalJolt", &C::Receive_CameraVerticalJolt);
    c.method("Receive_CameraExplosionShake", &C::Receive_CameraExplosionShake);
    c.method("Receive_CameraToggleView", &C::Receive_CameraToggleView);
    c.method("get_Value_AimDirection", &C::get_Value_AimDirection);
    c.method("PlayAmbient", &C::PlayAmbient);
}

// The curve holds the look-down position back until late in the blend: at 0.8 it gives just 0.2,
// then climbs steeply to 1 at 1. UpdateLookDown passes the position weight through it but uses the
// plain blend for rotation.
fp_FirstPersonWeapon::fp_FirstPersonWeapon()
    : LookDownCurve{engine::Keyframe(0.0f, 0.0f), engine::Keyframe(0.8f, 0.2f, 0.9f, 1.5f), engine::Keyframe(1.0f, 1.0f)} {}

// Caches the handler on first success. If the handler is absent or of another type the cast gives
// null, the cache stays empty and the next call tries again, so callers must check the result.
fp_FirstPersonEventHandler* fp_FirstPersonWeapon::FirstPersonPlayer() {
    if (!fpPlayer_) fpPlayer_ = dynamic_cast<fp_FirstPersonEventHandler*>(EventHandler());
    return fpPlayer_.get();
}

// Looked up on each call and not cached, so a model replaced by InstantiateWeaponModel is found at
// once. Null when there is no model or it carries no Animation.
engine::Animation* fp_FirstPersonWeapon::ModelAnimation() {
    engine::GameObject* model = WeaponModel.get();
    return model ? model->GetComponent<engine::Animation>() : nullptr;
}

void fp_FirstPersonWeapon::Awake() {
    fp_Weapon::Awake();
    // The object may already be inactive once the base Awake returns; the rest of the setup is
    // then skipped.
    if (!gameObject()->activeSelf()) return;
    engine::Transform* t = Transform();
    // A parent is required twice: the weapon camera is searched for among its children just below,
    // and Start inserts the weapon group under it.
    if (!t->parent()) {
        engine::Debug::LogError("fp_Weapon: the weapon '" + gameObject()->name() +
                                "' stands at the scene root; a weapon must sit below the player. It is deactivated.");
        gameObject()->SetActive(false);
        return;
    }
    controller_ = t->root()->GetComponent<engine::CharacterController>();
    if (!controller_) {
        engine::Debug::LogError("fp_Weapon: the weapon '" + gameObject()->name() +
                                "' finds no character controller at the root of its player. It is deactivated.");
        gameObject()->SetActive(false);
        return;
    }
    t->setEulerAngles(Vector3::zero);
    // The camera is a sibling of the weapon, and the first child with a Camera wins. Without one
    // weaponCamera_ stays empty, which each later use checks for.
    for (engine::Transform* child : t->parent()->children())
        if (child->GetComponent<engine::Camera>()) {
            weaponCamera_ = child->gameObject();
            break;
        }
    if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->setEnabled(false);
}

void fp_FirstPersonWeapon::InstantiateWeaponModel() {
    if (WeaponPrefab) {
        engine::GameObject* old = WeaponModel.get();
        // When no prefab was set earlier, the model is the weapon object itself. Destroying that
        // would take this component with it, so only a separate model is destroyed.
        if (old && old != gameObject()) engine::Object::Destroy(old);
        engine::GameObject* model = engine::Object::Instantiate(WeaponPrefab.get());
        model->transform()->SetParent(Transform());
        model->transform()->setLocalPosition(Vector3::zero);
        // Scales depth alone: a ModelDepthScale of 0.5 halves the model along its forward axis and
        // leaves its width and height as they are.
        model->transform()->setLocalScale(Vector3(1.0f, 1.0f, ModelDepthScale));
        model->transform()->setLocalEulerAngles(Vector3::zero);
        if (weaponCamera_ && weaponCamera_->activeInHierarchy()) fp_Layer::SetLayer(model, weapon_names::kWeaponLayer, true);
        WeaponModel = model;
    } else {
        // Without a prefab the weapon object serves as its own model. UpdateRetraction tests for
        // this case before it eases the model forward.
        WeaponModel = gameObject();
    }
    // Must follow the assignment of WeaponModel in both branches, because the renderers belong to
    // the model just chosen.
    CacheRenderers();
}

// The model is made first so that WeaponModel is set when the base Start runs. The hierarchy then
// becomes parent, group, weapon, and the springs come last because each is bound to one of these
// transforms.
void fp_FirstPersonWeapon::Start() {
    InstantiateWeaponModel();
    fp_Weapon::Start();
    engine::Transform* t = Transform();
    engine::Transform* parent = t->parent();
    engine::GameObject* group = engine::GameObject::Create(gameObject()->name() + std::string(fn::kWeaponGroupSuffix));
    group->transform()->SetParent(parent, false);
    group->transform()->setLocalPosition(PositionOffset);
    group->setLayer(weapon_names::kWeaponLayer);
    weaponGroup_ = group->transform();
    // Reparenting keeps the world position, so the local position is zeroed right after; from here
    // the group alone carries PositionOffset.
    t->SetParent(group->transform());
    t->setLocalPosition(Vector3::zero);
    group->transform()->setLocalEulerAngles(RotationOffset);
    if (weaponCamera_ && weaponCamera_->activeInHierarchy()) fp_Layer::SetLayer(gameObject(), weapon_names::kWeaponLayer, true);

    engine::GameObject* marker = engine::CreatePrimitive(engine::PrimitiveType::Sphere);
    marker->setName(std::string(fn::kPivotMarkerName));
    marker->transform()->SetParent(group->transform());
    marker->transform()->setLocalScale(Vector3(0.1f, 0.1f, 0.1f));
    marker->transform()->setLocalPosition(Vector3::zero);
    marker->setLayer(weapon_names::kWeaponLayer);
    // A primitive comes with a collider of its own, which would otherwise take part in physics
    // inside the player.
    if (engine::Collider* c = marker->GetComponent<engine::Collider>()) c->setEnabled(false);
    if (engine::Renderer* r = marker->GetComponent<engine::Renderer>())
        if (engine::Shader* shader = engine::Shader::Find(fn::kPivotShader)) {
            engine::Material* m = engine::Material::Create(shader);
            m->setColor(engine::Color(0.0f, 0.0f, 1.0f, 0.5f));
            r->setSharedMaterial(m);
            // Made anew at every start: it goes with the marker.
            fp_3DUtility::HoldMaterial(marker, m);
        }
    marker->SetActive(false);
    pivotMarker_ = marker;

    engine::Transform* g = group->transform();
    // The group carries the offset and angle springs, the weapon transform the pivot and pivot
    // angle springs. The two additive springs sit on top: position on the weapon transform,
    // rotation on the group.
    offsetSpring_.value = std::make_unique<fp_Spring>(g, Mode::LocalPosition, true);
    offsetSpring_.value->RestState = PositionOffset;
    pivotSpring_.value = std::make_unique<fp_Spring>(t, Mode::LocalPosition, true);
    pivotSpring_.value->RestState = PositionPivot;
    auto position = std::make_unique<fp_Spring>(t, Mode::LocalPositionAdditive, true);
    position->MinVelocity = 0.00001f;
    angleSpring_.value = std::make_unique<fp_Spring>(g, Mode::LocalEuler, true);
    angleSpring_.value->RestState = RotationOffset;
    pivotAngleSpring_.value = std::make_unique<fp_Spring>(t, Mode::LocalEuler, true);
    pivotAngleSpring_.value->RestState = RotationPivot;
    auto rotation = std::make_unique<fp_Spring>(g, Mode::LocalEulerAdditive, true);
    rotation->MinVelocity = 0.00001f;
    // Ownership of the two additive springs moves to the base class; the local pointers are empty
    // afterwards, so their settings must be made before this line.
    SetSprings(std::move(position), std::move(rotation));
    // Snapping comes first so the weapon starts at rest in its pose; Refresh then loads stiffness
    // and damping and starts the zoom.
    SnapSprings();
    Refresh();
}

// Starts the ambient cycle; after that PlayAmbient keeps it going by scheduling its own successor.
void fp_FirstPersonWeapon::Init() {
    fp_Weapon::Init();
    ScheduleAmbient();
}

// Look input is sampled per frame and kept in lookInput_, which UpdateSway reads in the fixed
// step. While time stands still nothing is sampled.
void fp_FirstPersonWeapon::Update() {
    fp_Component::Update();
    if (engine::Time::timeScale() != 0.0f) UpdateInput();
}

// The order matters. UpdateStep reads the bob value that UpdateBob has just written, forces must
// be added before UpdateSprings consumes them, and UpdateLookDown must come last because it blends
// away from the pose the springs have just written.
void fp_FirstPersonWeapon::FixedUpdate() {
    if (engine::Time::timeScale() == 0.0f) return;
    UpdateZoom();
    UpdateSway();
    UpdateBob();
    UpdateGroundShake();
    UpdateStep();
    UpdateShakes();
    UpdateRetraction(true);
    UpdateSprings();
    UpdateLookDown();
}

// The two springs made in additive mode run last, after the springs that drive the same
// transforms, so their recoil motion lands on top of the base pose.
void fp_FirstPersonWeapon::UpdateSprings() {
    for (fp_Spring* s : {OffsetSpring(), PivotSpring(), PivotAngleSpring(), AngleSpring(), PositionSpring(), RotationSpring()})
        if (s) s->FixedUpdate();
}

void fp_FirstPersonWeapon::ApplySpringSettings(fp_Spring* spring, float stiffness, float damping) {
    if (!spring) return;
    spring->Stiffness = Vector3(stiffness, stiffness, stiffness);
    // The field counts upward with stronger damping while the spring takes the complement: a
    // setting of 0.25 is stored as 0.75, and 0 as 1.
    const float d = 1.0f - damping;
    spring->Damping = Vector3(d, d, d);
}

void fp_FirstPersonWeapon::Refresh() {
    if (!engine::Application::isPlaying()) return;
    ApplySpringSettings(OffsetSpring(), OffsetSpringStiffness, OffsetSpringDamping);
    ApplySpringSettings(PivotSpring(), PivotSpringStiffness, PivotSpringDamping);
    ApplySpringSettings(PivotAngleSpring(), PivotAngleSpringStiffness, PivotAngleSpringDamping);
    ApplySpringSettings(AngleSpring(), AngleSpringStiffness, AngleSpringDamping);
    ApplySpringSettings(PositionSpring(), PositionSpringStiffness, PositionSpringDamping);
    ApplySpringSettings(RotationSpring(), RotationSpringStiffness, RotationSpringDamping);
    // The pivot is taken off the group here and given back on the weapon transform by the next
    // line. With an offset z of 0.5 and a pivot z of -0.1, the group rests at 0.6 and the weapon
    // at -0.1, which adds up to 0.5 again. Moving the pivot thus changes the point of rotation and
    // not the resting place, as long as the group is not rotated.
    if (fp_Spring* s = OffsetSpring()) s->RestState = PositionOffset - PositionPivot;
    if (fp_Spring* s = PivotSpring()) s->RestState = PositionPivot;
    if (fp_Spring* s = PivotAngleSpring()) s->RestState = RotationPivot;
    if (fp_Spring* s = AngleSpring()) s->RestState = RotationOffset;
    // The additive springs rest at zero because they add to a pose that already contains the
    // offsets.
    if (fp_Spring* s = PositionSpring()) s->RestState = Vector3::zero;
    if (fp_Spring* s = RotationSpring()) s->RestState = Vector3::zero;
    // Another weapon under the same parent would find the same camera, so only a weapon that is
    // rendering may write its clip planes.
    if (Rendering() && weaponCamera_ && weaponCamera_->activeInHierarchy())
        if (auto* camera = weaponCamera_->GetComponent<engine::Camera>()) {
            camera->setNearClipPlane(WeaponCameraClipPlanes.x);
            camera->setFarClipPlane(WeaponCameraClipPlanes.y);
        }
    // Each Refresh restarts the transition, so a changed WeaponCameraFieldOfView is blended in
    // without a separate call.
    StartZoom();
}

void fp_FirstPersonWeapon::StartZoom() { zoomEndTime_ = engine::Time::time() + ZoomTransitionTime; }

void fp_FirstPersonWeapon::UpdateZoom() {
    const float now = engine::Time::time();
    // Until the end time, that included: a transition of no length still lands in one step.
    if (zoomEndTime_ < now || !WieldedFlag()) return;
    // Keeps the division below away from zero, and the raised value stays in the field. With a
    // time of 0 the end equals now, the weight is 1 - 0 / 0.01 = 1, and the target is reached in
    // this one step.
    ZoomTransitionTime = std::max(ZoomTransitionTime, 0.01f);
    if (!weaponCamera_ || !weaponCamera_->activeInHierarchy()) return;
    // Each step starts from the camera's present field of view, not from a stored start value, so
    // the gap closes faster than a single smooth step would. With a time of 0.5 and 0.1 left, the
    // weight is 0.8 and about 0.9 of the remaining gap is covered.
    if (auto* camera = weaponCamera_->GetComponent<engine::Camera>())
        camera->setFieldOfView(engine::Mathf::SmoothStep(camera->fieldOfView(), WeaponCameraFieldOfView,
                                                         1.0f - (zoomEndTime_ - now) / ZoomTransitionTime));
}

// Leaves zoomEndTime_ alone: a transition still running afterwards just blends from the target to
// the target.
void fp_FirstPersonWeapon::SnapZoom() {
    if (!weaponCamera_ || !weaponCamera_->activeInHierarchy()) return;
    if (auto* camera = weaponCamera_->GetComponent<engine::Camera>()) camera->setFieldOfView(WeaponCameraFieldOfView);
}

void fp_FirstPersonWeapon::Activate() {
    fp_Weapon::Activate();
    SnapZoom();
    if (engine::Transform* g = weaponGroup_.get(); g && !g->gameObject()->activeSelf()) g->gameObject()->SetActive(true);
    SetPivotVisible(false);
}

// The weapon object stays active: it is hidden with its group.
void fp_FirstPersonWeapon::Deactivate() {
    // Hiding the group also makes the weapon inactive in the hierarchy. If the ambient timer fires
    // in that state, PlayAmbient returns without scheduling another and the cycle ends.
    setWielded(false);
    if (engine::Transform* g = weaponGroup_.get(); g && g->gameObject()->activeSelf()) g->gameObject()->SetActive(false);
}

// Reads a vector from the preset of the default state. A missing state or preset, an absent field
// or a value of another type all give the fallback.
engine::Vector3 fp_FirstPersonWeapon::PresetVector(const char* field, Vector3 fallback) {
    fp_State* state = DefaultState();
    if (!state || !state->Preset) return fallback;
    const engine::reflection::Value v = state->Preset->GetFieldValue(field);
    return !v.isNone() && v.is<Vector3>() ? v.get<Vector3>() : fallback;
}

// The live offset fields hold the exit pose after an unwield, so the resting pose is read from the
// preset; the live value serves only when the preset has none.
engine::Vector3 fp_FirstPersonWeapon::DefaultPositionOffset() { return PresetVector("PositionOffset", PositionOffset); }
engine::Vector3 fp_FirstPersonWeapon::DefaultRotationOffset() { return PresetVector("RotationOffset", RotationOffset); }

// When shown, the weapon first snaps to the exit pose. The offsets then get their default values
// and Refresh moves only the rest states, so the springs pull the weapon into view from there.
// When hidden, the rest states move to the exit pose and the springs carry the weapon out from
// wherever it is.
void fp_FirstPersonWeapon::Wield(bool show) {
    if (show) SnapToExit();
    PositionOffset = show ? DefaultPositionOffset() : ExitPositionOffset;
    RotationOffset = show ? DefaultRotationOffset() : ExitRotationOffset;
    setWielded(show);
    Refresh();
    StateManager()->CombineStates();
    if (engine::AudioSource* audio = Audio()) {
        engine::AudioClip* clip = show ? WieldSound.get() : UnwieldSound.get();
        if (clip && gameObject()->activeInHierarchy()) {
            // Slows the sound along with the game: at a time scale of 0.5 it plays at half pitch.
            audio->setPitch(engine::Time::timeScale());
            audio->PlayOneShot(clip);
        }
    }
    engine::AnimationClip* animation = show ? WieldAnimation.get() : UnwieldAnimation.get();
    // The clip is played by name, so the model's Animation must already hold a clip under that
    // name.
    if (animation && gameObject()->activeInHierarchy())
        if (engine::Animation* a = ModelAnimation()) a->Play(animation->name());
}

// Sets rest state and current state alike, so no pull remains, and stops each spring so that old
// velocity cannot carry it off again. The local positions and the weapon's own rotation are
// written directly as well, so they are right before the next spring step.
void fp_FirstPersonWeapon::SnapSprings() {
    fp_Weapon::SnapSprings();
    const Vector3 offset = PositionOffset - PositionPivot;
    if (fp_Spring* s = OffsetSpring()) {
        s->RestState = s->State = offset;
        s->Stop(true);
    }
    if (engine::Transform* g = weaponGroup_.get()) g->setLocalPosition(offset);
    if (fp_Spring* s = PivotSpring()) {
        s->RestState = s->State = PositionPivot;
        s->Stop(true);
    }
    Transform()->setLocalPosition(PositionPivot);
    if (fp_Spring* s = PivotAngleSpring()) {
        s->RestState = s->State = RotationPivot;
        s->Stop(true);
    }
    Transform()->setLocalEulerAngles(RotationPivot);
    if (fp_Spring* s = AngleSpring()) {
        s->RestState = s->State = RotationOffset;
        s->Stop(true);
    }
}

// Differs from SnapSprings in that it leaves the springs' velocity running and touches neither the
// angle spring nor the base class springs.
void fp_FirstPersonWeapon::SnapPivot() {
    const Vector3 offset = PositionOffset - PositionPivot;
    if (fp_Spring* s = OffsetSpring()) s->RestState = s->State = offset;
    if (engine::Transform* g = weaponGroup_.get()) g->setLocalPosition(offset);
    if (fp_Spring* s = PivotSpring()) s->RestState = s->State = PositionPivot;
    if (fp_Spring* s = PivotAngleSpring()) s->RestState = s->State = RotationPivot;
    Transform()->setLocalPosition(PositionPivot);
    Transform()->setLocalEulerAngles(RotationPivot);
}

// Overwrites the offset fields themselves, so a caller that wants the weapon back in view must set
// them again, as Wield does.
void fp_FirstPersonWeapon::SnapToExit() {
    RotationOffset = ExitRotationOffset;
    PositionOffset = ExitPositionOffset;
    SnapSprings();
    SnapPivot();
}

// Covers only the four springs made for this class; the two handed to the base class keep moving.
void fp_FirstPersonWeapon::StopSprings() {
    for (fp_Spring* s : {OffsetSpring(), PivotSpring(), AngleSpring(), PivotAngleSpring()})
        if (s) s->Stop(true);
}

// The reset values are fractions of the way back to rest: 0 changes nothing, 1 lands on the rest
// state, and 0.5 turns a state of 0.4 with rest 0 into 0.2. Position values act on the offset and
// pivot springs, rotation values on the two angle springs. A pause of 0 leaves the velocity
// untouched.
void fp_FirstPersonWeapon::ResetSprings(float positionReset, float rotationReset, float positionPause, float rotationPause) {
    for (fp_Spring* s : {OffsetSpring(), PivotSpring()})
        if (s) s->State = Vector3::Lerp(s->State, s->RestState, positionReset);
    for (fp_Spring* s : {AngleSpring(), PivotAngleSpring()})
        if (s) s->State = Vector3::Lerp(s->State, s->RestState, rotationReset);
    if (positionPause != 0.0f)
        for (fp_Spring* s : {OffsetSpring(), PivotSpring()})
            if (s) s->ForceVelocityFadeIn(positionPause);
    if (rotationPause != 0.0f)
        for (fp_Spring* s : {AngleSpring(), PivotAngleSpring()})
            if (s) s->ForceVelocityFadeIn(rotationPause);
}

void fp_FirstPersonWeapon::SetPivotVisible(bool visible) {
    if (engine::GameObject* marker = pivotMarker_.get()) marker->SetActive(visible);
}

// Goes to the offset spring, which moves the group, so the weapon and whatever else hangs below
// the group move together.
void fp_FirstPersonWeapon::AddGroupForce(Vector3 force) {
    if (fp_Spring* s = OffsetSpring()) s->AddForce(force);
}

void fp_FirstPersonWeapon::AddGroupForce(Vector3 positional, Vector3 angular) {
    if (fp_Spring* s = OffsetSpring()) s->AddForce(positional);
    if (fp_Spring* s = AngleSpring()) s->AddForce(angular);
}

// Acts on the same spring as AddGroupForce, but the push is spread over a number of frames instead
// of landing at once.
void fp_FirstPersonWeapon::AddGroupSoftForce(Vector3 force, int frames) {
    if (fp_Spring* s = OffsetSpring()) s->AddSoftForce(force, static_cast<float>(frames));
}

void fp_FirstPersonWeapon::AddGroupSoftForce(Vector3 positional, Vector3 angular, int frames) {
    if (fp_Spring* s = OffsetSpring()) s->AddSoftForce(positional, static_cast<float>(frames));
    if (fp_Spring* s = AngleSpring()) s->AddSoftForce(angular, static_cast<float>(frames));
}

// Draws a random delay between the x and y of AmbientInterval and books PlayAmbient under
// ambientTimer_. An empty list or a hidden weapon books nothing, so the cycle does not start.
void fp_FirstPersonWeapon::ScheduleAmbient() {
    if (AmbientAnimations.empty() || !gameObject()->activeInHierarchy()) return;
    fp_Timer::In(engine::Random::Range(AmbientInterval.x, AmbientInterval.y),
                 fp_Timer::Callback::Method(this, &fp_FirstPersonWeapon::PlayAmbient), &ambientTimer_.value);
}

void fp_FirstPersonWeapon::PlayAmbient() {
    // Checked again because the weapon may have been hidden or the list emptied while the timer
    // ran.
    if (!gameObject()->activeInHierarchy() || AmbientAnimations.empty()) return;
    // The integer form of Range leaves out its upper bound, so three entries give an index from 0
    // to 2. Without the cast the argument would not be an int. The same entry may come up twice
    // running.
    lastAmbient_ = engine::Random::Range(0, static_cast<int>(AmbientAnimations.size()));
    engine::AnimationClip* clip = AmbientAnimations[static_cast<std::size_t>(lastAmbient_)].get();
    // An empty entry ends the cycle.
    if (!clip) return;
    // Queued, so the ambient clip waits for the clips now playing to end and does not cut them
    // off.
    if (engine::Animation* a = ModelAnimation()) a->CrossFadeQueued(clip->name());
    ScheduleAmbient();
}

// Gives the zero vector when there is no first-person handler, so callers must not take the result
// as a unit vector. The third-person branch also needs a ThirdPersonModel; without one the head
// direction is used in that view too.
engine::Vector3 fp_FirstPersonWeapon::get_Value_AimDirection() {
    fp_FirstPersonEventHandler* p = FirstPersonPlayer();
    if (!p) return Vector3::zero;
    if (!p->IsFirstPerson->Get() && ThirdPersonModel)
        return (ThirdPersonModel->transform()->position() - p->LookPoint->Get()).normalized();
    return p->HeadLookDirection->Get();
}

// ---- Motion.

void fp_FirstPersonWeapon::UpdateInput() {
    fp_FirstPersonEventHandler* p = FirstPersonPlayer();
    if (!p || p->Dead->Active()) return;
    const float delta = fp_Component::Delta();
    // Guards the division by delta below.
    if (delta == 0.0f) return;
    const float ts = engine::Time::timeScale();
    // Dividing by delta turns the movement of one frame into a rate, so sway does not depend on
    // the frame rate; the squared time scale weakens it in slow motion.
    engine::Vector2 look = p->InputRawLook->Get() / delta * ts * ts * LookSensitivity;
    look.x = std::clamp(look.x, -MaxLookInput, MaxLookInput);
    look.y = std::clamp(look.y, -MaxLookInput, MaxLookInput);
    // A NaN passes through the clamps unchanged, so it is caught here and the previous input is
    // kept; otherwise it would enter the springs and stay there.
    lookInput_ = fp_MathUtility::NaNSafeVector2(look, lookInput_);
}

void fp_FirstPersonWeapon::UpdateSway() {
    engine::CharacterController* controller = Controller();
    const float ts = engine::Time::timeScale();
    // Without a controller the velocity is zero, and the look sway below still works.
    Vector3 v = controller ? controller->velocity() * VelocityScale : Vector3::zero;
    v.x = std::clamp(v.x, -MaxVelocity, MaxVelocity);
    v.y = std::clamp(v.y, -MaxVelocity, MaxVelocity);
    v.z = std::clamp(v.z, -MaxVelocity, MaxVelocity);
    velocity_ = v * ts;
    // Turned into the weapon's own axes, so that x is sideways and z is forward movement whichever
    // way the player faces.
    const Vector3 local = Transform()->InverseTransformDirection(velocity_ / 60.0f);
    fp_Spring* angle = AngleSpring();
    fp_Spring* offset = OffsetSpring();
    if (!angle || !offset) return;
    // Vertical look turns the weapon about x, horizontal look about both y and z, against the look
    // for positive settings.
    angle->AddForce(Vector3(lookInput_.y * LookSwayRotation.x * 0.025f, lookInput_.x * LookSwayRotation.y * -0.025f,
                            lookInput_.x * LookSwayRotation.z * -0.025f));
    // Downward speed is negative and flips the sign: a setting of 2 at a speed of -5 gives 2 * -5
    // * 0.005 = -0.05.
    fallSway_ = FallSwayRotation * (velocity_.y * 0.005f);
    if (controller && controller->isGrounded()) fallSway_ = fallSway_ * GroundedFallSwayFactor;
    // Cuts off negative roll, so vertical movement can tilt the weapon to one side only.
    fallSway_.z = std::max(0.0f, fallSway_.z);
    angle->AddForce(fallSway_);
    // The absolute value makes rising and falling alike push the weapon back.
    offset->AddForce(Vector3::forward * -std::abs(velocity_.y * VerticalSpeedKick * 0.000025f));
    // The sideways push follows the strafe direction, while the absolute value lowers the weapon
    // for a strafe to either side, whatever the sign of the y setting.
    offset->AddForce(Vector3(local.x * VelocitySwayPosition.x * 0.0016f, -std::abs(local.x * VelocitySwayPosition.y * 0.0016f),
                             -(local.z * VelocitySwayPosition.z * 0.0016f)));
    // Pitch is likewise the same for both strafe directions; yaw and roll change sign with the
    // direction.
    angle->AddForce(Vector3(-std::abs(local.x * StrafeSwayRotation.x * 0.16f), -(local.x * StrafeSwayRotation.y * 0.16f),
                            local.x * StrafeSwayRotation.z * 0.16f));
}

// Rounds to three decimals, which turns a tiny remainder into an exact zero: 0.0004 becomes 0.
// UpdateBob relies on that zero to start its fade.
float fp_FirstPersonWeapon::RoundBobSpeed(float speed) {
    const float scaled = speed * 1000.0f;
    return std::nearbyint(scaled) / 1000.0f;
}

void fp_FirstPersonWeapon::UpdateBob() {
    if (BobAmplitude == engine::Vector4::zero || BobRate == engine::Vector4::zero) return;
    engine::CharacterController* controller = Controller();
    const bool grounded = controller && controller->isGrounded();
    // This is the squared speed, so 5 units per second count as 25; BobInputVelocityScale and
    // BobMaxInputVelocity must be chosen for the square.
    const float speed = (BobRequireGroundContact && !grounded) || !controller ? 0.0f : controller->velocity().sqrMagnitude();
    bobSpeed_ = RoundBobSpeed(std::min(speed * BobInputVelocityScale, BobMaxInputVelocity));
    // At a standstill, or in the air when ground contact is required, the bob fades instead of
    // stopping: each step keeps 0.93 of the last speed, which leaves about half after ten steps.
    if (bobSpeed_ == 0.0f) bobSpeed_ = std::min(lastBobSpeed_ * 0.93f, BobMaxInputVelocity);
    bobAmplitudeNow_ = engine::Vector4(bobSpeed_ * BobAmplitude.x * -0.0001f, bobSpeed_ * BobAmplitude.y * 0.0001f,
                                       bobSpeed_ * BobAmplitude.z * 0.0001f, bobSpeed_ * BobAmplitude.w * 0.0001f);
    const float t = engine::Time::time();
    // The phase comes from the running game time, so a change of speed alters only the size of the
    // swing and never makes it jump.
    bobValue_ = engine::Vector4(std::cos(t * BobRate.x * 10.0f) * bobAmplitudeNow_.x,
                                std::cos(t * BobRate.y * 10.0f) * bobAmplitudeNow_.y,
                                std::cos(t * BobRate.z * 10.0f) * bobAmplitudeNow_.z,
                                std::cos(t * BobRate.w * 10.0f) * bobAmplitudeNow_.w);
    const float ts = engine::Time::timeScale();
    if (fp_Spring* angle = AngleSpring()) angle->AddForce(Vector3(bobValue_.x, bobValue_.y, bobValue_.z) * ts);
    if (fp_Spring* offset = OffsetSpring()) offset->AddForce(Vector3::forward * bobValue_.w * ts);
    lastBobSpeed_ = bobSpeed_;
}

void fp_FirstPersonWeapon::UpdateStep() {
    // A threshold of zero or less turns footsteps off altogether.
    if (StepMinVelocity <= 0.0f) return;
    engine::CharacterController* controller = Controller();
    if (!controller) return;
    if (BobRequireGroundContact && !controller->isGrounded()) return;
    // Compared with the squared speed: a threshold of 9 means 3 units per second.
    if (controller->velocity().sqrMagnitude() < StepMinVelocity) return;
    const float previous = lastBobValue_;
    const float current = bobValue_.x;
    lastBobValue_ = current;
    // True only in the step where the bob turns from falling to rising, so each swing yields one
    // footstep.
    if (previous < current && !bobWasRising_) {
        // Runs at half the bob rate. With a positive x amplitude the bob is lowest when its cosine
        // is 1, and there the half-rate cosine is 1 and -1 in turn, so successive footsteps
        // alternate between the branches.
        const float side = std::cos(engine::Time::time() * BobRate.x * 5.0f);
        if (side > 0.0f) {
            // The balance shifts force from one foot to the other: a force of 4 with a balance of
            // 0.25 gives 3 here and 5 in the other branch.
            stepPositionForce_ = StepPositionForce - StepPositionForce * StepPositionBalance;
            stepRotationForce_ = StepRotationForce - StepPositionForce * StepRotationBalance;
        } else {
            stepPositionForce_ = StepPositionForce + StepPositionForce * StepPositionBalance;
            // The scale mirrors yaw and roll for this foot and leaves pitch the same for both.
            stepRotationForce_ = Vector3::Scale(StepRotationForce - StepPositionForce * StepRotationBalance, Vector3(1, -1, -1));
        }
        AddGroupSoftForce(stepPositionForce_ * StepForceScale, stepRotationForce_ * StepForceScale, StepSoftFrames);
    }
    bobWasRising_ = previous < current;
}

// Adds smooth random rotation to the angle spring; a ShakeSpeed of 0 turns it off.
void fp_FirstPersonWeapon::UpdateShakes() {
    if (ShakeSpeed == 0.0f) return;
    shake_ = Vector3::Scale(fp_SmoothRandom::GetVector3Centered(ShakeSpeed), ShakeAmplitude);
    if (fp_Spring* angle = AngleSpring()) angle->AddForce(shake_ * engine::Time::timeScale());
}

void fp_FirstPersonWeapon::UpdateGroundShake() {
    fp_FirstPersonEventHandler* p = FirstPersonPlayer();
    engine::CharacterController* controller = Controller();
    // Airborne players feel no ground shake, and the force is read only while the camera shake is
    // active.
    if (!p || !p->CameraShake->Active() || !controller || !controller->isGrounded()) return;
    const Vector3 f = p->CameraShakeForce->Get();
    AddGroupForce(Vector3(0.0f, 0.0f, f.z * -0.015f), Vector3(2.0f * f.y, -f.x, 2.0f * f.x));
}

// Pulls the model back when something stands within RetractionDistance ahead of it, and eases it
// forward again when the way is free. A distance of 0 turns this off, and trigger colliders do not
// count as obstacles.
void fp_FirstPersonWeapon::UpdateRetraction(bool relax) {
    if (RetractionDistance == 0.0f) return;
    engine::GameObject* modelObject = WeaponModel.get();
    if (!modelObject) return;
    engine::Transform* model = modelObject->transform();
    const Vector3 origin = model->TransformPoint(Vector3(RetractionOffset.x, RetractionOffset.y, 0.0f));
    const Vector3 end = origin + model->forward() * RetractionDistance;
    engine::RaycastHit hit;
    if (engine::Physics::Linecast(origin, end, hit, fp_Controller::kPhysicsMask) && hit.collider && !hit.collider->isTrigger()) {
        // Sets the model back from the hit point by almost the full distance. With a distance of 1
        // and a wall at 0.4, it moves to 0.4 - 0.99 = -0.59 along the line.
        model->setPosition(hit.point - (hit.point - origin).normalized() * (RetractionDistance * 0.99f));
        const Vector3 local = model->localPosition();
        // Keeps only the depth and never lets it go ahead of zero, so RetractionOffset shifts
        // where the line starts but not the model.
        model->setLocalPosition(Vector3(0.0f, 0.0f, std::min(local.z, 0.0f)));
        return;
    }
    // When the model is the weapon object, its local position belongs to the pivot spring and must
    // not be eased to zero here.
    if (relax && model->localPosition() != Vector3::zero && modelObject != gameObject()) {
        const float z = model->localPosition().z;
        model->setLocalPosition(
            Vector3(0.0f, 0.0f, engine::Mathf::SmoothStep(z, 0.0f, RetractionRelaxSpeed * engine::Time::timeScale())));
        // Tests the line again from the eased position, so a model that has slid into an obstacle
        // is pulled back in the same step. Passing false keeps this to one extra call.
        UpdateRetraction(false);
    }
}

void fp_FirstPersonWeapon::UpdateLookDown() {
    if (!LookDownEnabled) return;
    fp_FirstPersonEventHandler* p = FirstPersonPlayer();
    engine::Transform* group = weaponGroup_.get();
    if (!p || !group) return;
    const engine::Vector2 rotation = p->Rotation->Get();
    const float pitch = rotation.x;
    // Nothing to do while looking up once both blends have run out.
    if (pitch < 0.0f && lookDownBlend_ == 0.0f && lookDownSideBlend_ == 0.0f) return;
    const float dt = engine::Time::deltaTime();
    if (pitch > 0.0f) {
        // The target grows with pitch, 45 degrees giving 0.5, and the blend closes only part of
        // the gap: with a delta of 0.02 it is 4 percent per step.
        lookDownBlend_ = engine::Mathf::Lerp(lookDownBlend_, fp_MathUtility::SnapToZero(std::max(0.0f, pitch / 90.0f), 0.0001f),
                                             dt * 2.0f);
        // The wrapped angle between view and body, so turning past the 360 degree mark makes no
        // jump.
        const float yawDiff = fp_MathUtility::SnapToZero(engine::Mathf::DeltaAngle(rotation.y, p->BodyYaw->Get()), 0.0001f);
        // The sideways pose sets in only beyond LookDownSidePitch: at 30, a pitch of 60 gives 30 /
        // 60 = 0.5. The setting must stay below 90 for the division to hold.
        const float side = fp_MathUtility::SnapToZero(
            std::max(0.0f, (pitch - LookDownSidePitch) / (90.0f - LookDownSidePitch)), 0.0001f);
        // The sign of the yaw difference is kept and later chooses between the positive and
        // negative pose. 45 degrees at a side weight of 0.5 aim for 0.25.
        lookDownSideBlend_ = engine::Mathf::Lerp(lookDownSideBlend_, yawDiff / 90.0f * side, dt * 2.0f);
    } else {
        // Fades the pose by a tenth per step. The cut to zero below lets the early return take
        // effect; a lookDownBlend_ of 0.5 gets there after 38 steps.
        lookDownBlend_ *= 0.9f;
        lookDownSideBlend_ *= 0.9f;
        if (lookDownBlend_ < 0.01f) lookDownBlend_ = 0.0f;
        if (lookDownSideBlend_ < 0.01f) lookDownSideBlend_ = 0.0f;
    }
    const auto NaNSafeVector3 = [](Vector3 v) { return fp_MathUtility::NaNSafeVector3(v); };
    const auto NaNSafeQuaternion = [](engine::Quaternion q) { return fp_MathUtility::NaNSafeQuaternion(q); };
    // Starts from the group pose the springs wrote in this same step, so the blend does not pile
    // up from step to step.
    Vector3 position = NaNSafeVector3(Vector3::Lerp(group->localPosition(), LookDownPosition, LookDownCurve.Evaluate(lookDownBlend_)));
    engine::Quaternion rot = NaNSafeQuaternion(
        engine::Quaternion::Slerp(group->localRotation(), engine::Quaternion::Euler(LookDownRotation), lookDownBlend_));
    // The negative branch negates the blend to get a positive weight. A blend of exactly zero also
    // goes there and changes nothing.
    if (lookDownSideBlend_ > 0.0f) {
        position = NaNSafeVector3(Vector3::Lerp(position, LookDownPositionYawPositive,
                                                engine::Mathf::SmoothStep(0.0f, 1.0f, lookDownSideBlend_)));
        rot = NaNSafeQuaternion(
            engine::Quaternion::Slerp(rot, engine::Quaternion::Euler(LookDownRotationYawPositive), lookDownSideBlend_));
    } else {
        position = NaNSafeVector3(Vector3::Lerp(position, LookDownPositionYawNegative,
                                                engine::Mathf::SmoothStep(0.0f, 1.0f, -lookDownSideBlend_)));
        rot = NaNSafeQuaternion(
            engine::Quaternion::Slerp(rot, engine::Quaternion::Euler(LookDownRotationYawNegative), -lookDownSideBlend_));
    }
    group->setLocalPosition(position);
    group->setLocalRotation(rot);
    const float step = engine::Time::fixedDeltaTime();
    // Blending toward a fixed pose also damps the spring motion, so the spring's distance from its
    // rest is added back here, in proportion to the blend.
    if (fp_Spring* offset = OffsetSpring()) {
        // The rest position is followed slowly, 2 percent per step at a fixed step of 0.02.
        smoothOffsetRest_ = Vector3::Lerp(smoothOffsetRest_, offset->RestState, step);
        group->setLocalPosition(NaNSafeVector3(group->localPosition() + (offset->State - smoothOffsetRest_) * lookDownBlend_ *
                                                                            LookDownPositionSpringFactor));
    }
    if (fp_Spring* angle = AngleSpring()) {
        smoothAngleRest_ = Vector3::Lerp(smoothAngleRest_, angle->RestState, step);
        // Measured from state to rest along the shorter way round, so 359 against 1 counts as 2
        // degrees. Subtracting it below adds the spring's deviation, as the position part does.
        const Vector3 diff(engine::Mathf::DeltaAngle(angle->State.x, smoothAngleRest_.x),
                           engine::Mathf::DeltaAngle(angle->State.y, smoothAngleRest_.y),
                           engine::Mathf::DeltaAngle(angle->State.z, smoothAngleRest_.z));
        group->setLocalEulerAngles(
            NaNSafeVector3(group->localEulerAngles() - diff * lookDownBlend_ * LookDownRotationSpringFactor));
    }
}

// ---- Impacts.

void fp_FirstPersonWeapon::Receive_FallImpact(float impact) {
    // A landing pushes the group down and turns it about x, each spread over its own number of
    // frames.
    if (fp_Spring* s = OffsetSpring())
        s->AddSoftForce(Vector3::down * impact * FallImpactPositionFactor, static_cast<float>(FallImpactPositionFrames));
    if (fp_Spring* s = AngleSpring())
        s->AddSoftForce(Vector3::right * impact * FallImpactRotationFactor, static_cast<float>(FallImpactRotationFrames));
}

void fp_FirstPersonWeapon::Receive_HeadImpact(float impact) {
    // Rolls the weapon about its forward axis only; the sign of the impact picks the side.
    AddGroupForce(Vector3::zero, Vector3::forward * impact * 20.0f * engine::Time::timeScale());
}

void fp_FirstPersonWeapon::Receive_CameraVerticalJolt(float impact) {
    // Pure pitch: an impact of 2 gives an x force of -0.5.
    AddGroupForce(Vector3::zero, Vector3(-0.25f, 0.0f, 0.0f) * impact);
}

void fp_FirstPersonWeapon::Receive_CameraExplosionShake(float impact) {
    // Turns about all three axes with roll the strongest, and leaves the position alone.
    AddGroupForce(Vector3::zero, Vector3(-0.3f, 0.1f, 0.5f) * impact);
}

}  // namespace fp
