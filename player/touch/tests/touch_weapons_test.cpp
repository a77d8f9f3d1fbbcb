// The touch UI over the real weapons: a swipe on the weapon panel switches the weapon, and the
// strip and the widget ammo label follow.

#include <string>

#include <gtest/gtest.h>

#include "combat/weapons/fp_Weapon.h"
#include "combat/weapons/fp_WeaponHandler.h"
#include "combat/weapons/fp_WeaponReloader.h"
#include "combat/weapons/fp_WeaponShooter.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputInjection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/widgetkit/UILabel.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "inventory/items/fp_ItemIdentifier.h"
#include "inventory/items/fp_WeaponAwareInventory.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/input/fp_WidgetHudText.h"
#include "player/touch/fp_TouchWeaponPanel.h"
#include "player/touch/tests/TouchFixture.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

// Runs a weapon switch from finger to HUD. The fixture builds two weapons under the main camera,
// an inventory that receives a loaded clip for each, a touch panel with one strip entry per
// weapon, and an ammo label. The test swipes across the panel and checks that the event handler,
// the strip and the label agree on the wielded weapon. Setup order matters: weapons come before
// the handler, the handler before the clips are given, and the strip entries before the panel.
class TouchWeaponsTest : public testing::TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        engine::reflection::Register<fp_Weapon, fp_WeaponShooter, fp_WeaponReloader, fp_WeaponHandler, fp_PlayerInventory,
                                     fp_ItemIdentifier, fp_FirstPersonCamera, fp_TouchWeaponPanel, fp_WidgetHudText>();
        // A fixed frame of 1/60 second makes runFor(1.5f) about 90 frames, whatever the machine's
        // speed.
        Runtime::setFrameDelta(1.0f / 60.0f);
        auto* bullets = engine::ScriptableObject::CreateInstance<fp_UnitType>();
        bullets->setName("Bullets");
        // Built awake, part by part: the handler finds the weapons under the main camera, which
        // it leaves active (the panel collects the active ones).
        GameObject* body = GameObject::Create("Player");
        hub = body->AddComponent<fp_FirstPersonEventHandler>();
        GameObject* eye = Child(body, "Camera", Vector3::zero);
        eye->setTag("MainCamera");  // its weapons stay active until one is wielded
        eye->AddComponent<engine::Camera>();
        eye->AddComponent<fp_FirstPersonCamera>();
        GameObject* rack = Child(eye, "Weapons", Vector3::zero);
        GameObject* container = nullptr;
        GameObject* panelObject = Child(ui, "WeaponPanel", Vector3::zero);
        // The touch area is 3 by 2, wide enough for the swipe to begin and travel on it.
        panelObject->AddComponent<engine::BoxCollider>()->setSize(Vector3(3, 2, 0.1f));
        container = Child(panelObject, "Container", Vector3::zero);
        std::vector<std::pair<fp_UnitBankType*, int>> banks;
        // The loaded counts differ and both fit the capacity of 10, so the ammo label alone tells
        // which weapon is shown.
        for (const auto& [name, loaded] : {std::pair{"A", 5}, {"B", 7}}) {
            auto* bank = engine::ScriptableObject::CreateInstance<fp_UnitBankType>();
            bank->setName(std::string(name) + "Clip");
            // Both clips take the same unit type, so they would draw on one common reserve.
            bank->UnitType = bullets;
            bank->Capacity = 10;
            GameObject* weapon = Child(rack, name, Vector3::zero);
            weapon->AddComponent<engine::MeshRenderer>();
            weapon->AddComponent<fp_Weapon>();
            weapon->AddComponent<engine::AudioSource>();
            weapon->AddComponent<fp_WeaponShooter>();
            weapon->AddComponent<fp_WeaponReloader>();
            // Ties the weapon object to its clip type, the same object that is handed to the
            // inventory below.
            weapon->AddComponent<fp_ItemIdentifier>()->Type = bank;
            // The strip entry carries the weapon's name; the test compares CurrentItem with that
            // name.
            Child(container, name, Vector3::zero);
            // Kept for later, since the inventory is added only after both weapons and the handler
            // exist.
            banks.emplace_back(bank, loaded);
        }
        handler = body->AddComponent<fp_WeaponHandler>();
        auto* inventory = body->AddComponent<fp_PlayerInventory>();
        // Given in list order, A first, which is why the test expects A to be wielded at the
        // start.
        for (const auto& [bank, loaded] : banks) inventory->TryGiveUnitBank(bank, loaded, 0);
        GameObject* hudObject = Child(body, "Hud", Vector3::zero);
        // Inactive until the label exists and AmmoObject points to it, so the HUD text never wakes
        // without its target.
        hudObject->SetActive(false);
        GameObject* ammoObject = Child(hudObject, "Ammo", Vector3::zero);
        ammo = ammoObject->AddComponent<engine::UILabel>();
        auto* hud = hudObject->AddComponent<fp_WidgetHudText>();
        hud->AmmoObject = ammoObject;
        hudObject->SetActive(true);
        // Added once the strip is filled and the weapons are in place; Container is set before
        // Start() runs.
        panel = panelObject->AddComponent<fp_TouchWeaponPanel>();
        panel->Container = container->transform();
        Start();
    }
    fp_FirstPersonEventHandler* hub = nullptr;
    fp_WeaponHandler* handler = nullptr;
    fp_TouchWeaponPanel* panel = nullptr;
    engine::UILabel* ammo = nullptr;
};

TEST_F(TouchWeaponsTest, ASwipeSwitchesTheWeaponAndTheStripAndAmmoLabelFollow) {
    Runtime::runFor(1.5f);  // the first weapon given is wielded, and the strip follows the change
    ASSERT_EQ(hub->CurrentWeaponName->Get(), "A");
    EXPECT_EQ(panel->CurrentItem, "A");
    // Loaded rounds, separator, reserve: 5 in the clip and 0 behind it, as only clips were given
    // and no loose bullets.
    EXPECT_EQ(ammo->text(), std::string("5") + fp_HudGui::kClipSeparator + "0");

    // The middle of a 1334 by 750 screen, in pixels.
    const Vector2 centre(667, 375);
    InputInjection::BeginTouch(1, centre);
    Runtime::step();
    // A step separates landing, move and lift, so the panel meets them in different frames; the
    // 300 pixels to the left are covered in one.
    InputInjection::MoveTouch(1, centre + Vector2(-300, 0));
    Runtime::step();
    InputInjection::EndTouch(1);
    // The switch gets the same 1.5 seconds as the first wield before anything is read.
    Runtime::runFor(1.5f);
    EXPECT_EQ(hub->CurrentWeaponName->Get(), "B");
    EXPECT_EQ(panel->CurrentItem, "B");
    // A 7 here shows the label was refreshed from B's clip; a stale label would still read 5.
    EXPECT_EQ(ammo->text(), std::string("7") + fp_HudGui::kClipSeparator + "0");
}

}  // namespace
}  // namespace fp
