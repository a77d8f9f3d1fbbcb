// The helpers that reach other subsystems: orders for AI groups at a threat, objects switched by
// an effect's collision, the dialogue UI and continue-mode choices, and submitted text lines.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/tactical/AgentCore.h"
#include "ai/tactical/GroupOrders.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/quests/BarkDialogueUI.h"
#include "effects/controller/EffectController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/widgetkit/UIInput.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UITextList.h"
#include "utilities/scene/SubsystemHelpers.h"

namespace utilities::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Stages groups of soldiers and an intruder for the scan orderer. The two team numbers need only
// differ: the test hands one to the orderer as its threat team and the other as its member team.
class ScanOrderTest : public ai::testing::TacticalTest {
protected:
    static constexpr int kEnemyTeam = 2;
    static constexpr int kOwnTeam = 1;

    // A soldier leading a group of one member, registered on our team.
    struct Group {
        ai::AgentGroupController* group = nullptr;
        Soldier leader;
        ai::FormationMember* member = nullptr;
    };
    // The leader carries the perception and the controller, while the follower gets just a
    // FormationMember. It stands 2 units along x from its leader, so a group made at (5, 0, 0) has
    // its member at (7, 0, 0).
    Group MakeGroup(Vector3 at) {
        Group g;
        g.leader = MakeSoldier(at, "leader");
        g.leader.object->AddComponent<ai::testing::FakePerception>()->team = kOwnTeam;
        g.group = g.leader.object->AddComponent<ai::AgentGroupController>();
        Soldier follower = MakeSoldier(at + Vector3(2, 0, 0), "member");
        g.member = follower.object->AddComponent<ai::FormationMember>();
        Wake(follower);
        Wake(g.leader);
        // Linked after both soldiers are awake, so the controller wakes before this entry is in
        // its list.
        g.group->members.emplace_back(g.member);
        return g;
    }
    // Inactive while the component is added, so the team is already set when the perception
    // becomes active. No position is given, which leaves the intruder at the origin, where the
    // orderer stands too.
    GameObject* MakeThreat() {
        GameObject* threat = GameObject::Create("intruder");
        threat->SetActive(false);
        threat->AddComponent<ai::testing::FakePerception>()->team = kEnemyTeam;
        threat->SetActive(true);
        return threat;
    }
};

TEST_F(ScanOrderTest, AThreatGivesOneOrderToTheFirstAvailableGroupUntilItLeaves) {
    // Creation order matters: the last check expects this group, made first, to be the first one
    // found once it is free.
    Group busy = MakeGroup(Vector3(5, 0, 0));
    Group free = MakeGroup(Vector3(10, 0, 0));
    auto* orderer = GameObject::Create("watch")->AddComponent<AgentScanOrderer>();
    orderer->memberSearchCenter = orderer->threatScanCenter = orderer->transform();
    orderer->threatTeams = {kEnemyTeam};
    orderer->memberTeams = {kOwnTeam};
    auto* route = GameObject::Create("route")->AddComponent<ai::FollowPathRoute>();
    route->Waypoints = {engine::Ref<engine::Transform>(MakePoint(Vector3(20, 0, 0))),
                        engine::Ref<engine::Transform>(MakePoint(Vector3(25, 0, 0)))};
    orderer->routes = {route};
    engine::Runtime::step();
    // Acting is what makes the group unavailable here; clearing the same flag further down makes
    // it eligible again.
    busy.leader.core->Acting = true;

    engine::Runtime::runFor(3.0f);
    EXPECT_FALSE(orderer->ordered) << "no threat, no order";
    EXPECT_FALSE(busy.member->pathBehaviour || free.member->pathBehaviour);

    GameObject* threat = MakeThreat();
    // Allows for a scan that comes up to about a second after the threat appears, so the order
    // need not be given in the same frame.
    engine::Runtime::runFor(1.1f);
    ASSERT_TRUE(orderer->ordered);
    EXPECT_EQ(orderer->orderedGroup.get(), free.group) << "the busy group is passed over";
    EXPECT_TRUE(free.member->pathBehaviour);
    EXPECT_FALSE(busy.member->pathBehaviour);
    // Long enough for several more scans with the threat still in place, none of which may replace
    // or drop the order.
    engine::Runtime::runFor(4.0f);
    EXPECT_TRUE(orderer->ordered) << "a threat that stays keeps its one order";
    EXPECT_EQ(orderer->orderedGroup.get(), free.group);

    // The threat is moved far away rather than destroyed, so the order has to end because of
    // distance. The member must lose its path behaviour along with it.
    threat->transform()->setPosition(Vector3(500, 0, 0));
    engine::Runtime::runFor(1.05f);
    EXPECT_FALSE(orderer->ordered) << "the scan after it left clears the order";
    EXPECT_FALSE(free.member->pathBehaviour);

    // The return and the freed leader both come before the next scan, so that scan chooses afresh
    // instead of going back to the group used last time.
    threat->transform()->setPosition(Vector3::zero);
    busy.leader.core->Acting = false;
    engine::Runtime::runFor(1.05f);
    EXPECT_TRUE(orderer->ordered) << "a later threat gives a new order";
    EXPECT_EQ(orderer->orderedGroup.get(), busy.group) << "the first group found, now free";
}

class HelperTest : public engine::testing::EngineTest {};

// The missing controller shows up as one logged exception during the first step, not as a crash of
// the test. The capture has to exist before that step to record it.
TEST_F(HelperTest, AnActivatorWithoutAnEffectAboveFailsAtStart) {
    engine::LogCapture log;
    GameObject* parent = GameObject::Create("Plain");
    GameObject* child = GameObject::Create("Debris");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<EffectCollisionActivator>();
    engine::Runtime::step();
    EXPECT_EQ(log.count(engine::LogType::Exception), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Exception, "Object reference not set"));
}

TEST_F(HelperTest, AnActivatorIsShownAfterTheCollisionAndFacesAwayFromTheSurface) {
    GameObject* root = GameObject::Create("Effect");
    auto* controller = root->AddComponent<effects::EffectController>();
    GameObject* debris = GameObject::Create("Debris");
    debris->transform()->SetParent(root->transform());
    debris->transform()->setPosition(Vector3(0, 0, 1));
    auto* activator = debris->AddComponent<EffectCollisionActivator>();
    activator->activateOnCollision = true;
    activator->delay = 0.5f;
    activator->faceHitNormal = true;
    // This step must precede HandleCollision: the activator hides its object here and has to be
    // ready for the collision by the end of it.
    engine::Runtime::step();
    EXPECT_FALSE(debris->activeSelf()) << "hidden until the collision";

    effects::CollisionInfo info;
    info.Hit.normal = Vector3::up;
    controller->HandleCollision(info);
    // The delay of 0.5 s runs although the debris itself is inactive: 0.3 s is too early, and 0.3
    // + 0.4 = 0.7 s is past it.
    engine::Runtime::runFor(0.3f);
    EXPECT_FALSE(debris->activeSelf());
    engine::Runtime::runFor(0.4f);
    EXPECT_TRUE(debris->activeSelf());
    const Vector3 facing = debris->transform()->forward();
    // The debris looks from its own place towards the point (0, 1, 0), not straight along the
    // normal: (0, 1, 0) - (0, 0, 1) = (0, 1, -1), about (0, 0.71, -0.71) once normalized.
    const Vector3 expected = (Vector3::up - Vector3(0, 0, 1)).normalized();
    EXPECT_NEAR(Vector3::Distance(facing, expected), 0.0f, 1e-4f);
}

TEST_F(HelperTest, TheSelectorsUiBecomesTheActiveOneAndTheContinueModeIsOneOrZero) {
    auto* ui = GameObject::Create("Bark UI")->AddComponent<dialogue::BarkDialogueUI>();
    GameObject::Create("Selector")->AddComponent<DialogueUiSelector>()->dialogueUi = ui->gameObject();
    engine::Runtime::step();
    EXPECT_EQ(dialogue::DialogueManager::DialogueUI(), ui);

    // Setters from earlier passes stay in the scene, so the newest one has to win over them. Going
    // on, off and on again checks the change in both directions.
    for (const bool on : {true, false, true}) {
        auto* setter = GameObject::Create("Continue")->AddComponent<SubtitleContinueModeSetter>();
        // Assigned after the component is already on an active object, so the setter must not read
        // it before the first step.
        setter->continueButtonOn = on;
        engine::Runtime::step();
        EXPECT_EQ(dialogue::DialogueManager::GetDisplaySettings()->subtitleSettings->continueButton, on ? 1 : 0);
    }
}

TEST_F(HelperTest, SubmittedTextLosesItsMarkupAndMarkupAloneAddsNothing) {
    GameObject* field = GameObject::Create("Field");
    auto* label = field->AddComponent<engine::UILabel>();
    auto* input = field->AddComponent<engine::UIInput>();
    input->label = label;
    auto* list = GameObject::Create("Chat")->AddComponent<engine::UITextList>();
    auto* lines = field->AddComponent<TextListInput>();
    lines->targetList = list;
    lines->fillWithSampleLines = true;
    // The sample lines are added and the label is cut to one line during this step, so the list
    // and the flag have to be assigned before it.
    engine::Runtime::step();
    EXPECT_EQ(label->maxLineCount(), 1);
    ASSERT_EQ(list->paragraphs().size(), 30u);
    EXPECT_NE(list->paragraphs()[0].find("0"), std::string::npos);
    EXPECT_NE(list->paragraphs()[0].substr(0, 8), list->paragraphs()[1].substr(0, 8)) << "two prefixes alternate";

    input->setIsSelected(true);
    // Nothing is left once the tags are stripped, so the submission is refused as a whole: no
    // paragraph is added, and the field keeps both its text and its selection.
    input->setValue("[b][/b]");
    lines->SubmitLine();
    EXPECT_EQ(list->paragraphs().size(), 30u);
    EXPECT_EQ(input->value(), "[b][/b]");
    EXPECT_TRUE(input->isSelected());

    // The field is still selected from the refused attempt, so its deselection below is the work
    // of this accepted line.
    input->setValue("[b]Hello[/b]");
    lines->SubmitLine();
    EXPECT_EQ(list->paragraphs().back(), "Hello");
    EXPECT_EQ(input->value(), "");
    EXPECT_FALSE(input->isSelected());
}

}  // namespace
}  // namespace utilities::testing
