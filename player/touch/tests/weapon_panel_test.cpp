// The touch weapon panel: the layout of the carried weapons' pictures, swipes to the next or
// previous weapon, taps that holster or wield the last weapon, and the strip emptied on death.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputInjection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/ScriptableObject.h"
#include "framework/components/fp_Component.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "inventory/items/fp_Inventory.h"
#include "inventory/items/fp_ItemIdentifier.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/touch/fp_TouchWeaponPanel.h"
#include "player/touch/tests/TouchFixture.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::Vector2;
using engine::Vector3;

// Answers the current weapon and counts the previous and next weapon attempts.
class WeaponProbe : public fp_Component {
public:
    // The tests do not call these methods themselves: the hub's events reach them through the
    // names registered here, so a name has to keep its prefix and its event's name.
    static void Describe(engine::reflection::ClassBuilder<WeaponProbe, fp_Component>& c) {
        c.method("get_Value_CurrentWeaponName", &WeaponProbe::get_Value_CurrentWeaponName);
        c.method("get_Value_CurrentWeaponIndex", &WeaponProbe::get_Value_CurrentWeaponIndex);
        c.method("Attempt_SetNextWeapon", &WeaponProbe::Attempt_SetNextWeapon);
        c.method("Attempt_SetPrevWeapon", &WeaponProbe::Attempt_SetPrevWeapon);
        c.method("Started_SetWeapon", &WeaponProbe::Started_SetWeapon);
    }
    std::string get_Value_CurrentWeaponName() { return Name; }
    int get_Value_CurrentWeaponIndex() { return Index; }
    bool Attempt_SetNextWeapon() {
        ++Next;
        return true;
    }
    bool Attempt_SetPrevWeapon() {
        ++Prev;
        return true;
    }
    void Started_SetWeapon();
    std::string Name;
    int Index = 0;
    int Next = 0, Prev = 0;
    // The index of each SetWeapon start in order, including those Wield makes itself, which is why
    // tests clear it before the touch they examine.
    std::vector<int> Asked;
};

void WeaponProbe::Started_SetWeapon() {
    auto* hub = GetComponent<fp_PlayerEventHandler>();
    // A start without a readable index is recorded as -1, because 0 already stands for holstering.
    Asked.push_back(hub->SetWeapon->ArgumentAs().value_or(-1));
}

class WeaponPanelTest : public testing::TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        engine::reflection::Register<WeaponProbe, fp_TouchWeaponPanel, fp_Inventory, fp_ItemIdentifier, fp_FirstPersonCamera>();
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        GameObject* body = GameObject::Create("Player");
        // The body stays inactive while it is built, so its components wake together at
        // SetActive(true) below, when the hub, probe, inventory, camera and weapons are in place.
        body->SetActive(false);
        hub = body->AddComponent<fp_FirstPersonEventHandler>();
        weapons = body->AddComponent<WeaponProbe>();
        inventory = body->AddComponent<fp_Inventory>();
        GameObject* eye = GameObject::Create("Camera");
        eye->transform()->SetParent(body->transform());
        eye->AddComponent<engine::Camera>();
        eye->AddComponent<fp_FirstPersonCamera>();
        GameObject* panelObject = Child(ui, "WeaponPanel", Vector3::zero);
        panelObject->AddComponent<engine::BoxCollider>()->setSize(Vector3(3, 2, 0.1f));
        GameObject* container = Child(panelObject, "Container", Vector3::zero);
        // One name ties three things together: the item type given to the inventory, the weapon
        // object under the camera and the picture under the container. A picture whose name
        // differs from its weapon's would have nothing to match.
        for (const char* name : {"C", "A", "B"}) {  // listed out of order: sorted by name
            auto* type = engine::ScriptableObject::CreateInstance<fp_ItemType>();
            type->setName(name);
            GameObject* weapon = GameObject::Create(name);
            weapon->transform()->SetParent(eye->transform());
            weapon->AddComponent<fp_ItemIdentifier>()->Type = type;
            inventory->TryGiveItem(type, 0);
            Child(container, name, Vector3::zero);
        }
        body->SetActive(true);
        panel = panelObject->AddComponent<fp_TouchWeaponPanel>();
        panel->Container = container->transform();
        Start();
    }
    // The change to `name` at `index` ends.
    void Wield(const char* name, int index) {
        // The probe's answers change before the activity starts, so whatever reads the current
        // weapon during the change gets the new one. The 0.6 seconds afterwards, 36 frames, let
        // the strip finish sliding.
        weapons->Name = name;
        weapons->Index = index;
        hub->SetWeapon->TryStart(index);
        hub->SetWeapon->Stop();
        engine::Runtime::runFor(0.6f);
    }
    // Press and move fall in separate frames, so the panel sees a touch begin and then travel. The
    // finger is still down on return; the caller ends or cancels it.
    void Drag(Vector2 from, Vector2 to) {
        InputInjection::BeginTouch(1, from);
        engine::Runtime::step();
        InputInjection::MoveTouch(1, to);
        engine::Runtime::step();
    }
    fp_FirstPersonEventHandler* hub = nullptr;
    WeaponProbe* weapons = nullptr;
    fp_Inventory* inventory = nullptr;
    fp_TouchWeaponPanel* panel = nullptr;
};

TEST_F(WeaponPanelTest, CarriedWeaponsAreLaidOutInARisingRow) {
    ASSERT_EQ(panel->Weapons.size(), 3u);
    EXPECT_EQ(panel->Weapons[0]->gameObject()->name(), "A");
    Wield("A", 1);
    Wield("B", 2);
    Wield("C", 3);
    ASSERT_EQ(panel->ShownItems.size(), 3u);
    // Neighbours are (69.5, 11) apart, so the picture at position n sits at n times that step: C,
    // at position 2, is at (139, 22). The container moves by the negative of the current picture's
    // place, which brings that picture to the rest point.
    EXPECT_EQ(panel->ShownItems["A"].Picture->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(panel->ShownItems["B"].Picture->localPosition(), Vector3(69.5f, 11, 0));
    EXPECT_EQ(panel->ShownItems["C"].Picture->localPosition(), Vector3(139, 22, 0));
    EXPECT_LT(Vector3::Distance(panel->Container->localPosition(), Vector3(-139, -22, 0)), 0.01f);  // C at the rest point
}

TEST_F(WeaponPanelTest, ALeftwardSwipeAsksForTheNextWeaponOnceAndFreesTheFinger) {
    Wield("A", 1);
    Wield("C", 3);
    // B comes last because it is the middle weapon, so there is a next one to ask for.
    Wield("B", 2);
    const Vector2 centre(667, 375);
    Drag(centre, centre + Vector2(-300, 0));
    EXPECT_EQ(weapons->Next, 1);
    EXPECT_EQ(panel->TouchId(), -1);
    // The finger is still on the glass but the panel has let go of it, so neither moving further
    // nor lifting may count as a second swipe.
    InputInjection::MoveTouch(1, centre + Vector2(-400, 0));
    engine::Runtime::step();
    InputInjection::EndTouch(1);
    engine::Runtime::step();
    EXPECT_EQ(weapons->Next, 1);

    Wield("C", 3);  // the last one: the same drag only slides the strip back
    engine::Runtime::runFor(0.3f);
    Drag(centre, centre + Vector2(-300, 0));
    EXPECT_EQ(weapons->Next, 1);
    EXPECT_EQ(panel->TargetPosition, panel->CurrentItemOffset());
    InputInjection::EndTouch(1);
    engine::Runtime::step();
}

TEST_F(WeaponPanelTest, ATapHolstersWhenArmedAndWieldsTheLastWeaponWhenNot) {
    Wield("B", 2);
    // Drops the 2 that Wield's own start recorded, leaving just what the tap asks for.
    weapons->Asked.clear();
    const Vector2 centre(667, 375);
    InputInjection::BeginTouch(1, centre);
    engine::Runtime::step();
    InputInjection::EndTouch(1);
    engine::Runtime::step();
    ASSERT_EQ(weapons->Asked.size(), 1u);
    EXPECT_EQ(weapons->Asked[0], 0);
    // The probe does not act on a request, so the test ends the activity and sets the unarmed
    // state by hand: index 0 and no name.
    hub->SetWeapon->Stop();
    weapons->Index = 0;
    weapons->Name.clear();
    engine::Runtime::runFor(0.3f);

    const Vector3 resting = panel->TargetPosition;
    Drag(centre, centre + Vector2(-300, 0));  // unarmed: a drag does not move the strip
    EXPECT_EQ(weapons->Next, 0);
    EXPECT_EQ(panel->TargetPosition, resting);
    engine::Runtime::runFor(0.2f);  // held too long for a tap
    InputInjection::EndTouch(1);
    engine::Runtime::step();
    engine::Runtime::runFor(0.3f);
    // Cleared after the long touch is over, so the one entry expected below belongs to the short
    // tap. It must be 2, B's index from before the holstering.
    weapons->Asked.clear();
    InputInjection::BeginTouch(1, centre);
    engine::Runtime::step();
    InputInjection::EndTouch(1);
    engine::Runtime::step();
    ASSERT_EQ(weapons->Asked.size(), 1u);
    EXPECT_EQ(weapons->Asked[0], 2);
}

TEST_F(WeaponPanelTest, ACancelledTapOrDragChoosesNothingAndTheStripSlidesBack) {
    Wield("A", 1);
    Wield("B", 2);
    weapons->Asked.clear();
    const Vector2 centre(667, 375);
    InputInjection::BeginTouch(1, centre);
    engine::Runtime::step();
    // The touch is as short as the tap that holsters; it differs in being cancelled instead of
    // ended, and that alone must keep the request away.
    InputInjection::CancelTouch(1);
    engine::Runtime::step();
    EXPECT_TRUE(weapons->Asked.empty());  // no holster
    Drag(centre, centre + Vector2(-40, 0));  // short of a swipe
    // Proves that the 40 pixel drag did move the strip. Without this, the equality after the
    // cancel would also hold for a strip that had not moved at all.
    ASSERT_NE(panel->TargetPosition, panel->CurrentItemOffset());
    InputInjection::CancelTouch(1);
    engine::Runtime::step();
    EXPECT_EQ(panel->TouchId(), -1);
    EXPECT_EQ(panel->TargetPosition, panel->CurrentItemOffset());
    EXPECT_EQ(weapons->Next, 0);
    EXPECT_TRUE(weapons->Asked.empty());
}

TEST_F(WeaponPanelTest, DeathEmptiesTheStripAndAChangeWithoutAPictureHidesTheLastOne) {
    Wield("A", 1);
    Wield("B", 2);
    // The container has no child called Knife. The change hides B's picture, yet CurrentItem goes
    // on naming B, the last weapon that had one.
    Wield("Knife", 4);
    EXPECT_FALSE(panel->ShownItems["B"].Picture->gameObject()->activeSelf());
    EXPECT_EQ(panel->CurrentItem, "B");
    hub->Dead->Start();
    EXPECT_TRUE(panel->ShownItems.empty());
    EXPECT_TRUE(panel->CurrentItem.empty());
    // Walks Items, which keeps the pictures after death; ShownItems is empty by now, so a loop
    // over it would check nothing.
    for (auto& [name, item] : panel->Items) EXPECT_FALSE(item.Picture->gameObject()->activeSelf()) << name;
}

}  // namespace
}  // namespace fp
