/*
 * Builds the scene for interaction tests: a floor with its top at y = 0 and a player put together
 * piece by piece. SetUp sets the 0.02 s frame and registers the component types before MakePlayer
 * adds them. MakePlayer keeps the root inactive until the hierarchy is complete, so components
 * wake with their neighbours in place, and leaves pointers to them in the fixture's fields.
 */
#include "inventory/tests/InteractFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/render/Camera.h"
#include "inventory/items/fp_InventoryNames.h"

namespace fp::testing {

using engine::GameObject;
using engine::Vector3;

void InteractProbe::Started_SetWeapon() {
    fp_PlayerEventHandler* player = transform()->root()->GetComponent<fp_PlayerEventHandler>();
    // The test is for a present argument, not a non-zero one, so holstering with index 0 is
    // recorded too.
    if (const std::optional<int> index = player->SetWeapon->ArgumentAs()) WeaponIndex = *index;
}

void InteractFixture::SetUp() {
    EngineTest::SetUp();
    engine::Runtime::setFrameDelta(0.02f);
    engine::reflection::Register<InteractProbe, fp_FirstPersonController, fp_FirstPersonCamera, fp_InteractManager>();
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(200, 1, 200));
}

GameObject* InteractFixture::Box(const std::string& name, Vector3 center, Vector3 size, int layer) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(center);
    go->setLayer(layer);
    go->AddComponent<engine::BoxCollider>()->setSize(size);
    return go;
}

void InteractFixture::MakePlayer(Vector3 feet) {
    root = GameObject::Create("Player");
    root->SetActive(false);
    root->setTag(std::string(inventory_names::kPlayerTag));
    root->transform()->setPosition(feet);
    hub = root->AddComponent<fp_FirstPersonEventHandler>();
    cc = root->AddComponent<engine::CharacterController>();
    cc->setHeight(1.8f);
    ctrl = root->AddComponent<fp_FirstPersonController>();
    ctrl->CreateTrigger = false;
    root->AddComponent<engine::AudioSource>();
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetParent(root->transform());
    eye->AddComponent<engine::Camera>();
    GameObject* weapon = GameObject::Create("WeaponCamera");
    weapon->transform()->SetParent(eye->transform());
    weapon->AddComponent<engine::Camera>();
    camera = eye->AddComponent<fp_FirstPersonCamera>();
    probe = root->AddComponent<InteractProbe>();
    interact = root->AddComponent<fp_InteractManager>();
    // The fields above are already set here, so the hook can change components before they wake;
    // an empty hook is skipped because calling it would throw.
    if (beforeWake) beforeWake();
    root->SetActive(true);
    Steps(2);
}

}  // namespace fp::testing
