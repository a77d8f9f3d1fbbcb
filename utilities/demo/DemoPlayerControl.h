#pragma once
// The demo walkthroughs' remote for the first-person player: finds its controller, camera,
// weapon handler, input and hub; freezes and teleports it, applies states and presets, resets
// it at every page change and steers the camera's gaze. One object is both the page GUI and the
// remote.
//
// The freeze state (names::kFreezeState) is a state with a preset on the scene's controller,
// camera and input. A saved position of exactly zero counts as nothing saved.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/TextAsset.h"
#include "utilities/demo/DemoGuiBase.h"

namespace fp {
class fp_FirstPersonController;
class fp_FirstPersonCamera;
class fp_WeaponHandler;
class fp_FirstPersonInput;
class fp_FirstPersonEventHandler;
class fp_FirstPersonShooter;
class fp_FirstPersonWeapon;
}  // namespace fp

namespace utilities {

class DemoPlayerControl : public DemoGuiBase {
public:
    explicit DemoPlayerControl(engine::GameObject* player);

    fp::fp_FirstPersonShooter* CurrentShooter();
    // The wielded weapon as a first-person weapon, or null.
    fp::fp_FirstPersonWeapon* CurrentFirstPersonWeapon() const;

    void SetInputEnabled(bool enabled);
    void Teleport(engine::Vector3 position, engine::Vector2 rotation);
    void FreezeAt(bool freezeViewToo, engine::Vector3 position, engine::Vector2 rotation);
    void FreezeControllerAt(engine::Vector3 position, engine::Vector2 rotation) { FreezeAt(false, position, rotation); }
    void RestorePlayer();
    void RefreshDefaultStates();
    void ResetStates();
    void ApplyWeaponPreset(const engine::TextAsset* weaponPreset, const engine::TextAsset* shooterPreset, bool blend);
    void DisableLook();
    void LookAt(engine::Vector3 point);
    void SmoothLookAt(engine::Vector3 point);
    void SetCameraShake(float speed, engine::Vector3 amplitude);
    void SetTitleSway();
    void OnPageChanged() override;

    // The walkthroughs' shared set-up: clicks over the header arrows (and, with overColumn, the
    // left button column) free the cursor instead of locking it; the player's own weapon
    // changes are shut off.
    void SetFreeCursorZones(bool overColumn);
    void ShutOffWeaponChanges();
    // Without a player the walkthrough switches its object off with a warning; false then.
    static bool CheckPlayer(engine::MonoBehaviour* walkthrough, const engine::GameObject* player,
                            std::string_view className);
    // The first of the player's parts that was not found ("" when all are there): the remote
    // relies on all five.
    std::string_view MissingPart() const;
    // A remote for the player, or null after an error naming the missing part, the walkthrough
    // then switched off.
    static std::unique_ptr<DemoPlayerControl> Create(engine::MonoBehaviour* walkthrough, engine::GameObject* player,
                                                     std::string_view className);

    engine::Ref<engine::GameObject> player;
    engine::Ref<fp::fp_FirstPersonController> controller;
    engine::Ref<fp::fp_FirstPersonCamera> playerCamera;
    engine::Ref<fp::fp_WeaponHandler> weaponHandler;
    engine::Ref<fp::fp_FirstPersonInput> input;
    engine::Ref<fp::fp_FirstPersonEventHandler> eventHandler;
    engine::Vector3 savedPosition;
    engine::Vector3 lookPoint;
    engine::Vector3 lookVelocity;
    float lookSmoothTime = 0.3f;
    engine::Ref<fp::fp_FirstPersonShooter> cachedShooter;

private:
    void ApplyLookFromTransform();
};

}  // namespace utilities
