#pragma once
// A small world for the player's tests: two floor halves meeting at x = 0, ramps of 35, 50 and
// 60 degrees, a wall, a ceiling 1.5 up, a moving platform on layer 28 and loose bodies; and a
// player built in code: a first-person hub, a 1.8-tall CharacterController, the first-person
// controller and a stand-in for the input that answers Rotation and InputMoveVector and
// records the landings and head impacts. One physics step per frame.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "framework/components/fp_Component.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/fp_InteractManager.h"

namespace fp::testing {

// Answers what the input and camera would, and records what the controller sends.
class InputProbe : public fp_Component {
public:
    static void Describe(engine::reflection::ClassBuilder<InputProbe, fp_Component>& c) {
        c.method("get_Value_Rotation", &InputProbe::get_Value_Rotation);
        c.method("set_Value_Rotation", &InputProbe::set_Value_Rotation);
        c.method("get_Value_InputMoveVector", &InputProbe::get_Value_InputMoveVector);
        c.method("set_Value_InputMoveVector", &InputProbe::set_Value_InputMoveVector);
        c.method("Receive_FallImpact", &InputProbe::Receive_FallImpact);
        c.method("Receive_HeadImpact", &InputProbe::Receive_HeadImpact);
    }
    engine::Vector2 get_Value_Rotation() { return Rotation; }
    void set_Value_Rotation(engine::Vector2 v) { Rotation = v; }
    engine::Vector2 get_Value_InputMoveVector() { return Move; }
    void set_Value_InputMoveVector(engine::Vector2 v) { Move = v; }
    void Receive_FallImpact(float f) { FallImpacts.push_back(f); }
    void Receive_HeadImpact(float f) { HeadImpacts.push_back(f); }

    engine::Vector2 Rotation;
    engine::Vector2 Move;
    std::vector<float> FallImpacts;
    std::vector<float> HeadImpacts;
};

// Answers the HUD's and the look input's values for the camera and the interaction manager.
class HudProbe : public fp_Component {
public:
    static void Describe(engine::reflection::ClassBuilder<HudProbe, fp_Component>& c) {
        c.method("get_Value_InputSmoothLook", &HudProbe::get_Value_InputSmoothLook);
        c.method("get_Value_Crosshair", &HudProbe::get_Value_Crosshair);
        c.method("set_Value_Crosshair", &HudProbe::set_Value_Crosshair);
        c.method("Receive_HudText", &HudProbe::Receive_HudText);
    }
    engine::Vector2 get_Value_InputSmoothLook() { return Look; }
    engine::Texture* get_Value_Crosshair() { return Crosshair; }
    void set_Value_Crosshair(engine::Texture* t) { Crosshair = t; }
    void Receive_HudText(std::string text) { Texts.push_back(std::move(text)); }

    engine::Vector2 Look;
    engine::Texture* Crosshair = nullptr;
    std::vector<std::string> Texts;
};

struct Ramp {
    engine::GameObject* object = nullptr;
    engine::Vector3 top;  // the middle of its upper face
};

class PlayerFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override;

    static engine::GameObject* Box(const std::string& name, engine::Vector3 center, engine::Vector3 size,
                                   engine::Quaternion rotation = engine::Quaternion::identity, int layer = 0);
    // A ramp rising toward +x at that angle.
    static Ramp MakeRamp(float degrees, engine::Vector3 center);
    // The player standing at `position`; components added before it wakes with `configure`.
    void MakePlayer(engine::Vector3 position, bool createTrigger = true,
                    const std::function<void(fp_FirstPersonController&)>& configure = {});
    void Walk(engine::Vector2 input) { probe->Move = input; }
    static void Steps(int n) { engine::Runtime::step(n); }

    engine::GameObject* platform = nullptr;
    engine::GameObject* ceiling = nullptr;
    engine::GameObject* wall = nullptr;
    Ramp ramp35, ramp50, ramp60;

    // Set before MakePlayer: a camera child (with a weapon camera below it), the HUD stand-in
    // and, when asked, the interaction manager.
    bool withCamera = false;
    bool withInteraction = false;

    engine::GameObject* root = nullptr;
    fp_FirstPersonCamera* camera = nullptr;
    engine::Camera* view = nullptr;
    engine::Camera* weaponView = nullptr;
    HudProbe* hud = nullptr;
    fp_InteractManager* interact = nullptr;
    fp_FirstPersonEventHandler* hub = nullptr;
    engine::CharacterController* cc = nullptr;
    fp_FirstPersonController* ctrl = nullptr;
    InputProbe* probe = nullptr;
};

}  // namespace fp::testing
