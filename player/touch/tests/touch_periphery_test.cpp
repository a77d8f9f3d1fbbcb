// The touch UI's periphery: the input sway of HUD elements, the control fader (renderer and
// widget forms) and the options screen with the pause toggle.

#include <string>

#include <gtest/gtest.h>

#include "combat/hud/fp_HudTextMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UIPopupList.h"
#include "engine/widgetkit/UIToggle.h"
#include "framework/components/fp_Component.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/time/fp_TimeUtility.h"
#include "inventory/interactables/fp_GrabInteractable.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_PlayerNames.h"
#include "player/touch/fp_TouchControlFader.h"
#include "player/touch/fp_TouchControlSettings.h"
#include "player/touch/fp_TouchInputSway.h"
#include "player/touch/fp_TouchJoystick.h"
#include "player/touch/fp_TouchLookPad.h"
#include "player/touch/tests/TouchFixture.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Answers the move input and the weapon values the fader reads.
class StateProbe : public fp_Component {
public:
    // The event handler reads the player's values through these names, so a test sets a field and
    // the next read sees it.
    static void Describe(engine::reflection::ClassBuilder<StateProbe, fp_Component>& c) {
        c.method("get_Value_InputMoveVector", &StateProbe::get_Value_InputMoveVector);
        c.method("get_Value_CurrentWeaponWielded", &StateProbe::get_Value_CurrentWeaponWielded);
        c.method("get_Value_CurrentWeaponIndex", &StateProbe::get_Value_CurrentWeaponIndex);
        c.method("get_Value_CurrentWeaponMaxAmmoCount", &StateProbe::get_Value_CurrentWeaponMaxAmmoCount);
        c.method("get_Value_Interactable", &StateProbe::get_Value_Interactable);
    }
    Vector2 get_Value_InputMoveVector() { return Move; }
    bool get_Value_CurrentWeaponWielded() { return Wielded; }
    int get_Value_CurrentWeaponIndex() { return Index; }
    int get_Value_CurrentWeaponMaxAmmoCount() { return MaxAmmo; }
    fp_Interactable* get_Value_Interactable() { return Using; }
    Vector2 Move;
    bool Wielded = false;
    int Index = 0;
    int MaxAmmo = 10;
    fp_Interactable* Using = nullptr;
};

class PeripheryTest : public testing::TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        engine::reflection::Register<StateProbe, fp_TouchInputSway, fp_TouchControlFader, fp_TouchWidgetFader,
                                     fp_TouchControlSettings, fp_GrabInteractable>();
        // The frame length enters the sway's expected numbers, so it is fixed here at 1/60 s.
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        GameObject* body = GameObject::Create("Player");
        hub = body->AddComponent<fp_FirstPersonEventHandler>();
        state = body->AddComponent<StateProbe>();
    }
    GameObject* Group(const char* name) {
        GameObject* go = Child(ui, name, Vector3::zero);
        // One material per group, so a fade in one cannot show in another's alpha.
        go->AddComponent<engine::MeshRenderer>()->setSharedMaterial(engine::Material::Create(engine::Shader::Find("Standard")));
        return go;
    }
    static float Alpha(GameObject* go) { return go->GetComponent<engine::Renderer>()->material()->color().a; }

    fp_FirstPersonEventHandler* hub = nullptr;
    StateProbe* state = nullptr;
};

TEST_F(PeripheryTest, SwayPullsAnElementBackFromTheInputAndLookingRightPushesItLeft) {
    GameObject* element = Child(ui, "Ammo", Vector3::zero);
    GameObject* holder = Child(ui, "Sway", Vector3::zero);
    auto* sway = holder->AddComponent<fp_TouchInputSway>();
    sway->SwayTransforms = {element->transform()};
    Start();
    // The element starts at zero and is displaced after Start, so the pull back is towards its
    // starting place.
    element->transform()->setLocalPosition(Vector3(1, 1, 0));
    engine::Runtime::step();
    // The numbers fit a pull of 10 / 60, which leaves 5/6 per step. x goes through two steps, 1 *
    // 5/6 * 5/6 = 0.694, and y through one, 0.833.
    EXPECT_NEAR(element->transform()->localPosition().x, 0.694f, 1e-3f);  // pulled by the look and the move step
    EXPECT_NEAR(element->transform()->localPosition().y, 0.833f, 1e-3f);

    // This handler stays subscribed, so a look to the right is answered for the rest of the test,
    // which matters for the pause below.
    fp_MobileInputManager::LookAxisQuery() += fp_MobileInputManager::AxisQueryHandler::Lambda(
        [](std::string axis) { return axis == names::kLookHorizontal ? 1.0f : 0.0f; });
    element->transform()->setLocalPosition(Vector3::zero);
    engine::Runtime::step();
    EXPECT_LT(element->transform()->localPosition().x, 0.0f);

    // A footstep of the camera's bob pushes against the move input.
    auto* view = GameObject::Create("Eye");
    view->transform()->SetParent(hub->transform());
    view->AddComponent<engine::Camera>();
    auto* camera = view->AddComponent<fp_FirstPersonCamera>();
    engine::Runtime::step();  // the sway finds the camera now
    state->Move = Vector2(1, 0);
    // No frame runs between this and the check, so the look input cannot have moved the element:
    // the shift comes from BobStep itself, which reaches the sway at once.
    element->transform()->setLocalPosition(Vector3::zero);
    camera->BobStep();
    EXPECT_LT(element->transform()->localPosition().x, 0.0f);
    state->Move = Vector2::zero;

    // The look axis still answers 1, so without the pause the element would keep moving. The
    // paused state is static and is cleared at the end, so that it does not carry over into
    // whatever runs next.
    fp_TimeUtility::SetPaused(true);
    const Vector3 held = element->transform()->localPosition();
    engine::Runtime::step(5);
    EXPECT_EQ(element->transform()->localPosition(), held);
    fp_TimeUtility::SetPaused(false);
}

TEST_F(PeripheryTest, TheFaderShowsTheGroupsByThePlayersState) {
    GameObject* armed = Group("Armed");
    GameObject* always = Group("Always");
    GameObject* ammoA = Group("AmmoA");
    GameObject* ammoB = Group("AmmoB");
    GameObject* notClimbing = Group("NotClimbing");
    auto* fader = ui->AddComponent<fp_TouchControlFader>();
    fader->ArmedPart = armed;
    fader->AlwaysPart = always;
    fader->AmmoPartA = ammoA;
    fader->AmmoPartB = ammoB;
    fader->NotClimbingPart = notClimbing;
    Start();
    EXPECT_EQ(Alpha(armed), 0.0f);  // the records' starting alphas
    EXPECT_EQ(Alpha(always), 1.0f);

    // To the fader, carrying means that the Interactable value returns a grab object; the crate
    // need not be picked up.
    GameObject* crate = GameObject::Create("Crate");
    auto* grabbed = crate->AddComponent<fp_GrabInteractable>();
    struct Row {
        const char* what;
        bool climbing, wielded;
        int index, maxAmmo;
        // The underscore keeps the name apart from the C++ keyword.
        fp_Interactable* using_;
        bool armed, ammo, notClimbing;
    };
    // Climbing hides the other groups even with a weapon in hand, but not the Always group.
    // Carrying an object shows the armed group without a weapon. A maximum of 0 hides the
    // ammunition groups at index 2 but not at index 0. The last row leaves the groups shown, which
    // the weapon switch check after the loop relies on.
    const Row rows[] = {
        {"climbing", true, true, 1, 10, nullptr, false, false, false},
        {"carrying, unarmed", false, false, 0, 10, grabbed, true, false, true},
        {"index 2 without ammunition", false, true, 2, 0, nullptr, true, false, true},
        {"index 0 wielded", false, true, 0, 0, nullptr, true, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        hub->Climb->setActive(r.climbing);
        state->Wielded = r.wielded;
        state->Index = r.index;
        state->MaxAmmo = r.maxAmmo;
        state->Using = r.using_;
        // Half a second is enough for a fade to finish, and the exact comparisons need the alpha
        // to stop at precisely 0 or 1.
        engine::Runtime::runFor(0.5f);
        EXPECT_EQ(Alpha(armed), r.armed ? 1.0f : 0.0f);
        EXPECT_EQ(Alpha(ammoA), r.ammo ? 1.0f : 0.0f);
        EXPECT_EQ(Alpha(ammoB), r.ammo ? 1.0f : 0.0f);
        EXPECT_EQ(Alpha(notClimbing), r.notClimbing ? 1.0f : 0.0f);
        EXPECT_EQ(Alpha(always), 1.0f);
    }
    hub->SetWeapon->TryStart(1);  // during a switch the groups keep their state
    // Climbing hid this group in the first row; here it stays shown because SetWeapon is active.
    hub->Climb->setActive(true);
    engine::Runtime::runFor(0.5f);
    EXPECT_EQ(Alpha(notClimbing), 1.0f);
}

TEST_F(PeripheryTest, TheWidgetFaderFadesTheGroupsWidget) {
    GameObject* always = Child(ui, "Always", Vector3::zero);
    GameObject* armed = Child(ui, "Armed", Vector3::zero);
    // The label is a child of the group, so the fader has to look below the group object to find
    // its widget.
    auto* label = Child(armed, "Label", Vector3::zero)->AddComponent<engine::UILabel>();
    Child(always, "Label", Vector3::zero)->AddComponent<engine::UILabel>();
    auto* fader = ui->AddComponent<fp_TouchWidgetFader>();
    fader->ArmedPart = armed;
    fader->AlwaysPart = always;
    Start();
    EXPECT_EQ(label->color().a, 0.0f);
    state->Wielded = true;
    engine::Runtime::runFor(0.5f);
    EXPECT_EQ(label->color().a, 1.0f);
}

TEST_F(PeripheryTest, TheOptionsSetTheLevellingAndTheJoystickModeAndPauseTogglesBack) {
    GameObject* pad = Child(ui, "LookPad", Vector3(0.8f, 0, 0));
    pad->AddComponent<engine::BoxCollider>();
    auto* look = pad->AddComponent<fp_TouchLookPad>();
    GameObject* stick = Child(ui, "Joystick", Vector3(-0.8f, 0, 0));
    stick->AddComponent<engine::BoxCollider>();
    auto* joystick = stick->AddComponent<fp_TouchJoystick>();
    GameObject* pausePanel = Child(ui, "PausePanel", Vector3::zero);
    // The panels begin as they are in play, pause hidden and play shown, so that the first toggle
    // pauses.
    pausePanel->SetActive(false);
    GameObject* playPanel = Child(ui, "PlayPanel", Vector3::zero);
    GameObject* resume = Child(ui, "Resume", Vector3::zero);
    GameObject* hidden = Child(ui, "Hidden", Vector3::zero);
    auto* settings = ui->AddComponent<fp_TouchControlSettings>();
    settings->LookPad = look;
    settings->Joystick = joystick;
    settings->PausePanel = pausePanel;
    settings->PlayPanel = playPanel;
    settings->ResumeObject = resume;
    settings->PauseHiddenObject = hidden;
    GameObject* widgets = GameObject::Create("Options");
    auto* box = widgets->AddComponent<engine::UIToggle>();
    auto* list = widgets->AddComponent<engine::UIPopupList>();

    for (float inspector : {0.0f, 4.0f}) {
        SCOPED_TRACE(inspector);
        look->AutoLevelSpeed = inspector;
        // Start keeps the pad's speed, because switching levelling off writes 0 over it and
        // switching it on must bring it back: 4 returns as 4. A speed of 0 leaves nothing to bring
        // back, so 2.75 is used.
        settings->Start();
        box->setValue(false);
        settings->SetLookAutoLevel(box);
        EXPECT_EQ(look->AutoLevelSpeed, 0.0f);
        box->setValue(true);
        settings->SetLookAutoLevel(box);
        EXPECT_EQ(look->AutoLevelSpeed, inspector == 0.0f ? 2.75f : inspector);
    }
    // The mode is chosen by the list's text. Sideways matches neither of the other two and gives
    // 2, so a text outside those two still selects a mode.
    for (const auto& [text, mode] : {std::pair{"Floating", 0}, {"Fixed", 1}, {"Sideways", 2}}) {
        list->items = {text};
        list->setValue(text);
        settings->SwitchJoystickMode(list);
        EXPECT_EQ(joystick->Mode(), mode) << text;
    }

    Start();
    // Pausing swaps the two panels, hides both single objects and stops the time scale in one
    // call. The second call undoes this except for PauseHiddenObject.
    settings->TogglePause();
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_FALSE(playPanel->activeSelf());
    EXPECT_FALSE(resume->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    settings->TogglePause();
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_TRUE(playPanel->activeSelf());
    EXPECT_EQ(settings->HudDisplay.get(), nullptr);
    // HudDisplay is null at this point, so the call has to cope with having nothing to switch.
    settings->ToggleHudMessages(box);  // without a HUD: nothing
    EXPECT_TRUE(resume->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());  // kept hidden
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace fp
