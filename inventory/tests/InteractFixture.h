#pragma once
// A first-person player for the interactables' tests, standing on a floor: the first-person hub
// on a root tagged as the player, a 1.8-tall CharacterController with the first-person
// controller, a camera child with the first-person camera, the interaction manager (which holds
// the Interactable value and ends an interaction on the next Interact), an audio source, and a probe that
// answers the weapon index (following SetWeapon's starts), the buttons pressed or held this
// frame, the look and climb input, the crosshair and the HUD text. One physics step per frame.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "framework/components/fp_Component.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/fp_InteractManager.h"

namespace fp::testing {

class InteractProbe : public fp_Component {
public:
    static void Describe(engine::reflection::ClassBuilder<InteractProbe, fp_Component>& c) {
        c.method("get_Value_CurrentWeaponIndex", &InteractProbe::get_Value_CurrentWeaponIndex);
        c.method("Started_SetWeapon", &InteractProbe::Started_SetWeapon);
        c.method("Receive_InputGetButtonDown", &InteractProbe::Receive_InputGetButtonDown);
        c.method("Receive_InputGetButton", &InteractProbe::Receive_InputGetButton);
        c.method("get_Value_InputRawLook", &InteractProbe::get_Value_InputRawLook);
        c.method("get_Value_InputClimb", &InteractProbe::get_Value_InputClimb);
        c.method("get_Value_Crosshair", &InteractProbe::get_Value_Crosshair);
        c.method("set_Value_Crosshair", &InteractProbe::set_Value_Crosshair);
        c.method("get_Value_InputAllowed", &InteractProbe::get_Value_InputAllowed);
        c.method("set_Value_InputAllowed", &InteractProbe::set_Value_InputAllowed);
        c.method("Receive_HudText", &InteractProbe::Receive_HudText);
    }
    int get_Value_CurrentWeaponIndex() { return WeaponIndex; }
    void Started_SetWeapon();
    bool Receive_InputGetButtonDown(std::string action) { return Pressed.count(action) > 0; }
    bool Receive_InputGetButton(std::string action) { return Held.count(action) > 0; }
    engine::Vector2 get_Value_InputRawLook() { return Look; }
    float get_Value_InputClimb() { return Climb; }
    engine::Texture* get_Value_Crosshair() { return Crosshair; }
    void set_Value_Crosshair(engine::Texture* t) { Crosshair = t; }
    bool get_Value_InputAllowed() { return InputAllowed; }
    void set_Value_InputAllowed(bool v) { InputAllowed = v; }
    void Receive_HudText(std::string text) { Texts.push_back(std::move(text)); }

    int WeaponIndex = 0;
    std::set<std::string> Pressed;
    std::set<std::string> Held;
    engine::Vector2 Look;
    float Climb = 0.0f;
    engine::Texture* Crosshair = nullptr;
    bool InputAllowed = true;
    std::vector<std::string> Texts;
};

class InteractFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override;
    static engine::GameObject* Box(const std::string& name, engine::Vector3 center, engine::Vector3 size, int layer = 0);
    // The player with its feet at `feet`, looking along +z; `beforeWake` runs before it wakes.
    void MakePlayer(engine::Vector3 feet);
    static void Steps(int n) { engine::Runtime::step(n); }

    engine::GameObject* root = nullptr;
    fp_FirstPersonEventHandler* hub = nullptr;
    engine::CharacterController* cc = nullptr;
    fp_FirstPersonController* ctrl = nullptr;
    fp_FirstPersonCamera* camera = nullptr;
    InteractProbe* probe = nullptr;
    fp_InteractManager* interact = nullptr;
    std::function<void()> beforeWake;
};

}  // namespace fp::testing
