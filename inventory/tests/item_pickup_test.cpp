// The item pickup: handing items, banks and loose units to whatever inventory is above the
// touching collider, the texts, the fail sound per contact, deactivation and the inventory cache.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_GlobalEvent.h"
#include "inventory/items/fp_Inventory.h"
#include "inventory/items/fp_InventoryNames.h"
#include "inventory/items/fp_ItemPickup.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::ScriptableObject;

// Touches pickups by calling their trigger methods with a collider on the actor's hand, and checks
// what reached the inventory. Three other traces are read as well: the message texts, collected
// through a global event, the audio log, and the pickup's own state. The setup clears what is kept
// in statics before it builds the actor, so a test starts without sounds or cached inventories
// from the one before.
class ItemPickupTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::reflection::Register<fp_Inventory, fp_ItemPickup>();
        engine::AudioLog::Clear();
        fp_ItemPickup::ClearInventoryCache();
        bullets = ScriptableObject::CreateInstance<fp_UnitType>();
        bullets->setName("Bullets");
        bullets->DisplayName = "cartridge";
        clip = ScriptableObject::CreateInstance<fp_UnitBankType>();
        clip->setName("Clip");
        clip->DisplayName = "magazine";
        clip->UnitType = bullets;
        clip->Capacity = 30;
        actor = GameObject::Create("Actor");
        inventory = actor->AddComponent<fp_Inventory>();
        GameObject* hand = GameObject::Create("Hand");  // the collider sits below the inventory
        hand->transform()->SetParent(actor->transform());
        touch = hand->AddComponent<engine::BoxCollider>();
        fp_GlobalEvent<engine::Transform*, std::string>::Register(
            inventory_names::kItemPickupMessage,
            fp_GlobalCallback<engine::Transform*, std::string>::Lambda(
                [this](engine::Transform*, std::string text) { texts.push_back(std::move(text)); }));
        fail = engine::AudioClip::Create("Fail", 0.2f);
    }
    // The object stays inactive until the item, amount and sounds are set, so the pickup is
    // complete when it is enabled. By default it gets no clips, which is the condition the
    // deactivation test relies on.
    fp_ItemPickup* MakePickup(fp_ItemType* type, int amount, bool sounds = false) {
        GameObject* go = GameObject::Create("ItemPickup");
        go->SetActive(false);
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<engine::MeshRenderer>();
        auto* pickup = go->AddComponent<fp_ItemPickup>();
        pickup->Item.Type = type;
        pickup->Amount = amount;
        if (sounds) {
            pickup->Sounds.FailSound = fail;
            pickup->Sounds.PickupSound = engine::AudioClip::Create("Pickup", 0.5f);
        }
        go->SetActive(true);
        return pickup;
    }

    fp_UnitType* bullets = nullptr;
    fp_UnitBankType* clip = nullptr;
    GameObject* actor = nullptr;
    fp_Inventory* inventory = nullptr;
    engine::BoxCollider* touch = nullptr;
    engine::AudioClip* fail = nullptr;
    // Texts in the order they were sent, one entry for each message, so that repeated reports can
    // be counted.
    std::vector<std::string> texts;
};

TEST_F(ItemPickupTest, LooseUnitsPastTheSpaceGiveWhatFitsWithTheMultipleText) {
    inventory->SpaceEnabled = true;
    inventory->SetTotalSpace(6.0f);
    bullets->Space = 0.5f;  // room for 12
    fp_ItemPickup* pickup = MakePickup(bullets, 30);
    pickup->OnTriggerEnter(touch);
    EXPECT_EQ(inventory->GetUnitCount(bullets), 12);
    EXPECT_EQ(pickup->PickedUpAmount, 12);
    // The pickup is used up although 18 of its 30 units found no room; a partial give counts as
    // success, and the text names the 12 that were taken.
    EXPECT_TRUE(pickup->Depleted);
    EXPECT_EQ(texts, std::vector<std::string>{"Picked up 12 cartridges."});
}

TEST_F(ItemPickupTest, ABankAlwaysTakesTheSingleText) {
    // The amount of 20 does not turn into 20 magazines: one item arrives, and the text is the
    // singular one without a number.
    fp_ItemPickup* pickup = MakePickup(clip, 20);
    pickup->OnTriggerEnter(touch);
    EXPECT_EQ(inventory->GetItemCount(clip), 1);
    EXPECT_EQ(texts, std::vector<std::string>{"Picked up  magazine."});  // no name prefix
}

TEST_F(ItemPickupTest, AFullInventorySoundsOncePerContactAndReportsEveryTime) {
    inventory->CapsEnabled = true;
    // A cap of 0 refuses the very first clip, so each contact below fails.
    inventory->SetItemCap(clip, 0);
    fp_ItemPickup* pickup = MakePickup(clip, 5, true);
    pickup->OnTriggerEnter(touch);
    // A second enter without an exit is the same contact: it sends its message again but plays no
    // sound. The exit ends the contact, so the third enter sounds once more, making two sounds for
    // three messages.
    pickup->OnTriggerEnter(touch);
    EXPECT_EQ(engine::AudioLog::ForClip("Fail").size(), 1u);
    pickup->OnTriggerExit(touch);
    pickup->OnTriggerEnter(touch);
    EXPECT_EQ(engine::AudioLog::ForClip("Fail").size(), 2u);
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Can't pick up  magazine right now.");
    EXPECT_FALSE(pickup->Depleted);
}

TEST_F(ItemPickupTest, WithoutSoundsItDeactivatesOnTheFirstFrameAfterItsSuccess) {
    fp_ItemPickup* pickup = MakePickup(bullets, 3);
    pickup->OnTriggerEnter(touch);
    // Success hides the renderer at once, while the object itself stays active until the next
    // engine step.
    EXPECT_TRUE(pickup->gameObject()->activeSelf());
    EXPECT_FALSE(pickup->GetComponent<engine::Renderer>()->enabled());
    engine::Runtime::step(1);
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    pickup->gameObject()->SetActive(true);  // enabled again it is whole
    EXPECT_FALSE(pickup->Depleted);
    EXPECT_TRUE(pickup->GetComponent<engine::Renderer>()->enabled());
}

TEST_F(ItemPickupTest, AnActorFirstTouchingWithoutAnInventoryIsServedOnceItHasOne) {
    inventory->setEnabled(false);  // not listening yet
    fp_ItemPickup* pickup = MakePickup(bullets, 3);
    // The disabled inventory does not answer, so this touch finds none. That miss must not be
    // remembered for the collider, or the second pickup would fail as well.
    pickup->OnTriggerEnter(touch);
    EXPECT_FALSE(pickup->Depleted);
    inventory->setEnabled(true);
    fp_ItemPickup* second = MakePickup(bullets, 4);
    second->OnTriggerEnter(touch);
    // Four and not seven: the first pickup is not served afterwards, since nothing touches it
    // again.
    EXPECT_EQ(inventory->GetUnitCount(bullets), 4);
}

TEST_F(ItemPickupTest, APickupWithoutAnItemGivesNothingAndSaysWhy) {
    fp_ItemPickup* pickup = MakePickup(nullptr, 3);
    // Capture starts after the pickup is built, so the one warning counted comes from the attempt
    // to give.
    engine::LogCapture log;
    pickup->TryGiveTo(touch);
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
    EXPECT_FALSE(pickup->Depleted);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(inventory->GetItemCount(bullets), 0);
}

TEST_F(ItemPickupTest, AMalformedTextIsShownAsWritten) {
    fp_ItemPickup* pickup = MakePickup(bullets, 3);
    // The brace opens a placeholder that is never closed. The text must come through unchanged
    // instead of breaking the pickup; three units choose the plural message.
    pickup->Messages.SuccessMultiple = "Got {5";
    pickup->OnTriggerEnter(touch);
    EXPECT_EQ(texts, std::vector<std::string>{"Got {5"});
}

TEST_F(ItemPickupTest, RecipientTagsFilterTheTouchingObject) {
    fp_ItemPickup* pickup = MakePickup(bullets, 3);
    pickup->Recipient.Tags = {"Enemy"};
    pickup->OnTriggerEnter(touch);
    EXPECT_FALSE(pickup->Depleted);
    // The tag goes on the hand that owns the collider, not on the actor above it. The same pickup
    // then accepts the touch it has just turned down, with no exit in between.
    touch->gameObject()->setTag("Enemy");
    pickup->OnTriggerEnter(touch);
    EXPECT_TRUE(pickup->Depleted);
}

}  // namespace
}  // namespace fp
