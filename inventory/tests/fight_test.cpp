// The fight, end to end: the pistol against a crate that respawns, a wall that takes no marks,
// the reload and a unit pickup refilling the reserve, with the HUD showing the result.

#include <string>

#include <gtest/gtest.h>

#include "combat/damage/fp_DamageHandler.h"
#include "combat/damage/fp_Respawner.h"
#include "combat/hud/fp_HudGui.h"
#include "combat/impacts/fp_BulletImpact.h"
#include "combat/impacts/fp_DecalManager.h"
#include "combat/tests/fixture/WeaponFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/gui/GUIHooks.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "inventory/interactables/fp_UnitPickup.h"
#include "inventory/items/fp_InventoryNames.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Counts the impact effects spawned.
class Sparks : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Sparks, engine::MonoBehaviour>&) {}
    void Awake() override { ++Count(); }
    // The count is shared by all instances and outlives the test, so a test sets it to zero before
    // it spawns anything.
    static int& Count() {
        static int count = 0;
        return count;
    }
};

class FightTest : public WeaponFixture {};

// The stages run in one scene and each count builds on the last. The clip goes 10, 7 after the
// crate, 6 after the wall and 10 after the reload; the reserve goes 10, 6 after the reload and 16
// after the pickup.
TEST_F(FightTest, ThePistolKillsACrateThatComesBackAndAPickupRefillsTheReserve) {
    engine::detail::EnsureGUIHooks();
    engine::reflection::Register<Sparks, fp_BulletImpact, fp_DamageHandler, fp_Respawner, fp_HudGui, fp_UnitPickup>();
    // The decals are static state, so marks left by an earlier test would upset the totals below.
    fp_DecalManager::Reset();
    Sparks::Count() = 0;
    constexpr int kNoMarkLayer = 9;
    GameObject* sparks = engine::Prefab::Create("Sparks", [](GameObject& root) { root.AddComponent<Sparks>(); });
    bulletPrefab = engine::Prefab::Create("PistolBullet", [sparks](GameObject& root) {
        root.AddComponent<engine::MeshRenderer>();
        auto* bullet = root.AddComponent<fp_BulletImpact>();
        bullet->LayerImpactPrefabs = {sparks};  // layer 0: the crate's
        bullet->NoMarkLayers = {kNoMarkLayer};
    });
    firstPersonHub = true;
    beforeWake = [this] {
        inventory->TryGiveUnitBank(clip, 10, 0);
        inventory->TryGiveUnits(bullets, 10);
        root->setTag(std::string(inventory_names::kPlayerTag));
        root->AddComponent<engine::AudioSource>();
        root->AddComponent<fp_HudGui>();
    };
    MakePlayer({{"Pistol"}}, 1);
    // The unchecked cast relies on firstPersonHub having been set before MakePlayer.
    auto* fpHub = static_cast<fp_FirstPersonEventHandler*>(hub);
    GameObject* crate = GameObject::Create("Crate");
    // Inactive until its health is set, so that the handler wakes with a maximum of 3 and the
    // third hit kills.
    crate->SetActive(false);
    crate->transform()->setPosition(Vector3(0, 1, 10));
    crate->AddComponent<engine::BoxCollider>();
    auto* health = crate->AddComponent<fp_DamageHandler>();
    health->MaxHealth = 3.0f;
    crate->AddComponent<fp_Respawner>();
    crate->SetActive(true);
    Run(0.65f);
    ASSERT_EQ(handler->CurrentWeaponIndex(), 1);

    HoldAttack();
    float deathTime = -1.0f;
    // Stops in the very frame the crate goes inactive, and the trigger is released before another
    // step can fire a fourth round. The limit of 600 frames keeps a crate that never dies from
    // hanging the test; deathTime then stays at -1 and the assertion fails.
    for (int frame = 0; frame < 600 && deathTime < 0.0f; ++frame) {
        Steps(1);
        if (!crate->activeSelf()) deathTime = engine::Time::time();
    }
    ReleaseAttack();
    ASSERT_GT(deathTime, 0.0f) << "the crate died";
    EXPECT_EQ(Bank(clip)->Count, 7) << "three shots";
    EXPECT_EQ(fp_DecalManager::Decals().size(), 3u) << "three marks";
    EXPECT_EQ(Sparks::Count(), 3) << "the crate layer's impact effect each time";

    // One shot at a wall on a no-mark layer, behind where the crate stood.
    GameObject* wall = GameObject::Create("Wall");
    wall->setLayer(kNoMarkLayer);
    wall->transform()->setPosition(Vector3(0, 1, 20));
    wall->AddComponent<engine::BoxCollider>()->setSize(Vector3(10, 10, 1));
    Run(0.35f);
    HoldAttack();
    // Ends as soon as the clip drops below 7, so exactly one round is spent on the wall.
    for (int frame = 0; frame < 60 && Bank(clip)->Count == 7; ++frame) Steps(1);
    ReleaseAttack();
    EXPECT_EQ(Bank(clip)->Count, 6);
    Steps(2);
    EXPECT_EQ(fp_DecalManager::Decals().size(), 3u) << "no mark on the wall";

    // Back 3.0 s after its death, whole.
    Run(deathTime + 2.9f - engine::Time::time());
    // The two checks bracket the respawn: at 2.9 s after the death the crate is still gone, and
    // 0.2 s later, at 3.1 s, it is back.
    EXPECT_FALSE(crate->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_FLOAT_EQ(health->CurrentHealth, 3.0f);

    ASSERT_TRUE(hub->Reload->TryStart());
    Run(3.0f);
    // The reload tops up the clip instead of replacing it: 10 - 6 = 4 rounds leave the reserve of
    // 10, which keeps 6.
    EXPECT_EQ(Bank(clip)->Count, 10);
    EXPECT_EQ(inventory->GetUnitCount(bullets), 6);

    GameObject* box = GameObject::Create("Bullets");
    box->SetActive(false);
    box->transform()->setPosition(Vector3(5, 0, 0));
    box->AddComponent<engine::BoxCollider>();
    box->AddComponent<engine::AudioSource>();
    auto* pickup = box->AddComponent<fp_UnitPickup>();
    pickup->ItemName = "Bullets";
    pickup->Amount = 10;
    box->SetActive(true);
    Steps(1);
    // The box stands 5 units to the side and the trigger is called by hand, so the pickup doesn't
    // depend on the player walking into it. The collider passed in sits on the tagged root, which
    // leads the pickup to the player.
    pickup->OnTriggerEnter(root->AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(pickup->Depleted);
    EXPECT_EQ(inventory->GetUnitCount(bullets), 16);
    // This value follows the reserve of 16, not the 10 rounds loaded in the pistol.
    EXPECT_EQ(fpHub->CurrentWeaponClipCount->Get(), 16);

    Run(1.0f);  // the ammunition panel is in
    EXPECT_NE(engine::GUIDrawList::Find(engine::GUIDrawKind::Label, "10"), nullptr);
    bool clipLabel = false;
    // Only the end of the text is compared, so a label with something in front of the number still
    // counts as showing the reserve.
    for (const auto* label : engine::GUIDrawList::FindAll(engine::GUIDrawKind::Label))
        clipLabel = clipLabel || (label->text.size() >= 2 && label->text.ends_with("16"));
    EXPECT_TRUE(clipLabel);
}

}  // namespace
}  // namespace fp::testing
