// The widget-kit variants of the touch UI: the widget colour tweens, the crosshair sprite, the
// HUD labels, the joystick's widget travel and the UI manager's set-up.

#include <string>

#include <gtest/gtest.h>

#include "engine/input/InputInjection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Time.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UISprite.h"
#include "framework/components/fp_Component.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/input/fp_PlainTouchControl.h"
#include "player/input/fp_WidgetHudText.h"
#include "player/input/fp_WidgetTouchAimAssist.h"
#include "player/input/fp_WidgetTouchJoystick.h"
#include "player/input/fp_WidgetTouchUIManager.h"
#include "player/input/fp_WidgetTweenManager.h"
#include "player/touch/fp_TouchCameraSortMode.h"
#include "player/touch/tests/TouchFixture.h"

namespace fp {
namespace {

using engine::Color;
using engine::GameObject;
using engine::InputInjection;
using engine::Runtime;
using engine::Vector3;

// Two steps below the widget class: not tweened.
class FancySprite : public engine::UISprite {
public:
    // There are no methods to name, but the builder's second type still records UISprite as the
    // base, which is what places this class one step further from the widget class.
    static void Describe(engine::reflection::ClassBuilder<FancySprite, engine::UISprite>&) {}
};

// Answers the weapon values of the HUD.
class AmmoProbe : public fp_Component {
public:
    // The HUD finds these getters by name rather than through this type, so the strings must stay
    // as they are even if the functions are renamed.
    static void Describe(engine::reflection::ClassBuilder<AmmoProbe, fp_Component>& c) {
        c.method("get_Value_CurrentWeaponIndex", &AmmoProbe::get_Value_CurrentWeaponIndex);
        c.method("get_Value_CurrentWeaponAmmoCount", &AmmoProbe::get_Value_CurrentWeaponAmmoCount);
        c.method("get_Value_CurrentWeaponClipCount", &AmmoProbe::get_Value_CurrentWeaponClipCount);
    }
    int get_Value_CurrentWeaponIndex() { return Index; }
    // Fixed counts; the label test spells out the same 12 and 3 in its expected text.
    int get_Value_CurrentWeaponAmmoCount() { return 12; }
    int get_Value_CurrentWeaponClipCount() { return 3; }
    // Zero stands for no weapon in hand and makes the HUD show its unarmed text; the test sets 1
    // to get the counts.
    int Index = 0;
};

// Adds the widget types to the touch fixture, which supplies the UI root, the Child and Screen
// helpers and Start.
class WidgetVariantsTest : public testing::TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        engine::reflection::Register<FancySprite, AmmoProbe, fp_PlainTouchControl, fp_WidgetHudText, fp_WidgetTouchAimAssist,
                                     fp_WidgetTouchJoystick, fp_WidgetTouchUIManager>();
        // Set after the base set-up so that this rate is the one in force; the waits in seconds
        // below are counted in these frames.
        Runtime::setFrameDelta(1.0f / 60.0f);
    }
};

TEST_F(WidgetVariantsTest, AFadeReachesTransparentWhiteAndAColourOnTheSameHandleRestartsItsTween) {
    auto* label = GameObject::Create("Label")->AddComponent<engine::UILabel>();
    label->setColor(Color::white);
    fp_UITweenManager::Handle handle;
    fp_WidgetTweenManager::FadeTo(label, &handle, 0.0f, 0.25f);
    fp_UITweenManager::Tween* tween = handle.tween();
    ASSERT_TRUE(tween);
    // Longer than the 0.25 s tween, so the end value is compared and not a step on the way.
    Runtime::runFor(0.4f);
    // Fading touches alpha alone: white keeps its red, green and blue.
    EXPECT_TRUE(label->color() == Color(1, 1, 1, 0));
    fp_WidgetTweenManager::ColorTo(label, &handle, Color::red, 0.25f);
    // The handle still holds the finished tween, and the new colour change reuses that very object
    // instead of making a second one that would compete for the label.
    EXPECT_EQ(handle.tween(), tween);
    Runtime::runFor(0.4f);
    EXPECT_TRUE(label->color() == Color::red);

    auto* fancy = GameObject::Create("Fancy")->AddComponent<FancySprite>();
    fancy->setColor(Color::white);
    fp_UITweenManager::Handle other;
    fp_WidgetTweenManager::FadeTo(fancy, &other, 0.0f, 0.1f);
    Runtime::runFor(0.2f);
    // For a class the tweener does not accept, no tween is created, the handle stays empty and the
    // colour is left as it was.
    EXPECT_FALSE(other.tween());
    EXPECT_TRUE(fancy->color() == Color::white);
}

TEST_F(WidgetVariantsTest, TheWidgetCrosshairHidesOnAnEmptyNameAndTheDefaultRestoresItsScale) {
    GameObject* body = GameObject::Create("Player");
    body->AddComponent<fp_FirstPersonEventHandler>();
    GameObject* cross = Child(ui, "Crosshair", Vector3::zero);
    auto* sprite = cross->AddComponent<engine::UISprite>();
    auto* aim = cross->AddComponent<fp_WidgetTouchAimAssist>();
    auto* standard = engine::Texture2D::Create(4, 4);
    standard->setName("Dot");
    aim->DefaultCrosshair = standard;
    Start();
    // Unlike the default, this texture is never given a name. Setting it hides the crosshair, and
    // the getter then answers null rather than the texture.
    auto* hidden = engine::Texture2D::Create(4, 4);
    aim->set_Value_Crosshair(hidden);
    EXPECT_FALSE(aim->Visible());
    EXPECT_EQ(aim->get_Value_Crosshair(), nullptr);
    Runtime::step();
    // The scale follows in the next frame's update, not in the setter, hence the step before each
    // scale check.
    EXPECT_EQ(cross->transform()->localScale(), Vector3(2, 2, 1));
    aim->set_Value_Crosshair(standard);
    Runtime::step();
    EXPECT_TRUE(aim->Visible());
    EXPECT_EQ(sprite->spriteName(), "Dot");
    EXPECT_EQ(cross->transform()->localScale(), Vector3::one);
}

TEST_F(WidgetVariantsTest, TheHudLabelsShowTheAmmunitionAndTheMessageFadesInAndOut) {
    GameObject* body = GameObject::Create("Player");
    // The HUD must wake after its two object fields are set and the labels exist, so the body
    // stays inactive until everything is joined up.
    body->SetActive(false);
    body->AddComponent<fp_FirstPersonEventHandler>();
    auto* ammo = body->AddComponent<AmmoProbe>();
    GameObject* ammoObject = GameObject::Create("Ammo");
    ammoObject->transform()->SetParent(body->transform());
    auto* ammoLabel = ammoObject->AddComponent<engine::UILabel>();
    GameObject* messageObject = GameObject::Create("Message");
    messageObject->transform()->SetParent(body->transform());
    auto* messageLabel = messageObject->AddComponent<engine::UILabel>();
    auto* hud = body->AddComponent<fp_WidgetHudText>();
    hud->AmmoObject = ammoObject;
    hud->MessageObject = messageObject;
    body->SetActive(true);
    Runtime::step();
    EXPECT_EQ(ammoLabel->text(), fp_HudGui::kUnarmedText);
    ammo->Index = 1;
    Runtime::step();
    EXPECT_EQ(ammoLabel->text(), std::string("12") + fp_HudGui::kClipSeparator + "3");

    // The message starts fully transparent, so nothing shows before the first text arrives.
    EXPECT_EQ(messageLabel->color().a, 0.0f);
    hud->OnHudText("Picked up");
    EXPECT_EQ(messageLabel->text(), "Picked up");
    // Checked right after the peak, because alpha falls below 0.99 soon after the slow fade-out
    // has begun.
    Runtime::runFor(0.27f);  // white at 0.25 s, then the fade-out begins
    EXPECT_GT(messageLabel->color().a, 0.99f);
    EXPECT_GT(messageLabel->color().b, 0.99f);
    Runtime::runFor(1.5f);
    EXPECT_GT(messageLabel->color().a, 0.0f);  // fading over 3 s
    EXPECT_LT(messageLabel->color().a, 1.0f);
    // About 3.4 s have now passed since the text arrived, beyond the 0.25 s fade-in plus the 3 s
    // fade-out, so the final colour must be reached exactly.
    Runtime::runFor(1.6f);
    EXPECT_TRUE(messageLabel->color() == hud->MessageFadeColor);
}

TEST_F(WidgetVariantsTest, TheWidgetJoysticksTravelIsItsDragBoundsNotItsWidgetsSize) {
    GameObject* go = Child(ui, "Joystick", Vector3::zero);
    // The touch area is much larger than the knob, so the touches beginning at its centre land on
    // the joystick.
    go->AddComponent<engine::BoxCollider>()->setSize(Vector3(3, 3, 0.1f));
    GameObject* base = Child(go, "Base", Vector3::zero);
    GameObject* knob = Child(base, "Knob", Vector3::zero);
    knob->transform()->setLocalScale(Vector3(1.6f, 1.6f, 1));
    knob->AddComponent<engine::BoxCollider>();  // drag bounds reaching 0.8: half travel 0.8 / 1.25
    auto* knobWidget = knob->AddComponent<engine::UISprite>();
    knobWidget->setWidth(2);  // the widget's size plays no part
    GameObject* background = Child(go, "Background", Vector3::zero);
    background->AddComponent<engine::UISprite>();
    auto* stick = go->AddComponent<fp_WidgetTouchJoystick>();
    stick->Knob = knob->transform();
    stick->Background = background->transform();
    Start();
    // The widget is looked up from the Knob transform when the joystick starts; the test assigns
    // just the transform.
    EXPECT_EQ(stick->KnobWidget.get(), knobWidget);
    int finger = 1;
    // With a travel of 0.64, an offset of 0.16 is a quarter of the way and still reads 0, 0.32 is
    // half and reads 0.25, and 0.8 lies past the end and reads a full 1.
    for (const auto& [offset, axis] : {std::pair{0.16f, 0.0f}, {0.32f, 0.25f}, {0.8f, 1.0f}}) {
        SCOPED_TRACE(offset);
        // The touch begins at the centre and gets a frame of its own, so the joystick takes hold
        // before the finger moves.
        InputInjection::BeginTouch(finger, Screen(Vector3::zero));
        Runtime::step();
        InputInjection::MoveTouch(finger, Screen(Vector3(offset, 0, 0)));
        Runtime::step();
        EXPECT_NEAR(stick->Axis.x, axis, 1e-3f);
        // Each round uses a new finger number, and two frames pass after the release, so no round
        // inherits the previous touch.
        InputInjection::EndTouch(finger++);
        Runtime::step(2);
    }
    stick->setKnobColor(Color(1, 0, 0, 0.5f));
    // The widget stores colour in bytes: 0.5 * 255 = 127.5 is rounded to 128, so alpha reads back
    // as 128 / 255 and not as 0.5.
    EXPECT_TRUE(knobWidget->color() == Color(1, 0, 0, 128.0f / 255.0f));
}

TEST_F(WidgetVariantsTest, TheWidgetManagerRegistersEveryChildControl) {
    GameObject* root = GameObject::Create("WidgetUI");
    root->SetActive(false);
    auto* widgetManager = root->AddComponent<fp_WidgetTouchUIManager>();
    GameObject* eye = Child(root, "Eye", Vector3(0, 0, -10));
    eye->AddComponent<engine::Camera>();
    eye->AddComponent<fp_TouchCameraSortMode>();
    GameObject* a = Child(root, "A", Vector3::zero);
    a->AddComponent<fp_PlainTouchControl>();
    GameObject* b = Child(a, "B", Vector3::zero);
    // B hangs below A, not directly below the root, so the count of two proves that the search
    // goes deeper than one level. The camera child is not counted as a control.
    b->AddComponent<fp_PlainTouchControl>();
    root->SetActive(true);
    Runtime::step();
    EXPECT_EQ(widgetManager->Controls.size(), 2u);
    EXPECT_EQ(widgetManager->UICamera.get(), eye->GetComponent<engine::Camera>());
    // Refreshing again must not register the same controls twice.
    widgetManager->ForceRefresh();
    EXPECT_EQ(widgetManager->Controls.size(), 2u);
}

}  // namespace
}  // namespace fp
