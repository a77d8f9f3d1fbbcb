#pragma once
// One weapon of the player, on its own object below the player. It owns the weapon's pose (a
// position and a rotation spring that shooters kick for recoil), a wielded flag, the two codes
// the handler publishes (type and pose) and an optional third-person model shown instead of
// the first-person weapon outside first-person view.
//
// Hub answers: AimDirection; the start and stop of Climb hide and show the renderers in
// third-person view; the weapon type is a start condition of Reload (a type-2 weapon, which
// spends nothing, is never reloaded).

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Renderer.h"
#include "framework/components/fp_Component.h"
#include "framework/motion/fp_Spring.h"
#include "framework/time/fp_Timer.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_PlayerEventHandler;

class fp_Weapon : public fp_Component {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_Weapon, fp_Component>& c);

    // The delay before a hidden third-person model is deactivated.
    static constexpr float kThirdPersonHideDelay = 0.1f;

    fp_Weapon() = default;
    fp_Weapon(const fp_Weapon& other);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Activate() override;
    void Refresh() override;

    virtual void AddForce(engine::Vector3 positionForce, engine::Vector3 rotationForce);
    void AddForce(float px, float py, float pz, float rx, float ry, float rz) {
        AddForce(engine::Vector3(px, py, pz), engine::Vector3(rx, ry, rz));
    }
    virtual void UpdateSprings();
    virtual void SnapSprings();
    virtual void StopSprings();
    virtual void Wield(bool wield = true);
    virtual void RefreshWeaponModel();
    virtual void ShowThirdPersonModel(bool show = true);
    void DeactivateThirdPersonModel();

    // Hub answers.
    void Started_Climb();
    void Stopped_Climb();
    engine::Vector3 get_Value_AimDirection();
    bool AllowStart_Reload();

    // Set and first renderer enabled.
    bool Wielded() const;
    void setWielded(bool value) noexcept { wielded_ = value; }
    fp_PlayerEventHandler* Player();
    engine::Renderer* ThirdPersonRenderer();
    engine::Vector3 RotationSpringValue() const;
    fp_Spring* PositionSpring() const { return positionSpring_.value.get(); }
    fp_Spring* RotationSpring() const { return rotationSpring_.value.get(); }

    engine::Ref<engine::GameObject> ThirdPersonModel;
    engine::Ref<engine::GameObject> WeaponModel;
    engine::Vector3 PositionOffset{0.15f, -0.15f, -0.15f};
    float PositionSpringStiffness = 0.95f;
    float PositionSpringDamping = 0.25f;
    engine::Vector3 RotationOffset = engine::Vector3::zero;
    float RotationSpringStiffness = 0.95f;
    float RotationSpringDamping = 0.25f;
    fp_Timer::Handle ThirdPersonModelTimer;
    int WeaponType = 1;
    int AnimationStyle = 1;
    engine::Vector3 RotationSpringRest = engine::Vector3::zero;

protected:
    // A subclass that drives other targets puts its own two springs in place of these.
    void SetSprings(std::unique_ptr<fp_Spring> position, std::unique_ptr<fp_Spring> rotation) {
        positionSpring_.value = std::move(position);
        rotationSpring_.value = std::move(rotation);
    }
    bool WieldedFlag() const noexcept { return wielded_; }

private:
    bool wielded_ = true;
    fp_Uncopied<std::unique_ptr<fp_Spring>> positionSpring_;
    fp_Uncopied<std::unique_ptr<fp_Spring>> rotationSpring_;
    fp_Uncopied<fp_Timer::Callback> deactivateModel_;
    engine::Ref<fp_PlayerEventHandler> player_;
    engine::Ref<engine::Renderer> thirdPersonRenderer_;
};

}  // namespace fp
