/*
 * Builds small scenes in front of the player's camera and checks how a Selector picks its target,
 * passes on a use, and draws its text, reticle and gizmos. Boxes stand on the view axis, a step
 * lets the selector cast its ray, and selections and deselections reach the event log as "+Name"
 * and "-Name". Key and button input is injected between steps and is acted on in the step that
 * follows, where a use that gets through is recorded by the ear on the target. The order of scene
 * change, input, step and check therefore matters throughout.
 */
#include <gtest/gtest.h>

#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/selection/Selector.h"
#include "dialogue/integration/selection/tests/SelectionFixture.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/input/InputInjection.h"
#include "engine/log/DebugDrawLog.h"
#include "engine/render/Gizmos.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/runtime/Time.h"

namespace dialogue {
namespace {

using engine::InputInjection;
using engine::KeyCode;
using engine::Vector3;

// Shows the screen point the selector aims through.
class AimProbe : public Selector {
public:
    using Selector::GetSelectionPoint;
};

class SelectorTest : public testing::SelectionFixture {
protected:
    // The log listens before this setup has stepped anything, so a test's first selection is
    // recorded too. Each test can still set its modes on the selector before it steps.
    void SetUp() override {
        SelectionFixture::SetUp();
        selector = player->AddComponent<Selector>();
        log.Listen(*selector);
    }
    Selector* selector = nullptr;
    testing::EventLog log;
};

// The single-ray pass comes first and must find nothing, as the wall at 2 is hit before the chest
// at 4. The log is not cleared between the passes, so the lone "+Chest" also proves that the first
// pass raised no event.
TEST_F(SelectorTest, AWallBlocksTheUsableBehindItInSingleRayModeButEveryHitIsLookedAtInRaycastAll) {
    Box("Wall", 2, false);
    engine::GameObject* chest = Box("Chest", 4, true);
    for (bool all : {false, true}) {
        selector->raycastAll = all;
        Step();
        EXPECT_EQ(selector->CurrentUsable(), all ? chest->GetComponent<Usable>() : nullptr) << "raycastAll " << all;
    }
    EXPECT_EQ(log.events, std::vector<std::string>{"+Chest"});
    // The measured distance is 0.4 less than the one given to Box: 4 gives 3.6 here, and 6 gives
    // 5.6 in the test with the far box.
    EXPECT_NEAR(selector->CurrentDistance(), 3.6f, 1e-3f) << "the chest's hit along the ray from the near plane";
}

// Each new box is put nearer than the last, at 3, 2 and then 1, so it becomes the first hit. Going
// from A to B logs "+B" with no "-A" before it, so a listener can't count on a deselect for every
// select.
TEST_F(SelectorTest, AHitOnANonUsableDeselectsAndTheTargetSwitchesWithoutADeselectEvent) {
    engine::GameObject* a = Box("A", 3, true);
    Step();
    engine::GameObject* b = Box("B", 2, true);  // nearer: takes over directly
    Step();
    EXPECT_EQ(selector->CurrentUsable(), b->GetComponent<Usable>());
    Box("Wall", 1, false);
    // Two frames with the wall in front still give a single "-B": the deselection is raised on the
    // change, not repeated while nothing is targeted.
    Step(2);
    EXPECT_EQ(selector->CurrentUsable(), nullptr);
    EXPECT_EQ(selector->selection(), nullptr);
    EXPECT_EQ(log.events, (std::vector<std::string>{"+A", "+B", "-B"}));
    EXPECT_TRUE(a);
}

// The same kind of wall ends the selection in single-ray mode. Here the far box must stay the
// target with its own distance, not the wall's, and must not be selected a second time.
TEST_F(SelectorTest, InRaycastAllTheTargetStaysWhileAHitIsOnItBehindAWall) {
    selector->raycastAll = true;
    engine::GameObject* far = Box("Far", 6, true);
    Step();
    Box("Wall", 2, false);
    Step();
    EXPECT_EQ(selector->CurrentUsable(), far->GetComponent<Usable>()) << "the wall is no usable: walked past";
    EXPECT_NEAR(selector->CurrentDistance(), 5.6f, 1e-3f);
    EXPECT_EQ(log.events, std::vector<std::string>{"+Far"});
}

TEST_F(SelectorTest, TheKeyUsesOnKeyDownOnceWhileHeldWithTheOwnTransformOrTheActor) {
    engine::GameObject* chest = Box("Chest", 3, true);
    Step();
    InputInjection::PressKey(KeyCode::Space);
    // The key stays down for three frames, so a selector reading the held state would send three
    // uses where one is expected.
    Step(3);
    InputInjection::ReleaseKey(KeyCode::Space);
    Step();
    ASSERT_EQ(Ear(chest)->actors.size(), 1u);
    EXPECT_EQ(Ear(chest)->actors[0], player->transform());

    engine::Transform* actor = engine::GameObject::Create("Actor")->transform();
    selector->actorTransform = engine::Ref<engine::Transform>(actor);
    InputInjection::TapKey(KeyCode::Space);
    Step();
    ASSERT_EQ(Ear(chest)->actors.size(), 2u);
    EXPECT_EQ(Ear(chest)->actors[1], actor);

    selector->useKey = KeyCode::None;
    InputInjection::TapKey(KeyCode::Space);
    Step();
    EXPECT_EQ(Ear(chest)->actors.size(), 2u) << "no key";
}

// The chest hears the use in both passes, which makes two, while its child hears just the second.
// Broadcasting adds the children and does not replace the target.
TEST_F(SelectorTest, TheUseGoesToChildrenOnlyWhenBroadcast) {
    engine::GameObject* chest = Box("Chest", 3, true);
    engine::GameObject* lid = engine::GameObject::Create("Lid");
    lid->transform()->SetParent(chest->transform());
    auto* lidEar = lid->AddComponent<testing::UseEar>();
    Step();
    for (bool broadcast : {false, true}) {
        selector->broadcastToChildren = broadcast;
        InputInjection::TapKey(KeyCode::Space);
        Step();
        EXPECT_EQ(lidEar->actors.size(), broadcast ? 1u : 0u) << "broadcast " << broadcast;
    }
    EXPECT_EQ(Ear(chest)->actors.size(), 2u);
}

TEST_F(SelectorTest, TheButtonUsesOnReleaseOnlyOverTheTargetSelectedAtThePress) {
    // With the key switched off, a use in this test can come from the button alone.
    selector->useKey = KeyCode::None;
    engine::GameObject* a = Box("A", 3, true);
    Step();
    InputInjection::PressButton(SelectorTexts::DefaultUseButton);
    Step(2);
    EXPECT_TRUE(Ear(a)->actors.empty()) << "not on the press";
    EXPECT_EQ(selector->clickedDownOn(), a);
    // A leaves the ray while the button is still down and B takes its place, so the release finds
    // another target than the one remembered at the press.
    a->transform()->setPosition(Vector3(5, 0, 3));  // out of the view axis
    engine::GameObject* b = Box("B", 3, true);
    Step();
    InputInjection::ReleaseButton(SelectorTexts::DefaultUseButton);
    Step();
    EXPECT_TRUE(Ear(a)->actors.empty());
    EXPECT_TRUE(Ear(b)->actors.empty()) << "pressed on A, released on B";

    // A full press and release on B works straight after the mismatched one, so the stale press on
    // A does not block the next use.
    InputInjection::PressButton(SelectorTexts::DefaultUseButton);
    Step();
    InputInjection::ReleaseButton(SelectorTexts::DefaultUseButton);
    Step();
    EXPECT_EQ(Ear(b)->actors.size(), 1u);
    EXPECT_EQ(selector->clickedDownOn(), nullptr) << "cleared by the use";
}

// The last argument of Box sets a use distance of 5, and the box stands at 8: near enough to be
// selected, too far to be used. The event is raised with or without a message, so the count
// reaches 2 while the alert appears on the second try.
TEST_F(SelectorTest, BeyondItsUseDistanceNothingIsSentTheEventIsRaisedAndOnlyASetMessageIsAlerted) {
    engine::GameObject* far = Box("Far", 8, true, 5.0f);
    int tooFar = 0;
    selector->onTooFar.AddListener(engine::EventAction<>::Lambda([&tooFar] { ++tooFar; }));
    Step();
    InputInjection::TapKey(KeyCode::Space);
    Step();
    EXPECT_TRUE(Ear(far)->actors.empty());
    EXPECT_EQ(tooFar, 1);
    EXPECT_TRUE(ui->alert.message.empty()) << "an empty message shows no alert";

    selector->tooFarMessage = "Too far";
    InputInjection::TapKey(KeyCode::Space);
    Step();
    EXPECT_EQ(tooFar, 2);
    EXPECT_EQ(ui->alert.message, "Too far");
}

TEST_F(SelectorTest, WhileTheGameIsPausedNothingIsTargetedOrUsed) {
    engine::Time::setTimeScale(0.0f);
    engine::GameObject* chest = Box("Chest", 3, true);
    Step();
    InputInjection::TapKey(KeyCode::Space);
    // The tap is spent in a paused frame, and the ear is checked before time runs again.
    Step();
    EXPECT_EQ(selector->CurrentUsable(), nullptr);
    EXPECT_TRUE(Ear(chest)->actors.empty());
    engine::Time::setTimeScale(1.0f);
    Step();
    EXPECT_EQ(selector->CurrentUsable(), chest->GetComponent<Usable>());
}

TEST_F(SelectorTest, TheScreenCentreIsTheIntegerHalfAndTheOtherModesAimWhereTheyAreTold) {
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<AimProbe>();
    engine::Screen::SetResolution(1025, 601, false);
    // Integer division drops the half pixel: 1025 / 2 is 512 and 601 / 2 is 300. A custom position
    // comes back unchanged, its z of 5 included.
    EXPECT_EQ(probe->GetSelectionPoint(), Vector3(512, 300, 0));
    probe->selectAt = Selector::SelectAt::CustomPosition;
    probe->setCustomPosition(Vector3(10, 20, 5));
    EXPECT_EQ(probe->GetSelectionPoint(), Vector3(10, 20, 5));
}

TEST_F(SelectorTest, WithoutAMainCameraOneErrorAtStartAndNothingAfter) {
    engine::Object::DestroyImmediate(cameraObject);
    // The fixture's own selector has to go as well, since it would be stepped beside the lone one
    // and could log the same error, spoiling the count of one. Five steps then show that the error
    // is not repeated each frame.
    engine::Object::DestroyImmediate(selector);
    engine::LogCapture errors;
    auto* lone = engine::GameObject::Create("Lone")->AddComponent<Selector>();
    Step(5);
    EXPECT_EQ(errors.count(engine::LogType::Error), 1);
    EXPECT_TRUE(errors.contains(engine::LogType::Error, SelectorTexts::NoMainCameraError));
    EXPECT_EQ(lone->CurrentUsable(), nullptr);
}

// The sign stands 50 away with a use distance of 0, yet it can be used: the distance is reported
// as 0, and 0 is not beyond 0. The limit itself therefore counts as in range.
TEST_F(SelectorTest, InTwoDimensionsWithTheCameraRangeEveryTargetIsInRange) {
    selector->raycastDimension = Selector::RaycastDimension::In2D;
    camera->setOrthographic(true);
    engine::GameObject* sign = engine::GameObject::Create("Sign");
    sign->transform()->setPosition(Vector3(0, 0, 50));
    sign->AddComponent<engine::BoxCollider2D>()->setSize(engine::Vector2(1, 1));
    sign->AddComponent<Usable>()->maxUseDistance = 0.0f;
    sign->AddComponent<testing::UseEar>();
    Step();
    EXPECT_EQ(selector->CurrentUsable(), sign->GetComponent<Usable>());
    EXPECT_EQ(selector->CurrentDistance(), 0.0f);
    InputInjection::TapKey(KeyCode::Space);
    Step();
    EXPECT_EQ(Ear(sign)->actors.size(), 1u);
}

TEST_F(SelectorTest, TheGuiDrawsNameAndHintInTheRangeColourAndTheReticleCentred) {
    engine::GameObject* chest = Box("Chest", 3, true);
    auto* usable = chest->GetComponent<Usable>();
    usable->overrideUseMessage = "Open the chest";
    selector->reticle.inRange = engine::Ref<engine::Texture2D>(engine::Texture2D::Create(8, 8));
    Step(2);
    const auto drawn = [](const std::string& text) {
        // These pointers lead to the draw commands of the frame just drawn, so the texts have to
        // be looked up again after further steps.
        std::vector<const engine::GUIDrawCommand*> found;
        for (const auto* c : engine::GUIDrawList::FindAll(engine::GUIDrawKind::Label))
            if (c->text == text) found.push_back(c);
        return found;
    };
    auto heading = drawn("Chest");
    ASSERT_EQ(heading.size(), 2u) << "shadow, then the text";
    EXPECT_EQ(heading[0]->textColor, engine::Color::black);
    EXPECT_EQ(heading[1]->textColor, selector->inRangeColor);
    EXPECT_EQ(heading[1]->screenRect, engine::Rect(0, 0, 800, 600));
    EXPECT_EQ(heading[1]->alignment, engine::TextAnchor::UpperCenter);
    auto hint = drawn("Open the chest");
    ASSERT_EQ(hint.size(), 2u);
    EXPECT_GT(hint[1]->screenRect.y, 0.0f) << "one line below the name";
    const engine::GUIDrawCommand* reticle = nullptr;
    for (const auto* c : engine::GUIDrawList::FindAll(engine::GUIDrawKind::Label))
        if (c->texture) reticle = c;
    ASSERT_NE(reticle, nullptr);
    // The reticle is 64 pixels wide and high whatever the 8 by 8 texture measures, and centred on
    // 800 by 600: (800 - 64) / 2 = 368 and (600 - 64) / 2 = 268.
    EXPECT_EQ(reticle->screenRect, engine::Rect(368, 268, 64, 64));

    // Out of range: the other colour and, with no out-of-range texture, no reticle.
    chest->transform()->setPosition(Vector3(0, 0, 7));
    usable->overrideUseMessage.clear();
    // Dropping the target makes the next frame select the chest afresh, after its message and
    // place have changed.
    selector->DeselectTarget();
    Step(2);
    heading = drawn("Chest");
    ASSERT_EQ(heading.size(), 2u);
    EXPECT_EQ(heading[1]->textColor, selector->outOfRangeColor);
    EXPECT_EQ(drawn(std::string(SelectorTexts::DefaultUseMessage)).size(), 2u) << "an empty override: the default hint";
    for (const auto* c : engine::GUIDrawList::FindAll(engine::GUIDrawKind::Label)) EXPECT_FALSE(c->texture);

    selector->useDefaultGUI = false;
    Step();
    EXPECT_TRUE(engine::GUIDrawList::texts().empty());
}

TEST_F(SelectorTest, GizmosShowTheRayAndEachHitGreenOnAUsableRedElseOnlyWhenAskedFor) {
    Box("Wall", 2, false);
    Box("Chest", 4, true);
    selector->raycastAll = true;
    Step();
    // The pass is run by hand and no step lies between the two passes, so the second one draws the
    // hits of the ray already cast.
    engine::Gizmos::DrawGizmosPass();
    EXPECT_EQ(engine::DebugDrawLog::count(), 0) << "off by default";
    selector->drawGizmos = true;
    engine::Gizmos::DrawGizmosPass();
    const auto lines = engine::DebugDrawLog::OfKind(engine::DebugDrawKind::GizmoLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].color, engine::Color::yellow);
    // The line runs the full selection distance and does not end at the first hit.
    EXPECT_NEAR((lines[0].to - lines[0].from).magnitude(), selector->maxSelectionDistance, 1e-3f);
    const auto spheres = engine::DebugDrawLog::OfKind(engine::DebugDrawKind::GizmoWireSphere);
    ASSERT_EQ(spheres.size(), 2u);
    int green = 0, red = 0;
    for (const auto& sphere : spheres) {
        EXPECT_EQ(sphere.radius, 0.2f);
        green += sphere.color == engine::Color::green;
        red += sphere.color == engine::Color::red;
    }
    // With two spheres in all, one green and one red leave no sphere in another colour: the chest
    // gives the green one, the wall the red.
    EXPECT_EQ(green, 1);
    EXPECT_EQ(red, 1);
}

}  // namespace
}  // namespace dialogue
