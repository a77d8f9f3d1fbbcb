/*
 * Sets up a light player for level tests, with a plain box body and a probe in place of the real
 * controller. SetUp registers the probe type and fixes the frame time; MakePlayer then fills the
 * fixture's pointers, activating the root only once hub, probe and body are all there.
 */
#include "inventory/tests/LevelFixture.h"

#include "engine/core/Transform.h"
#include "engine/reflection/ClassInfo.h"
#include "inventory/items/fp_InventoryNames.h"

namespace fp::testing {

using engine::GameObject;
using engine::Vector3;

void LevelFixture::SetUp() {
    EngineTest::SetUp();
    engine::Runtime::setFrameDelta(0.02f);
    engine::reflection::Register<PlayerStandIn>();
}

GameObject* LevelFixture::Box(const std::string& name, Vector3 center, Vector3 size, int layer) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(center);
    go->setLayer(layer);
    go->AddComponent<engine::BoxCollider>()->setSize(size);
    return go;
}

void LevelFixture::MakePlayer(Vector3 feet) {
    player = GameObject::Create("Player");
    player->SetActive(false);
    player->setTag(std::string(inventory_names::kPlayerTag));
    player->setLayer(30);
    player->transform()->setPosition(feet);
    hub = player->AddComponent<fp_FirstPersonEventHandler>();
    standIn = player->AddComponent<PlayerStandIn>();
    body = player->AddComponent<engine::BoxCollider>();
    // A height of 2 centred at 1 spans 0 to 2, which puts the root's position at the feet.
    body->setCenter(Vector3(0, 1, 0));
    body->setSize(Vector3(1, 2, 1));
    player->SetActive(true);
}

}  // namespace fp::testing
