/*
 * Builds the static test world once per test and, on request, a player assembled in code. SetUp
 * lays out the floor, obstacles and ramps, while MakePlayer creates the player object inactive,
 * adds its components, runs the caller's configuration and then activates it. The withCamera and
 * withInteraction flags are read during MakePlayer, so they must be set before that call. The
 * pointers it fills in are null until then.
 */
#include "player/tests/PlayerFixture.h"

#include "engine/core/Transform.h"
#include "engine/reflection/ClassInfo.h"

namespace fp::testing {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

void PlayerFixture::SetUp() {
    EngineTest::SetUp();
    engine::Runtime::setFrameDelta(0.02f);
    // Each half is 200 wide and centred 100 from the origin, so they meet in a seam at x = 0 with
    // their tops at y = 0.
    Box("FloorWest", Vector3(-100, -0.5f, 0), Vector3(200, 1, 400));
    Box("FloorEast", Vector3(100, -0.5f, 0), Vector3(200, 1, 400));
    wall = Box("Wall", Vector3(0, 2.5f, -20.5f), Vector3(20, 5, 1));
    ceiling = Box("Ceiling", Vector3(-20, 2.0f, 0), Vector3(6, 1, 6));
    platform = Box("Platform", Vector3(20, 0.25f, -40), Vector3(6, 0.5f, 6), Quaternion::identity, 28);
    ramp35 = MakeRamp(35, Vector3(0, 30, 60));
    ramp50 = MakeRamp(50, Vector3(0, 30, 100));
    ramp60 = MakeRamp(60, Vector3(0, 30, 140));
}

GameObject* PlayerFixture::Box(const std::string& name, Vector3 center, Vector3 size, Quaternion rotation,
                               int layer) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(center);
    go->transform()->setRotation(rotation);
    go->setLayer(layer);
    go->AddComponent<engine::BoxCollider>()->setSize(size);
    return go;
}

Ramp PlayerFixture::MakeRamp(float degrees, Vector3 center) {
    const Quaternion rotation = Quaternion::Euler(0, 0, degrees);
    Ramp ramp;
    ramp.object = Box("Ramp" + std::to_string(static_cast<int>(degrees)), center, Vector3(60, 1, 20), rotation);
    // The half-thickness is turned with the box, since the upper face no longer lies straight
    // above the centre: at 35 degrees the offset is about (-0.29, 0.41).
    ramp.top = center + rotation * Vector3(0, 0.5f, 0);
    return ramp;
}

void PlayerFixture::MakePlayer(Vector3 position, bool createTrigger,
                               const std::function<void(fp_FirstPersonController&)>& configure) {
    engine::reflection::Register<InputProbe, HudProbe, fp_FirstPersonController, fp_FirstPersonCamera>();
    root = GameObject::Create("Player");
    root->SetActive(false);
    root->transform()->setPosition(position);
    hub = root->AddComponent<fp_FirstPersonEventHandler>();
    cc = root->AddComponent<engine::CharacterController>();
    cc->setHeight(1.8f);
    ctrl = root->AddComponent<fp_FirstPersonController>();
    ctrl->CreateTrigger = createTrigger;
    probe = root->AddComponent<InputProbe>();
    if (withCamera) {
        GameObject* eye = GameObject::Create("Camera");
        eye->transform()->SetParent(root->transform());
        view = eye->AddComponent<engine::Camera>();
        GameObject* weapon = GameObject::Create("WeaponCamera");
        weapon->transform()->SetParent(eye->transform());
        // An offset other than zero on purpose: the camera test checks that waking resets it.
        weapon->transform()->setLocalPosition(Vector3(1, 2, 3));
        weaponView = weapon->AddComponent<engine::Camera>();
        camera = eye->AddComponent<fp_FirstPersonCamera>();
        hud = root->AddComponent<HudProbe>();
    }
    if (withInteraction) interact = root->AddComponent<fp_InteractManager>();
    // Runs before the activation below, so changed controller fields are already in effect when it
    // wakes.
    if (configure) configure(*ctrl);
    root->SetActive(true);
}

}  // namespace fp::testing
