#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "dialogue/integration/selection/ProximitySelector.h"
#include "dialogue/integration/selection/tests/SelectionFixture.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/input/InputInjection.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace dialogue {
namespace {

using engine::InputInjection;
using engine::KeyCode;
using engine::Vector3;

class ProximityTest : public testing::SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        selector = player->AddComponent<ProximitySelector>();
        log.Listen(*selector);
        Step();  // Start: use is held off from here
    }
    // A usable far off the player, entered and left by hand.
    static engine::GameObject* Thing(const std::string& name) { return Box(name, 100, true); }
    void Enter(engine::GameObject* go) { selector->OnTriggerEnter(go->GetComponent<engine::Collider>()); }
    void Leave(engine::GameObject* go) { selector->OnTriggerExit(go->GetComponent<engine::Collider>()); }
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (Usable* u : selector->usablesInRange()) names.push_back(u->gameObject()->name());
        return names;
    }
    static void Use() {
        InputInjection::TapKey(KeyCode::Space);
        Step();
    }
    static void RunSeconds(float seconds) { engine::Runtime::runFor(seconds); }

    ProximitySelector* selector = nullptr;
    testing::EventLog log;
};

TEST_F(ProximityTest, TheNewestEntryIsTheTargetAndTheEarliestLeftTakesOverWhenItLeaves) {
    engine::GameObject* a = Thing("A");
    engine::GameObject* b = Thing("B");
    Enter(a);
    Enter(b);
    EXPECT_EQ(selector->CurrentUsable(), b->GetComponent<Usable>());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "B"}));
    Leave(b);
    EXPECT_EQ(selector->CurrentUsable(), a->GetComponent<Usable>());
    EXPECT_EQ(selector->currentHeading(), "A");
    EXPECT_EQ(log.events, (std::vector<std::string>{"+A", "+B", "-B", "+A"})) << "a fresh selected event for A";

    // A then B again, A leaves: only A is forgotten, B stays the target, nothing is raised.
    Enter(b);
    log.events.clear();
    Leave(a);
    EXPECT_EQ(selector->CurrentUsable(), b->GetComponent<Usable>());
    EXPECT_EQ(Listed(), std::vector<std::string>{"B"});
    EXPECT_TRUE(log.events.empty());
    Leave(b);
    EXPECT_EQ(selector->CurrentUsable(), nullptr);
    EXPECT_EQ(selector->currentHeading(), "");
    EXPECT_EQ(log.events, std::vector<std::string>{"-B"});
}

// A cart with a box and a sphere collider, both inside: it stays in range until the last one
// is out, whether it leaves with an exit or goes without one (disabled, deactivated, destroyed).
TEST_F(ProximityTest, AUsableWithTwoCollidersStaysInRangeUntilTheLastOneIsOut) {
    using Out = std::function<void(engine::Collider*)>;
    const Out exits = [this](engine::Collider* c) { selector->OnTriggerExit(c); };
    const Out disabled = [](engine::Collider* c) { c->setEnabled(false); };
    const Out destroyed = [](engine::Collider* c) { engine::Object::Destroy(c); };
    const struct {
        const char* name;
        Out first, second;
    } cases[] = {
        {"both exit", exits, exits},
        {"one exits, the other is disabled", exits, disabled},
        {"one is destroyed, the other exits", destroyed, exits},
        {"one is disabled, the other is destroyed", disabled, destroyed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* cart = Thing("Cart");
        engine::Collider* box = cart->GetComponent<engine::Collider>();
        engine::Collider* sphere = cart->AddComponent<engine::SphereCollider>();
        log.events.clear();
        selector->OnTriggerEnter(box);
        selector->OnTriggerEnter(sphere);
        selector->OnTriggerEnter(sphere);  // heard twice, counted once
        EXPECT_EQ(Listed(), std::vector<std::string>{"Cart"});
        c.first(sphere);
        Step(2);  // a destruction is done at the end of the frame
        EXPECT_EQ(selector->CurrentUsable(), cart->GetComponent<Usable>()) << "the box is still inside";
        c.second(box);
        Step(2);
        EXPECT_EQ(selector->CurrentUsable(), nullptr);
        EXPECT_TRUE(Listed().empty());
        EXPECT_EQ(log.events, (std::vector<std::string>{"+Cart", "+Cart", "+Cart", "-Cart"}));
        engine::Object::Destroy(cart);
        Step();
    }
}

// What the engine sends no exit for: a usable deactivated inside, the player's own area
// deactivated (it hears its colliders enter again when it is back), a copy of the player.
TEST_F(ProximityTest, NoExitMessageLeavesAUsableStuckInRange) {
    engine::GameObject* cart = Thing("Cart");
    cart->AddComponent<engine::SphereCollider>();
    const auto enterAll = [&] {
        for (engine::Collider* c : cart->GetComponents<engine::Collider>()) selector->OnTriggerEnter(c);
    };
    enterAll();
    cart->SetActive(false);
    Step();
    EXPECT_EQ(selector->CurrentUsable(), nullptr);
    EXPECT_EQ(log.events, (std::vector<std::string>{"+Cart", "+Cart", "-Cart"}));
    cart->SetActive(true);
    enterAll();
    EXPECT_EQ(selector->CurrentUsable(), cart->GetComponent<Usable>());

    log.events.clear();
    player->SetActive(false);
    EXPECT_EQ(selector->CurrentUsable(), nullptr);
    EXPECT_EQ(log.events, std::vector<std::string>{"-Cart"});
    player->SetActive(true);
    Step();
    EXPECT_TRUE(Listed().empty()) << "left while the area was away";
    enterAll();
    selector->OnTriggerExit(cart->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(selector->CurrentUsable(), cart->GetComponent<Usable>()) << "the sphere is still inside";
    selector->OnTriggerExit(cart->GetComponent<engine::SphereCollider>());
    EXPECT_EQ(selector->CurrentUsable(), nullptr) << "counted once after coming back";

    selector->setEnabled(false);  // switched off, the area still reports
    enterAll();
    EXPECT_EQ(Listed(), std::vector<std::string>{"Cart"});
    engine::GameObject* copy = engine::Object::Instantiate(player);
    Step();
    EXPECT_TRUE(copy->GetComponent<ProximitySelector>()->usablesInRange().empty());
    EXPECT_EQ(copy->GetComponent<ProximitySelector>()->CurrentUsable(), nullptr);
}

// The player as the physics sees it: a kinematic body carrying the trigger area (radius 2) and
// its own capsule (radius 0.5), both able to touch what comes near.
class ProximityPhysicsTest : public ProximityTest {
protected:
    void SetUp() override {
        ProximityTest::SetUp();
        player->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        area = player->AddComponent<engine::SphereCollider>();
        area->setIsTrigger(true);
        area->setRadius(2.0f);
        body = player->AddComponent<engine::CapsuleCollider>();
    }
    static void Place(engine::GameObject* go, Vector3 position) {
        go->transform()->setPosition(position);
        Step(3);
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(log.events.begin(), log.events.end(), event));
    }
    engine::SphereCollider* area = nullptr;
    engine::CapsuleCollider* body = nullptr;
};

// An NPC's talk zone (a 1 m trigger box) that the area and the body both touch stays in range
// while either does: at 0.8 m both touch it, at 1.8 m only the area, at 3.5 m neither. A collider
// switched off and on within one frame enters again and still counts once.
TEST_F(ProximityPhysicsTest, AUsableStaysInRangeUntilNoColliderOfThePlayerTouchesIt) {
    engine::GameObject* npc = engine::GameObject::Create("NPC");
    auto* zone = npc->AddComponent<engine::BoxCollider>();
    zone->setIsTrigger(true);
    npc->AddComponent<Usable>();
    Place(npc, Vector3(0, 0, 50));
    const auto toggled = [](engine::Collider* c) {
        c->setEnabled(false);
        c->setEnabled(true);
    };
    const struct {
        const char* name;
        std::function<void()> whileBothTouch;
    } cases[] = {
        {"both touch, then leave one after the other", [] {}},
        {"the body switched off and on within a frame", [&] { toggled(body); }},
        {"the talk zone switched off and on within a frame", [&] { toggled(zone); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.events.clear();
        Place(npc, Vector3(0, 0, 0.8f));
        ASSERT_EQ(selector->CurrentUsable(), npc->GetComponent<Usable>());
        c.whileBothTouch();
        Step(3);
        Place(npc, Vector3(0, 0, 1.8f));
        EXPECT_EQ(selector->CurrentUsable(), npc->GetComponent<Usable>()) << "the area still touches it";
        EXPECT_EQ(Listed(), std::vector<std::string>{"NPC"});
        EXPECT_EQ(Count("-NPC"), 0);
        Place(npc, Vector3(0, 0, 3.5f));
        EXPECT_EQ(selector->CurrentUsable(), nullptr);
        EXPECT_TRUE(Listed().empty());
        EXPECT_EQ(Count("-NPC"), 1);
        Place(npc, Vector3(0, 0, 50));
    }

    // The one collider still touching is switched off: no exit comes, the range ends anyway.
    log.events.clear();
    Place(npc, Vector3(0, 0, 1.8f));
    ASSERT_EQ(selector->CurrentUsable(), npc->GetComponent<Usable>());
    area->setEnabled(false);
    Step(3);
    EXPECT_EQ(selector->CurrentUsable(), nullptr);
    EXPECT_EQ(log.events, (std::vector<std::string>{"+NPC", "-NPC"}));
    area->setEnabled(true);
    Step(3);
    EXPECT_EQ(selector->CurrentUsable(), npc->GetComponent<Usable>()) << "it enters afresh";
}

// A conversation switched the selector off; the player is then deactivated and comes back 100 m
// away. Switched on again, the selector lets the chest it left behind go (deselected, out of the
// use key's reach), also when it is switched on within the frame of the return; what the area
// still touches where it comes back stays.
TEST_F(ProximityPhysicsTest, SwitchedOffAndMovedWhileDeactivatedItKeepsNothingItLeftBehind) {
    engine::GameObject* chest = Box("Chest", 1, true);
    Place(chest, Vector3(0, 0, 1));
    ASSERT_EQ(selector->CurrentUsable(), chest->GetComponent<Usable>());
    RunSeconds(0.5f);
    for (const int framesAway : {3, 0}) {
        SCOPED_TRACE(framesAway);
        selector->setEnabled(false);
        player->SetActive(false);
        Step(framesAway);
        player->transform()->setPosition(Vector3(100, 0, 0));
        player->SetActive(true);
        log.events.clear();
        selector->setEnabled(true);
        if (framesAway > 0) {
            EXPECT_EQ(selector->CurrentUsable(), nullptr) << "let go when switched on";
        }
        Step(3);
        EXPECT_EQ(selector->CurrentUsable(), nullptr);
        EXPECT_TRUE(Listed().empty());
        EXPECT_EQ(log.events, std::vector<std::string>{"-Chest"});
        EXPECT_TRUE(engine::GUIDrawList::texts().empty());
        Use();
        EXPECT_TRUE(Ear(chest)->actors.empty()) << "the use key reached the chest 100 m behind";
        Place(player, Vector3(0, 0, 0));
        ASSERT_EQ(selector->CurrentUsable(), chest->GetComponent<Usable>());
    }

    // Back where it was, what the area touches there stays, with no event.
    selector->setEnabled(false);
    player->SetActive(false);
    Step(3);
    player->SetActive(true);
    Step(3);
    log.events.clear();
    selector->setEnabled(true);
    Step(3);
    EXPECT_EQ(selector->CurrentUsable(), chest->GetComponent<Usable>());
    EXPECT_EQ(Listed(), std::vector<std::string>{"Chest"});
    Use();
    EXPECT_EQ(Ear(chest)->actors.size(), 1u);
}

TEST_F(ProximityTest, ObjectsWithoutAUsableAreIgnored) {
    engine::GameObject* rock = Box("Rock", 100, false);
    Enter(rock);
    Leave(rock);
    EXPECT_EQ(selector->CurrentUsable(), nullptr);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(ProximityTest, UseIsIgnoredInTheFirstHalfSecondDuringAConversationAndHalfASecondAfter) {
    LoadFixtureDatabase();
    engine::GameObject* guard = Thing("Guard");
    Enter(guard);
    Use();
    EXPECT_TRUE(Ear(guard)->actors.empty()) << "within 0.5 s of start";
    RunSeconds(0.5f);
    Use();
    ASSERT_EQ(Ear(guard)->actors.size(), 1u);
    EXPECT_EQ(Ear(guard)->actors[0], player->transform());

    DialogueManager::StartConversation("Greeting", player->transform(), guard->transform());
    ASSERT_TRUE(DialogueManager::IsConversationActive());
    RunSeconds(1.0f);
    Use();
    DialogueManager::StopConversation();
    Step();
    ASSERT_FALSE(DialogueManager::IsConversationActive());
    RunSeconds(0.3f);
    Use();
    EXPECT_EQ(Ear(guard)->actors.size(), 1u) << "during the conversation and just after";
    RunSeconds(0.3f);
    Use();
    EXPECT_EQ(Ear(guard)->actors.size(), 2u);
}

TEST_F(ProximityTest, TouchUsesOnlyInsideAConfiguredAreaAndEveryFrameWhileTheFingerRests) {
    engine::GameObject* door = Thing("Door");
    Enter(door);
    RunSeconds(0.6f);
    selector->useKey = KeyCode::None;
    selector->useButton.clear();  // a lifted finger also releases the mouse button of the default button
    selector->enableTouch = true;
    InputInjection::BeginTouch(0, engine::Vector2(400, 300));
    Step(2);
    EXPECT_TRUE(Ear(door)->actors.empty()) << "the empty area takes no touch";
    selector->touchArea = ScaledRect::FromOrigin(ScaledRectAlignment::MiddleCenter, ScaledValue::FromPixelValue(100),
                                                 ScaledValue::FromPixelValue(100));
    Step(3);
    EXPECT_EQ(Ear(door)->actors.size(), 3u);
    InputInjection::MoveTouch(0, engine::Vector2(10, 10));
    Step();
    InputInjection::EndTouch(0);
    Step();
    EXPECT_EQ(Ear(door)->actors.size(), 3u) << "outside the area";
}

TEST_F(ProximityTest, ADestroyedUsableIsDroppedAndADestroyedTargetHandsOverToTheEarliestLeft) {
    engine::GameObject* a = Thing("A");
    engine::GameObject* b = Thing("B");
    engine::GameObject* c = Thing("C");
    Enter(a);
    Enter(b);
    Enter(c);
    engine::Object::Destroy(a);  // not the target: just forgotten
    Step();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(selector->CurrentUsable(), c->GetComponent<Usable>());
    log.events.clear();
    engine::Object::Destroy(c);  // the target: no exit comes
    Step(2);
    EXPECT_EQ(selector->CurrentUsable(), b->GetComponent<Usable>());
    EXPECT_EQ(selector->currentHeading(), "B");
    EXPECT_EQ(log.events, (std::vector<std::string>{"-none", "+B"}));
    RunSeconds(0.5f);
    Use();
    EXPECT_EQ(Ear(b)->actors.size(), 1u);
}

TEST_F(ProximityTest, ThePhysicsTriggerAreaFeedsTheListAndTheGuiShowsNameAndHintInItsColour) {
    player->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    auto* area = player->AddComponent<engine::SphereCollider>();
    area->setIsTrigger(true);
    area->setRadius(2.0f);
    engine::GameObject* chest = Thing("Chest");
    chest->GetComponent<Usable>()->overrideUseMessage = "Open";
    Step(2);
    EXPECT_EQ(selector->CurrentUsable(), nullptr);
    chest->transform()->setPosition(Vector3(0, 0, 1));
    Step(3);
    ASSERT_EQ(selector->CurrentUsable(), chest->GetComponent<Usable>());
    int names = 0;
    for (const auto* c : engine::GUIDrawList::FindAll(engine::GUIDrawKind::Label))
        if (c->text == "Chest" && c->textColor == selector->color) ++names;
    EXPECT_EQ(names, 1);
    EXPECT_NE(engine::GUIDrawList::Find(engine::GUIDrawKind::Label, "Open"), nullptr);
    chest->transform()->setPosition(Vector3(0, 0, 100));
    Step(3);
    EXPECT_EQ(selector->CurrentUsable(), nullptr);
    EXPECT_TRUE(engine::GUIDrawList::texts().empty());
}

}  // namespace
}  // namespace dialogue
