// Pickups on the pickup base: the trigger and recipient check, refusals once per contact,
// removal and respawn, and the health, unit, slow-motion, timed-state and weapon pickups.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/tests/fixture/WeaponFixture.h"
#include "combat/weapons/fp_WeaponPickup.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ScriptableObject.h"
#include "framework/components/fp_State.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/time/fp_TimeUtility.h"
#include "inventory/interactables/fp_HealthPickup.h"
#include "inventory/interactables/fp_SlowMotionPickup.h"
#include "inventory/interactables/fp_TimedStatePickup.h"
#include "inventory/interactables/fp_UnitPickup.h"
#include "inventory/items/fp_InventoryNames.h"

namespace fp::testing {
namespace {

using engine::GameObject;
using engine::Time;
using engine::Vector3;

// Answers the player's health and records what the HUD is sent.
class PlayerProbe : public fp_Component {
public:
    // These names are plain strings, so a caller that goes by name finds the probe's methods only
    // if they match exactly. The tests read and write the Health, MaxHealth and Texts fields
    // directly and leave the methods to the code under test.
    static void Describe(engine::reflection::ClassBuilder<PlayerProbe, fp_Component>& c) {
        c.method("get_Value_Health", &PlayerProbe::get_Value_Health);
        c.method("set_Value_Health", &PlayerProbe::set_Value_Health);
        c.method("get_Value_MaxHealth", &PlayerProbe::get_Value_MaxHealth);
        c.method("Receive_HudText", &PlayerProbe::Receive_HudText);
    }
    float get_Value_Health() { return Health; }
    void set_Value_Health(float v) { Health = v; }
    float get_Value_MaxHealth() { return MaxHealth; }
    void Receive_HudText(std::string text) { Texts.push_back(std::move(text)); }
    float Health = 100.0f;
    float MaxHealth = 100.0f;
    std::vector<std::string> Texts;
};

class PickupTest : public WeaponFixture {
protected:
    // The base fixture is set up first. The component types must be registered before any test
    // adds one, and the audio log is cleared because it is reached through static calls, so plays
    // logged earlier would add to the counts taken by Plays().
    void SetUp() override {
        WeaponFixture::SetUp();
        engine::reflection::Register<PlayerProbe, fp_HealthPickup, fp_UnitPickup, fp_SlowMotionPickup,
                                     fp_TimedStatePickup, fp_WeaponPickup>();
        engine::AudioLog::Clear();
        // The waits in the tests are built on this length: a taken pickup stays until its sound
        // ends, so at 0.4 s it is still there and at 0.6 s it is gone. Changing the 0.5 s means
        // changing those waits too.
        pickupClip = engine::AudioClip::Create("Pickup", 0.5f);
        failClip = engine::AudioClip::Create("Fail", 0.2f);
    }
    // Builds the usual player with a first-person hub, tagged as the player and carrying a
    // collider and a PlayerProbe. A test that needs its own preparation must assign beforeWake
    // before calling this, because the hook is wrapped here and then run by MakePlayer.
    void MakeFirstPersonPlayer(const std::vector<WeaponSetup>& weapons = {}, int startWeapon = 0) {
        firstPersonHub = true;
        // The test's hook is copied and captured by value, since beforeWake is overwritten on the
        // next line. It runs last inside the new hook, so it can already use player; the
        // timed-state copy test adds a state to the probe that way.
        std::function<void()> outer = beforeWake;
        beforeWake = [this, outer] {
            root->setTag(std::string(inventory_names::kPlayerTag));
            body = root->AddComponent<engine::BoxCollider>();
            player = root->AddComponent<PlayerProbe>();
            if (outer) outer();
        };
        MakePlayer(weapons, startWeapon);
        // The cast is unchecked. It holds only because firstPersonHub was set before MakePlayer
        // built the hub.
        fpHub = static_cast<fp_FirstPersonEventHandler*>(hub);
    }
    // Returns a pickup that is awake and has had its Start. Only the item name and the two sounds
    // are set before waking; whatever a test changes on the result, such as RespawnDelay or
    // Amount, is set after Start and must still take effect.
    template <class P>
    P* MakePickup(const std::string& item = "Bullets", Vector3 at = Vector3(0, 1, 5)) {
        GameObject* go = GameObject::Create("Pickup");
        // Kept inactive until all parts are on and the fields are filled in. A pickup that starts
        // without its collider or audio source logs an error and switches itself off, so adding
        // parts to a live object would depend on their order.
        go->SetActive(false);
        go->transform()->setPosition(at);
        go->AddComponent<engine::BoxCollider>();
        go->AddComponent<engine::AudioSource>();
        go->AddComponent<engine::MeshRenderer>();
        P* pickup = go->AddComponent<P>();
        pickup->ItemName = item;
        pickup->PickupSound = pickupClip;
        pickup->FailSound = failClip;
        go->SetActive(true);
        Steps(1);  // Start
        return pickup;
    }
    // Calls the handler directly with the player's collider, so no physics overlap is needed and
    // the distance to the player doesn't matter. The call also gets through when the pickup is
    // disabled or its object inactive, which the tests of broken and depleted pickups use.
    void Touch(fp_Pickup* pickup) { pickup->OnTriggerEnter(body); }
    void Leave(fp_Pickup* pickup) { pickup->OnTriggerExit(body); }
    // Counts the plays of a clip since SetUp, over all the pickups in the test together.
    static int Plays(const char* clip) { return static_cast<int>(engine::AudioLog::ForClip(clip).size()); }

    engine::AudioClip* pickupClip = nullptr;
    engine::AudioClip* failClip = nullptr;
    engine::BoxCollider* body = nullptr;
    PlayerProbe* player = nullptr;
    fp_FirstPersonEventHandler* fpHub = nullptr;
};

// Two contacts fail for different reasons: the stranger has the right tag but no hub, and the
// player has a hub but for a moment the wrong tag. The third, with both in place, succeeds on the
// same pickup, so the ignored contacts left nothing behind that blocks it.
TEST_F(PickupTest, OnlyATaggedObjectWithAFirstPersonHubTakesAnything) {
    MakeFirstPersonPlayer();
    auto* pickup = MakePickup<fp_HealthPickup>();
    pickup->HealthAmount = 10;
    player->Health = 50;

    GameObject* stranger = GameObject::Create("Stranger");  // tagged, but without a hub
    stranger->setTag(std::string(inventory_names::kPlayerTag));
    pickup->OnTriggerEnter(stranger->AddComponent<engine::BoxCollider>());
    root->setTag("Untagged");
    Touch(pickup);
    EXPECT_EQ(player->Health, 50);
    EXPECT_FALSE(pickup->Depleted);
    // Counts every clip, the fail sound included: a contact by something that is no recipient is
    // ignored silently, unlike a refusal to a real player.
    EXPECT_EQ(engine::AudioLog::count(), 0);

    root->setTag(std::string(inventory_names::kPlayerTag));
    Touch(pickup);
    EXPECT_EQ(player->Health, 60);
    EXPECT_TRUE(pickup->Depleted);
    EXPECT_EQ(Plays("Pickup"), 1);
    EXPECT_EQ(player->Texts, std::vector<std::string>{pickup->GiveMessage});
    Touch(pickup);  // a depleted pickup ignores contacts
    EXPECT_EQ(player->Health, 60);
}

// Each pass leaves out one of the two parts: first the collider, then the audio source. MakePickup
// can't be used because it adds both. The log capture lives inside the loop, so the single
// expected error is counted per pass.
TEST_F(PickupTest, APickupWithoutItsColliderOrAudioSourceSaysSoAndStaysOff) {
    MakeFirstPersonPlayer();
    player->Health = 10;
    for (bool collider : {false, true}) {
        engine::LogCapture log;
        GameObject* go = GameObject::Create("Broken");
        if (collider) go->AddComponent<engine::BoxCollider>();
        else go->AddComponent<engine::AudioSource>();
        auto* pickup = go->AddComponent<fp_HealthPickup>();
        Steps(1);
        EXPECT_FALSE(pickup->enabled());
        EXPECT_EQ(log.count(engine::LogType::Error), 1);
        // The direct call reaches the handler even though the component is disabled. Health is 10
        // of 100, so a pickup that still worked would give here and the checks below would fail.
        Touch(pickup);
        EXPECT_FALSE(pickup->Depleted);
        EXPECT_EQ(player->Health, 10);
    }
}

// The second Touch comes without a Leave between, so it belongs to the same contact and stays
// silent. Leave ends the contact, and the next Touch sounds and reports again: two sounds and two
// messages for three touches.
TEST_F(PickupTest, ARefusalSoundsAndReportsOncePerContact) {
    MakeFirstPersonPlayer();
    auto* pickup = MakePickup<fp_HealthPickup>();  // full health refuses
    Touch(pickup);
    Touch(pickup);
    EXPECT_EQ(Plays("Fail"), 1);
    EXPECT_EQ(player->Texts.size(), 1u);
    Leave(pickup);
    Touch(pickup);
    EXPECT_EQ(Plays("Fail"), 2);
    EXPECT_EQ(player->Texts, (std::vector<std::string>{pickup->FailMessage, pickup->FailMessage}));
}

TEST_F(PickupTest, WithoutRespawnDelayThePickupIsDestroyedOnceItsSoundHasEnded) {
    MakeFirstPersonPlayer();
    auto* pickup = MakePickup<fp_HealthPickup>();
    pickup->RespawnDelay = 0;
    player->Health = 10;
    // The Ref turns false once the object is destroyed. The raw pickup pointer would dangle by
    // then and can't be used for the check.
    engine::Ref<GameObject> go(pickup->gameObject());
    Touch(pickup);
    Run(0.4f);
    EXPECT_TRUE(go);  // the 0.5 s sound still plays
    Run(0.2f);
    EXPECT_FALSE(go);
}

TEST_F(PickupTest, ARemovedPickupComesBackAfterTenSecondsGrownFromNothing) {
    MakeFirstPersonPlayer();
    auto* pickup = MakePickup<fp_HealthPickup>();
    pickup->RespawnGrowTime = 2.0f;
    player->Health = 10;
    GameObject* go = pickup->gameObject();
    Touch(pickup);
    // Moved after being taken, so that the position check after the respawn shows a return to the
    // starting place and not just that the object stayed where it was.
    go->transform()->setPosition(Vector3(3, 3, 3));
    Run(0.6f);
    EXPECT_FALSE(go->activeSelf());
    Run(9.5f);
    EXPECT_FALSE(go->activeSelf());
    Run(0.5f);
    ASSERT_TRUE(go->activeSelf());
    EXPECT_FALSE(pickup->Depleted);
    EXPECT_EQ(go->transform()->position(), Vector3(0, 1, 5));
    // At most about 0.1 s of the growth has passed here, so the scale must still be near zero. The
    // last check allows 6 s, well over the grow time of 2 s, and a tolerance of 0.05.
    EXPECT_LT(go->transform()->localScale().x, 0.1f);
    EXPECT_TRUE(go->GetComponent<engine::Renderer>()->enabled());
    Run(6.0f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 0.05f);
}

// Covers the motion of an idle pickup in three parts: bobbing and spinning, facing a camera that
// isn't there, and a crate with a rigidbody that freezes when it comes to rest.
TEST_F(PickupTest, AnIdlePickupBobsAndSpinsAndAPhysicsPickupFreezesOnceAtRest) {
    MakeFirstPersonPlayer();
    struct Row {
        float rate, amplitude;
        bool bobs;
    };
    // Bobbing needs both a rate and an amplitude; with either at zero the height stays put.
    // Spinning is independent of that, so the angle is checked in every row.
    for (const Row& r : {Row{1, 0.5f, true}, Row{0, 0.5f, false}, Row{1, 0, false}}) {
        SCOPED_TRACE(r.rate + r.amplitude);
        auto* pickup = MakePickup<fp_HealthPickup>();
        pickup->BobRate = r.rate;
        pickup->BobAmplitude = r.amplitude;
        pickup->Spin = Vector3(0, 90, 0);
        // Both start values lie beyond any height reached near y = 1, so the first sample replaces
        // them both.
        float lowest = 10, highest = -10;
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            lowest = std::min(lowest, pickup->transform()->position().y);
            highest = std::max(highest, pickup->transform()->position().y);
        }
        EXPECT_EQ(highest - lowest > 0.5f, r.bobs);
        EXPECT_GT(pickup->transform()->localEulerAngles().y, 80.0f);  // a second at 90 degrees a second
    }
    auto* facing = MakePickup<fp_HealthPickup>();  // no main camera: neither spins nor turns
    facing->FaceCamera = true;
    facing->Spin = Vector3(0, 90, 0);
    // Thirty frames are half a second, so a spin of 90 degrees a second would show as 45 degrees
    // here. FaceCamera takes the place of the spin even with no camera to face.
    Steps(30);
    EXPECT_NEAR(facing->transform()->localEulerAngles().y, 0.0f, 1e-3f);

    GameObject* go = GameObject::Create("Crate");
    // Built by hand because it needs a second collider and a rigidbody before it wakes, which
    // MakePickup doesn't provide.
    go->SetActive(false);
    go->transform()->setPosition(Vector3(3, 0.5f, 3));
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<engine::BoxCollider>();  // the solid one beside the trigger
    go->AddComponent<engine::AudioSource>();
    // Hides the fixture's member of the same name: from here on body is the crate's rigidbody, not
    // the player's collider.
    auto* body = go->AddComponent<engine::Rigidbody>();
    go->AddComponent<fp_HealthPickup>();
    go->SetActive(true);
    Steps(2);
    EXPECT_FALSE(body->isKinematic());
    // While the body is awake the pickup leaves it to physics. Putting it to sleep stands for
    // coming to rest, and one step later it must be kinematic with its solid collider off.
    body->Sleep();
    Steps(1);
    EXPECT_TRUE(body->isKinematic());
    // The checks below rely on the colliders coming back in the order they were added: the trigger
    // first, the solid one second.
    const auto colliders = go->GetComponents<engine::Collider>();
    EXPECT_TRUE(colliders[0]->enabled());  // only the trigger is left
    EXPECT_FALSE(colliders[1]->enabled());
}

// Health before, maximum, dead, amount -> given, health after.
TEST_F(PickupTest, HealthUpToTheMaximumAndNeverToTheDead) {
    struct Row {
        float health, max;
        bool dead;
        float amount;
        bool given;
        float after;
    };
    // In the first row 95 + 10 would be 105 and is cut to 100, which still counts as given. The
    // rows at -1 and 0 refuse on health alone, with Dead off; the last refuses on Dead alone, with
    // health at 40.
    const Row rows[] = {
        {95, 100, false, 10, true, 100},  {50, 100, false, 10, true, 60},   {100, 100, false, 10, false, 100},
        {-1, 100, false, 10, false, -1},  {0, 100, false, 10, false, 0},    // killed to exactly 0
        {40, 100, true, 10, false, 40},   // Dead running
    };
    MakeFirstPersonPlayer();
    auto* pickup = MakePickup<fp_HealthPickup>();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.health);
        player->Health = r.health;
        player->MaxHealth = r.max;
        hub->Dead->setActive(r.dead);
        pickup->HealthAmount = r.amount;
        // Calls the giving step itself, past the contact handling, so one pickup can serve all the
        // rows even after it has given. Dead is set anew for each row, so no row inherits it from
        // the one before.
        EXPECT_EQ(pickup->TryGive(fpHub), r.given);
        EXPECT_EQ(player->Health, r.after);
    }
}

// Follows one slow-motion pickup through its whole course: refused while the time scale isn't
// normal, then taken, faded to 0.2, removed, brought back, and faded up to exactly 1.
TEST_F(PickupTest, SlowMotionFadesToAFifthAndBackAfterTheRespawn) {
    MakeFirstPersonPlayer();
    auto* pickup = MakePickup<fp_SlowMotionPickup>();
    pickup->RespawnDelay = 2.0f;
    fp_TimeUtility::SetTimeScale(0.5f);
    EXPECT_FALSE(pickup->TryGive(fpHub));  // another effect holds the time scale
    fp_TimeUtility::SetTimeScale(1.0f);
    Touch(pickup);
    ASSERT_TRUE(pickup->Depleted);
    // Waits for the pickup to go without fixing the length of the fade. The limit of 600 frames
    // makes a pickup that never goes fail the checks below instead of hanging the test.
    for (int i = 0; i < 600 && pickup->gameObject()->activeSelf(); ++i) Steps(1);
    EXPECT_EQ(Time::timeScale(), 0.2f);  // the fade ends on its target, then the pickup goes
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    Run(10.0f);  // 2 s of game time at a fifth of the speed
    EXPECT_TRUE(pickup->gameObject()->activeSelf());
    Steps(300);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// What ends at once is the pickup's depleted state, one frame after the death. The time scale is
// still allowed 400 frames to get back, and is compared with a tolerance.
TEST_F(PickupTest, SlowMotionEndsAtOnceWhenThePlayerDies) {
    MakeFirstPersonPlayer();
    auto* pickup = MakePickup<fp_SlowMotionPickup>();
    Touch(pickup);
    Steps(30);
    EXPECT_LT(Time::timeScale(), 1.0f);
    hub->Dead->setActive(true);
    Steps(1);
    EXPECT_FALSE(pickup->Depleted);  // back at once
    Steps(400);
    EXPECT_NEAR(Time::timeScale(), 1.0f, 0.001f);
}

// With a respawn delay of 0 the pickup is destroyed and never returns, so no respawn can bring the
// time scale back. Normal time must be restored by the time the object is gone, or the game would
// stay slow.
TEST_F(PickupTest, ASlowMotionPickupThatIsDestroyedSetsNormalTimeBack) {
    MakeFirstPersonPlayer();
    auto* pickup = MakePickup<fp_SlowMotionPickup>();
    pickup->RespawnDelay = 0;
    engine::Ref<GameObject> go(pickup->gameObject());
    Touch(pickup);
    Steps(200);
    EXPECT_FALSE(go);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// For this pickup RespawnDelay is also the length of the state. At 2.9 s the timer still runs and
// at 3.1 s it has ended, after which the same pickup gives again. TryGive is called directly, so
// only the running timer can cause the refusal.
TEST_F(PickupTest, ATimedStateLastsTheRespawnDelayAndRefusesWhileOn) {
    MakeFirstPersonPlayer();
    auto* pickup = MakePickup<fp_TimedStatePickup>();
    pickup->RespawnDelay = 3.0f;
    EXPECT_TRUE(pickup->TryGive(fpHub));
    EXPECT_FALSE(pickup->TryGive(fpHub));
    Run(2.9f);
    EXPECT_TRUE(pickup->StateTimer.value.Active());
    Run(0.2f);
    EXPECT_FALSE(pickup->StateTimer.value.Active());
    EXPECT_TRUE(pickup->TryGive(fpHub));
}

// A copy made while its original waits to come back has no share in that wait: woken, it goes
// as an empty pickup does and comes back after its own delay, and its respawn leaves the
// original's pending, which comes back at its own time.
TEST_F(PickupTest, APickupCopiedMidRespawnComesBackOnItsOwn) {
    MakeFirstPersonPlayer();
    auto* pickup = MakePickup<fp_HealthPickup>();
    pickup->RespawnDelay = 4.0f;
    player->Health = 10;
    GameObject* go = pickup->gameObject();
    Touch(pickup);
    Run(1.6f);  // the sound ends at 0.5 s, and the pickup is away until 4.5 s
    ASSERT_FALSE(go->activeSelf());
    auto* copy = engine::Object::Instantiate(pickup);
    // Set before the copy wakes, so that its wait runs on 1 s instead of the 4 s it was copied
    // with.
    copy->RespawnDelay = 1.0f;
    copy->gameObject()->SetActive(true);
    Steps(2);
    EXPECT_FALSE(copy->gameObject()->activeSelf()) << "an empty copy goes";
    // The copy woke at 1.6 s and went at once, so it is due back at about 2.6 s. This run ends
    // near 2.8 s, when the original still has more than a second and a half to wait.
    Run(1.2f);
    EXPECT_TRUE(copy->gameObject()->activeSelf()) << "and comes back after its own delay";
    EXPECT_FALSE(copy->Depleted);
    EXPECT_TRUE(copy->GetComponent<engine::Renderer>()->enabled());
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(pickup->RespawnTimer.value.Active()) << "the original's return still waits";
    // Ends near 4.7 s, just past the original's return at 4.5 s. Had the copy's respawn cancelled
    // or restarted that wait, the original would still be away.
    Run(1.9f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(pickup->Depleted);
}

// A copy made while the state is on has no part in it: destroyed, it ends nothing, and the
// state goes off at its original's time.
TEST_F(PickupTest, ACopyOfATimedStatePickupLeavesItsOriginalsStateAlone) {
    const std::string state(inventory_names::kTimedState);
    // The probe needs a state of this name for the pickup to switch on; StateEnabled then shows
    // the effect on the player, not just the pickup's timer. The player exists by the time this
    // hook runs.
    beforeWake = [&] { player->States.push_back(std::make_shared<fp_State>("PlayerProbe", state)); };
    MakeFirstPersonPlayer();
    auto* pickup = MakePickup<fp_TimedStatePickup>();
    pickup->RespawnDelay = 3.0f;
    ASSERT_TRUE(pickup->TryGive(fpHub));
    ASSERT_TRUE(player->StateEnabled(state));
    auto* copy = engine::Object::Instantiate(pickup);
    engine::Object::Destroy(copy->gameObject());
    // The copy is destroyed with half a second of the 3 s state left over. An end triggered by the
    // copy would show in the next check, while the original's own end comes by 3.1 s.
    Run(2.5f);
    EXPECT_TRUE(player->StateEnabled(state));
    EXPECT_FALSE(pickup->TryGive(fpHub)) << "refused while the state is on";
    Run(0.6f);
    EXPECT_FALSE(player->StateEnabled(state));
}

TEST_F(PickupTest, AUnitPickupGivesUnitsByName) {
    // The pistol starts with ten rounds in its magazine. GetUnitCount doesn't include those, so
    // the 3 found at the end came from the pickup alone.
    beforeWake = [&] { inventory->TryGiveUnitBank(clip, 10, 0); };
    MakeFirstPersonPlayer({{"Pistol"}}, 1);
    Run(0.7f);
    auto* pickup = MakePickup<fp_UnitPickup>("Bullets");
    pickup->Amount = 3;
    Touch(pickup);
    EXPECT_TRUE(pickup->Depleted);
    EXPECT_EQ(inventory->GetUnitCount(bullets), 3);
}

// The cap leaves room for one unit of each type, and both pickups hold three. Both hand over one
// and keep two; only the bullets count as taken, because the wielded pistol is empty and uses
// them.
TEST_F(PickupTest, AUnitPickupPastTheCapSucceedsOnlyByReloadingAnEmptyWeaponOfItsClipType) {
    beforeWake = [&] {
        inventory->TryGiveUnitBank(clip, 0, 0);
        inventory->CapsEnabled = true;
        inventory->SetItemCap(bullets, 1);
    };
    MakeFirstPersonPlayer({{"Pistol"}}, 1);
    Run(0.7f);
    // Both cases depend on this starting point. With rounds in the pistol the bullets would be
    // refused as well, and with another clip type the shells could pass.
    ASSERT_EQ(hub->CurrentWeaponAmmoCount->Get(), 0);
    ASSERT_EQ(fpHub->CurrentWeaponClipType->Get(), "Bullets");

    auto* other = MakePickup<fp_UnitPickup>("Shells");  // another clip type: no reload saves it
    // Created after the pickup has started, so the pickup must find its unit type by name when it
    // gives, not in Start.
    fp_UnitType* shells = engine::ScriptableObject::CreateInstance<fp_UnitType>();
    shells->setName("Shells");
    inventory->SetItemCap(shells, 1);
    other->Amount = 3;
    EXPECT_FALSE(other->TryGive(fpHub));
    EXPECT_EQ(inventory->GetUnitCount(shells), 1);  // units given before the refusal stay given
    EXPECT_EQ(other->UnitsLeft(), 2);

    auto* pickup = MakePickup<fp_UnitPickup>("Bullets");
    pickup->Amount = 3;
    EXPECT_TRUE(pickup->TryGive(fpHub));  // one unit fits, then the empty pistol reloads
    EXPECT_TRUE(hub->Reload->Active());
    // The reload has begun but hasn't yet drawn the unit from the reserve, so the one that fitted
    // is still counted.
    EXPECT_EQ(inventory->GetUnitCount(bullets), 1);
    EXPECT_EQ(pickup->UnitsLeft(), 2);
}

// What a unit pickup hands over leaves it: with room for part, it keeps the rest for the next
// contact, goes once empty, and a respawn brings back the full amount.
TEST_F(PickupTest, AUnitPickupGivesNoMoreThanItsAmountAndComesBackFull) {
    beforeWake = [&] { inventory->TryGiveUnitBank(clip, 10, 0); };
    MakeFirstPersonPlayer({{"Pistol"}}, 1);
    Run(0.7f);
    fp_UnitType* shells = engine::ScriptableObject::CreateInstance<fp_UnitType>();
    shells->setName("Shells");
    inventory->CapsEnabled = true;
    inventory->SetItemCap(shells, 2);
    auto* pickup = MakePickup<fp_UnitPickup>("Shells");
    pickup->Amount = 3;

    int handedOver = 0;
    // Leaves first so that a refusal on an earlier contact doesn't silence this one. What the
    // pickup gave is added up and then taken out of the inventory, so each contact starts with no
    // shells and room for two.
    const auto contact = [&] {
        Leave(pickup);
        Touch(pickup);
        const int got = inventory->GetUnitCount(shells);
        handedOver += got;
        if (got > 0) inventory->TryRemoveUnits(shells, got);  // spent: room for two again
    };
    contact();
    EXPECT_EQ(handedOver, 2);
    EXPECT_FALSE(pickup->Depleted);
    EXPECT_EQ(pickup->UnitsLeft(), 1);
    // Two of the three units were handed over, yet a partial gift reports as a refusal and doesn't
    // deplete the pickup.
    EXPECT_EQ(player->Texts.back(), pickup->FailMessage);
    contact();
    EXPECT_EQ(handedOver, 3);
    EXPECT_TRUE(pickup->Depleted);
    EXPECT_EQ(player->Texts.back(), pickup->GiveMessage);
    // The pickup is empty but its object is still there while the sound plays. Nothing more may
    // come out of it.
    contact();
    EXPECT_EQ(handedOver, 3);

    Run(0.6f);  // the pickup sound ends: removed
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    Run(pickup->RespawnDelay + 0.1f);
    ASSERT_TRUE(pickup->gameObject()->activeSelf());
    EXPECT_EQ(pickup->UnitsLeft(), 3);
    // Full again with three, the pickup gives the two that fit: 3 + 2 = 5.
    contact();
    EXPECT_EQ(handedOver, 5);
}

TEST_F(PickupTest, AWeaponPickupWieldsTheWeaponNamedLikeIt) {
    fp_UnitBankType* rifle = nullptr;
    beforeWake = [&] {
        inventory->AutoWield = {false, false, false, false, false};  // only the pickup wields
    };
    rifle = engine::ScriptableObject::CreateInstance<fp_UnitBankType>();
    rifle->setName("Rifle");
    rifle->UnitType = bullets;
    rifle->Capacity = 10;
    // The pickup looks for its item by name, and the weapon it wields must have that same name, so
    // the fixture's magazine type is renamed to match the weapon.
    clip->setName("Pistol");
    MakeFirstPersonPlayer({{"Pistol"}, {"1Rifle", 1, rifle}});
    Run(0.3f);

    auto* pistol = MakePickup<fp_WeaponPickup>("Pistol");
    pistol->ExtraAmount = 30;
    Touch(pistol);
    EXPECT_TRUE(pistol->Depleted);
    // The switch is only under way here. The current weapon's name is read after a wait that lets
    // it finish, which also leaves SetWeapon inactive for the rifle case.
    EXPECT_TRUE(hub->SetWeapon->Active());
    Run(0.7f);
    EXPECT_EQ(hub->CurrentWeaponName->Get(), "Pistol");
    EXPECT_EQ(Bank(clip)->Count, 10);  // the magazine is full
    EXPECT_EQ(inventory->GetUnitCount(bullets), 30);  // the rest waits in the reserve

    auto* mismatched = MakePickup<fp_WeaponPickup>("Rifle");  // the weapon's object is "1Rifle"
    Touch(mismatched);
    EXPECT_TRUE(mismatched->Depleted);
    EXPECT_EQ(inventory->GetItemCount(rifle), 1);
    // The rifle went into the inventory, but no weapon object is called just "Rifle". The pickup
    // still counts as taken and no switch starts.
    EXPECT_FALSE(hub->SetWeapon->Active());
}

TEST_F(PickupTest, AWeaponPickupRefusesTheDeadAndAsksForExtraUnitsOnlyWhenItHasSome) {
    clip->setName("Pistol");
    MakeFirstPersonPlayer({{"Pistol"}});
    int ammoAttempts = 0;
    using Attempt = engine::Delegate<bool(engine::reflection::Value)>;
    // Replaces the hub's answer to AddAmmo with one that counts and always refuses. That shows how
    // often the pickup asks and that a refusal doesn't undo the weapon it gave.
    fpHub->AddAmmo->Try = Attempt::Lambda([&](engine::reflection::Value) {
        ++ammoAttempts;
        return false;
    });

    auto* pickup = MakePickup<fp_WeaponPickup>("Pistol");
    hub->Dead->setActive(true);
    EXPECT_FALSE(pickup->TryGive(fpHub));
    // The refusal must come before the item is handed over, so a dead player ends up without the
    // pistol.
    EXPECT_EQ(inventory->GetItemCount(clip), 0);
    hub->Dead->setActive(false);
    EXPECT_TRUE(pickup->TryGive(fpHub));
    EXPECT_EQ(ammoAttempts, 0);
    pickup->ExtraAmount = 5;
    EXPECT_TRUE(pickup->TryGive(fpHub));  // taken though nobody took the extra units
    EXPECT_EQ(ammoAttempts, 1);
}

}  // namespace
}  // namespace fp::testing
