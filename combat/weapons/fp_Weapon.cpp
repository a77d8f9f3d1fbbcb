/*
 * Keeps one weapon's pose, wielded flag and third-person model in step with the player's state.
 * Start makes the two springs; until then every spring call here finds a null pointer and does
 * nothing. Each fixed step puts the transform back at a base pose and runs the springs on it,
 * while AddForce kicks them from outside. Enabling, disabling and RefreshWeaponModel choose
 * between the first-person object and the third-person model, whose hiding is finished by a timer.
 * The climb, aim and reload methods answer the player's event handler.
 */
#include "combat/weapons/fp_Weapon.h"

#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_PlayerEventHandler.h"

namespace fp {

using engine::Vector3;

void fp_Weapon::Describe(engine::reflection::ClassBuilder<fp_Weapon, fp_Component>& c) {
    using C = fp_Weapon;
    c.field("ThirdPersonModel", &C::ThirdPersonModel);
    c.field("WeaponModel", &C::WeaponModel);
    c.field("PositionOffset", &C::PositionOffset);
    c.field("PositionSpringStiffness", &C::PositionSpringStiffness);
    c.field("PositionSpringDamping", &C::PositionSpringDamping);
    c.field("RotationOffset", &C::RotationOffset);
    c.field("RotationSpringStiffness", &C::RotationSpringStiffness);
    c.field("RotationSpringDamping", &C::RotationSpringDamping);
    c.field("WeaponType", &C::WeaponType);
    c.field("AnimationStyle", &C::AnimationStyle);
    c.field("RotationSpringRest", &C::RotationSpringRest);
    c.method("Started_Climb", &C::Started_Climb);
    c.method("Stopped_Climb", &C::Stopped_Climb);
    c.method("get_Value_AimDirection", &C::get_Value_AimDirection);
    c.method("AllowStart_Reload", &C::AllowStart_Reload);
}

// Lists the carried fields by hand, so a new setting must be added here or a copy falls back to
// its default. The springs, the timer handle, the timer callback and the cached player and
// renderer start empty, because they belong to the original object.
fp_Weapon::fp_Weapon(const fp_Weapon& other)
    : fp_Component(other),
      ThirdPersonModel(other.ThirdPersonModel),
      WeaponModel(other.WeaponModel),
      PositionOffset(other.PositionOffset),
      PositionSpringStiffness(other.PositionSpringStiffness),
      PositionSpringDamping(other.PositionSpringDamping),
      RotationOffset(other.RotationOffset),
      RotationSpringStiffness(other.RotationSpringStiffness),
      RotationSpringDamping(other.RotationSpringDamping),
      WeaponType(other.WeaponType),
      AnimationStyle(other.AnimationStyle),
      RotationSpringRest(other.RotationSpringRest),
      wielded_(other.wielded_) {}

// Looks the handler up until it finds one, then reuses it. The cast gives null when the event
// handler is of another kind, so callers test the result.
fp_PlayerEventHandler* fp_Weapon::Player() {
    if (!player_) player_ = dynamic_cast<fp_PlayerEventHandler*>(EventHandler());
    return player_.get();
}

engine::Renderer* fp_Weapon::ThirdPersonRenderer() {
    if (!thirdPersonRenderer_)
        if (engine::GameObject* model = ThirdPersonModel.get()) thirdPersonRenderer_ = model->GetComponent<engine::Renderer>();
    return thirdPersonRenderer_.get();
}

// A weapon whose rendering is off does not count as wielded even with the flag set. A third-person
// climb therefore also stops fp_WeaponHandler::Update from firing it.
bool fp_Weapon::Wielded() const { return wielded_ && Rendering(); }

Vector3 fp_Weapon::RotationSpringValue() const {
    return rotationSpring_.value ? rotationSpring_.value->State : Vector3::zero;
}

void fp_Weapon::Awake() {
    fp_Component::Awake();
    engine::Transform* t = Transform();
    RotationOffset = t->localEulerAngles();
    PositionOffset = t->position();
    // The default state keeps the set offsets it took when the state manager was made: Start's
    // reset brings them back, so where the weapon stood at Awake never becomes its offset.
    t->setLocalEulerAngles(RotationOffset);
    if (!t->parent()) {
        engine::Debug::LogError("fp_Weapon: the weapon '" + gameObject()->name() +
                                "' stands at the scene root; a weapon must sit below the player. It is deactivated.");
        gameObject()->SetActive(false);
        return;
    }
    if (engine::Collider* collider = gameObject()->GetComponent<engine::Collider>()) collider->setEnabled(false);
}

void fp_Weapon::Start() {
    fp_Component::Start();
    positionSpring_.value = std::make_unique<fp_Spring>(Transform(), fp_Spring::UpdateMode::SelfTranslate, true);
    positionSpring_.value->MinVelocity = 0.00001f;
    rotationSpring_.value = std::make_unique<fp_Spring>(Transform(), fp_Spring::UpdateMode::WorldEulerAdditive, true);
    rotationSpring_.value->MinVelocity = 0.00001f;
    // Snapping puts both springs at their rest values first, so the weapon does not swing into
    // place on its first steps.
    SnapSprings();
    Refresh();
    CacheRenderers();
}

void fp_Weapon::Refresh() {
    if (!engine::Application::isPlaying()) return;
    if (fp_Spring* p = PositionSpring()) {
        p->Stiffness = Vector3(PositionSpringStiffness, PositionSpringStiffness, PositionSpringStiffness);
        // The setting is turned round for the spring: a damping of 0.25 is handed over as 0.75, so
        // a larger setting gives a smaller factor.
        const float d = 1.0f - PositionSpringDamping;
        p->Damping = Vector3(d, d, d);
        p->RestState = Vector3::zero;
    }
    if (fp_Spring* r = RotationSpring()) {
        r->Stiffness = Vector3(RotationSpringStiffness, RotationSpringStiffness, RotationSpringStiffness);
        const float d = 1.0f - RotationSpringDamping;
        r->Damping = Vector3(d, d, d);
        r->RestState = RotationSpringRest;
    }
}

void fp_Weapon::SnapSprings() {
    if (fp_Spring* p = PositionSpring()) {
        // State and rest are set together, which leaves the spring no distance to travel.
        p->RestState = p->State = Vector3::zero;
        p->Stop(true);
    }
    if (fp_Spring* r = RotationSpring()) {
        r->RestState = r->State = RotationSpringRest;
        r->Stop(true);
    }
}

// Unlike SnapSprings, this sets neither the state nor the rest value itself.
void fp_Weapon::StopSprings() {
    if (fp_Spring* p = PositionSpring()) p->Stop(true);
    if (fp_Spring* r = RotationSpring()) r->Stop(true);
}

// A force that comes before Start is dropped, not kept for later.
void fp_Weapon::AddForce(Vector3 positionForce, Vector3 rotationForce) {
    if (fp_Spring* p = PositionSpring()) p->AddForce(positionForce);
    if (fp_Spring* r = RotationSpring()) r->AddForce(rotationForce);
}

void fp_Weapon::FixedUpdate() {
    fp_Component::FixedUpdate();
    // A paused game keeps the pose as it is instead of resetting and stepping it.
    if (engine::Time::timeScale() != 0.0f) UpdateSprings();
}

void fp_Weapon::UpdateSprings() {
    // The springs run on a fresh base pose, so the result of the last step does not carry over
    // into this one. Both resets must come before the spring updates.
    Transform()->setLocalPosition(Vector3(0, 1, 0));
    Transform()->setLocalRotation(engine::Quaternion::identity);
    if (fp_Spring* p = PositionSpring()) p->FixedUpdate();
    if (fp_Spring* r = RotationSpring()) r->FixedUpdate();
}

// Changes the flag and reapplies the settings and states, but neither activates nor hides the
// object. The handler does that separately.
void fp_Weapon::Wield(bool wield) {
    wielded_ = wield;
    Refresh();
    StateManager()->CombineStates();
}

void fp_Weapon::Activate() {
    fp_Component::Activate();
    wielded_ = true;
    setRendering(true);
}

void fp_Weapon::OnEnable() {
    RefreshWeaponModel();
    fp_Component::OnEnable();
}

void fp_Weapon::OnDisable() {
    // This call can show the third-person model again, so the hide has to come after it.
    RefreshWeaponModel();
    ShowThirdPersonModel(false);
    fp_Component::OnDisable();
}

void fp_Weapon::RefreshWeaponModel() {
    fp_PlayerEventHandler* player = Player();
    // Without a player, or while nothing answers IsFirstPerson yet, the view is unknown and
    // everything stays as it is.
    if (!player || !player->IsFirstPerson || player->IsFirstPerson->Get.empty()) return;
    const bool firstPerson = player->IsFirstPerson->Get();
    // Zero scale makes the first-person weapon vanish while its object stays active, so its
    // updates go on.
    Transform()->setLocalScale(firstPerson ? Vector3::one : Vector3::zero);
    ShowThirdPersonModel(!firstPerson);
    // Only the weapon in hand may show its model; the name test overrides the view chosen above.
    if (player->CurrentWeaponName->Get() != gameObject()->name()) ShowThirdPersonModel(false);
}

void fp_Weapon::ShowThirdPersonModel(bool show) {
    engine::GameObject* model = ThirdPersonModel.get();
    if (!model) return;
    if (show) {
        // A hide still pending would take the model just shown.
        ThirdPersonModelTimer.Cancel();
        if (engine::Renderer* r = ThirdPersonRenderer()) r->setEnabled(true);
        model->SetActive(true);
        return;
    }
    // Hiding has two steps: the renderer goes off at once, and the object is deactivated 0.1
    // seconds later by the timer. Showing the model in between cancels the second step.
    if (engine::Renderer* r = ThirdPersonRenderer()) r->setEnabled(false);
    // The callback is bound once and reused by later hides.
    if (deactivateModel_.value.empty())
        deactivateModel_.value = fp_Timer::Callback::Method(this, &fp_Weapon::DeactivateThirdPersonModel);
    fp_Timer::In(kThirdPersonHideDelay, deactivateModel_.value, &ThirdPersonModelTimer);
}

void fp_Weapon::DeactivateThirdPersonModel() {
    if (engine::GameObject* model = ThirdPersonModel.get()) model->SetActive(false);
}

void fp_Weapon::Started_Climb() {
    fp_PlayerEventHandler* player = Player();
    // In first-person view the weapon stays visible during a climb.
    if (player && !player->IsFirstPerson->Get()) setRendering(false);
}

void fp_Weapon::Stopped_Climb() {
    fp_PlayerEventHandler* player = Player();
    if (player && !player->IsFirstPerson->Get()) setRendering(true);
}

// From the look point toward the model, as the body animator has always read it.
Vector3 fp_Weapon::get_Value_AimDirection() {
    fp_PlayerEventHandler* player = Player();
    engine::GameObject* model = ThirdPersonModel.get();
    // Zero stands for no direction, so a reader must not take the result as always of unit length.
    if (!player || !model) return Vector3::zero;
    return (model->transform()->position() - player->LookPoint->Get()).normalized();
}

bool fp_Weapon::AllowStart_Reload() {
    fp_PlayerEventHandler* player = Player();
    // With no player nothing is refused here. The handler's own AllowStart_Reload adds further
    // conditions.
    return !player || player->CurrentWeaponType->Get() != 2;
}

}  // namespace fp
