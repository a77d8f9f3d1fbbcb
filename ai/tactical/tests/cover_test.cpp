// Cover: the node's facing and tests, the finder's searches, taking cover (a node lost under the
// soldier, a soldier destroyed in cover), the dodge and the scripted move (and neither waiting for
// good on a path that never comes).

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "ai/tactical/AgentAimController.h"
#include "ai/tactical/AgentGun.h"
#include "ai/tactical/CoverBehaviours.h"
#include "ai/tactical/CoverFinder.h"
#include "ai/tactical/CoverNode.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "engine/math/Random.h"
#include "engine/runtime/Runtime.h"

namespace ai::testing {
namespace {

using engine::Vector3;

// A gun that is ready at any time. It lets a test choose the peek position as the goal without
// loading or aiming a real one.
class ReadyGun : public AgentGun {
public:
    static void Describe(engine::reflection::ClassBuilder<ReadyGun, AgentGun>& c) {}
    bool IsReadyToFire() const override { return true; }
};

// Counts the message a scripted move sends to its destination when it is over.
class DoneReceiver : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DoneReceiver, engine::MonoBehaviour>& c) {
        // The message is sent by name, so this string is what ties it to Done. It has to match the
        // text handed to GoTo.
        c.method("OnScriptedMoveDone", &DoneReceiver::Done);
    }
    void Done() { ++done; }
    int done = 0;
};

class CoverTest : public TacticalTest {
protected:
    static constexpr int kMask = 1 << kWallLayer;
    void SetUp() override {
        TacticalTest::SetUp();
        // Sight is blocked by the wall layer alone, so soldiers and markers between two points do
        // not hide them from each other.
        registry->SightLayers = kMask;
    }
    static CoverNode* MakeNode(Vector3 at, bool autoFacing = true) {
        engine::GameObject* go = engine::GameObject::Create("node");
        // The mask and the facing mode must be in place before the node becomes active. Refresh
        // then works out its facing and positions from them.
        go->SetActive(false);
        go->transform()->setPosition(at);
        auto* node = go->AddComponent<CoverNode>();
        node->ObstacleMask = kMask;
        // With this off the node keeps the facing of its object, which is never turned here and so
        // looks along +z, towards the walls and threats of these tests.
        node->AutoFacing = autoFacing;
        go->SetActive(true);
        node->Refresh();
        return node;
    }
    // A finder on its own object at the point, started, searching the given nodes.
    static CoverFinder* MakeFinder(Vector3 at, std::vector<CoverNode*> nodes) {
        engine::GameObject* go = engine::GameObject::Create("finder");
        go->transform()->setPosition(at);
        auto* finder = go->AddComponent<CoverFinder>();
        finder->UseDynamicCover = false;
        // Start runs before the list is replaced. Whatever it may have collected from the scene is
        // thrown out, and the search sees just the nodes given, in their order.
        finder->Start();
        finder->CoverNodes.clear();
        for (CoverNode* n : nodes) finder->CoverNodes.emplace_back(n);
        return finder;
    }
    // A low wall (1 m high) across the x axis just beyond z.
    static void LowWall(float z) { MakeWall(Vector3(0, 0.5f, z + 0.5f), Vector3(200, 1, 0.2f)); }
};

TEST_F(CoverTest, ANodeFacesItsNearestWallTheEarlierOnATieAndWorldForwardWithoutAny) {
    struct Case {
        const char* what;
        Vector3 right, behind;  // wall centres (none when zero)
        Vector3 facing;
    } cases[] = {
        {"right 1 m, behind 3 m", Vector3(1.25f, 0, 0), Vector3(0, 0, -3.25f), Vector3(1, 0, 0)},
        {"right and behind both 1 m", Vector3(1.25f, 0, 0), Vector3(0, 0, -1.25f), Vector3(1, 0, 0)},
        {"behind only", Vector3::zero, Vector3(0, 0, -2.25f), Vector3(0, 0, -1)},
        {"nothing", Vector3::zero, Vector3::zero, Vector3(0, 0, 1)},
    };
    float x = 0;
    for (const Case& c : cases) {
        x += 100;  // each case far from the others
        const Vector3 at(x, 0, 0);
        if (c.right != Vector3::zero) MakeWall(at + c.right, Vector3(0.5f, 4, 0.5f));
        if (c.behind != Vector3::zero) MakeWall(at + c.behind, Vector3(0.5f, 4, 0.5f));
        engine::GameObject* go = engine::GameObject::Create("node");
        go->transform()->setPosition(at);
        // Only the case without walls is turned. Facing world forward in spite of the 70 degrees
        // shows that the fallback does not come from the object's own rotation.
        if (c.right == Vector3::zero && c.behind == Vector3::zero) go->transform()->Rotate(0, 70, 0);
        auto* node = go->AddComponent<CoverNode>();
        node->ObstacleMask = kMask;
        // The node was added to an active object and got its mask afterwards, so its facing has to
        // be worked out again before it is read.
        node->Refresh();
        EXPECT_LT((node->Facing - c.facing).magnitude(), 1e-4f) << c.what;
    }
}

TEST_F(CoverTest, TheArcTheUsableFlagAndTheSide) {
    // The wall runs from z 0.4 to 0.6 and is 1 m high. Node and first threat are both at height
    // 0.5, so the line between them is blocked.
    LowWall(0.0f);
    CoverNode* node = MakeNode(Vector3(0, 0.5f, 0), false);
    // A threat beyond the wall, then threats seen from the peek at 49 and 50 degrees.
    EXPECT_TRUE(node->IsValidAgainst(Vector3(0, 0.5f, 20)));
    EXPECT_TRUE(node->StillCovers(Vector3(0, 0.5f, 20)));
    for (float degrees : {49.0f, 50.0f}) {
        const float r = degrees * 3.14159265f / 180.0f;
        // Taking the direction away from the peek puts the threat on the open side, behind a node
        // that faces +z. At 49 degrees the threat lies at about (-7.5, 0, -6.6) from the peek. The
        // 50 degree case shows that the edge belongs to the arc.
        const Vector3 threat = node->PeekPosition - Vector3(std::sin(r), 0, std::cos(r)) * 10.0f;
        EXPECT_FALSE(node->StillCovers(threat)) << degrees << " degrees lies in the half-arc";
    }
    // The same threat passed the same test above, so only the lost usable flag can explain the
    // refusal.
    node->Disable();
    EXPECT_FALSE(node->IsValidAgainst(Vector3(0, 0.5f, 20))) << "unusable";

    struct SideCase {
        Vector3 offset;
        int side;
    } sides[] = {{Vector3(0, 1, 0), 0}, {Vector3(0, 1, 1), 1}, {Vector3(0, 1, -1), -1}};
    for (const SideCase& c : sides) {
        node->PeekOffset = c.offset;
        node->Refresh();  // facing (0, 0, 1): the node's right is the facing turned +90
        EXPECT_EQ(node->Side, c.side) << c.offset.z;
    }
}

TEST_F(CoverTest, ReleaseAfterWaitsItsSeconds) {
    CoverNode* node = MakeNode(Vector3::zero);
    // A node starts out usable, so without this the last check would hold even if ReleaseAfter did
    // nothing.
    node->Disable();
    node->ReleaseAfter(1.0f);
    engine::Runtime::runFor(0.9f);
    // The checks fall at 0.9 s and 1.1 s, one on either side of the one second asked for.
    EXPECT_FALSE(node->Usable);
    engine::Runtime::runFor(0.2f);
    EXPECT_TRUE(node->Usable);
}

// Threat 60 m ahead; low walls just beyond each node hide its base and leave its peek free.
class FinderTest : public CoverTest {
protected:
    void SetUp() override {
        CoverTest::SetUp();
        // Each wall stands 0.4 m in front of its node and is 1 m high, above the node's base at
        // 0.5.
        for (float z : {2.0f, 12.0f, 20.0f}) LowWall(z);
        near = MakeNode(Vector3(0, 0.5f, 2), false);  // 58 m from the threat: out of band
        // This node is 48 m from the threat and the next one 40 m; both count as in band, while
        // the 58 m of the first do not.
        at12 = MakeNode(Vector3(0, 0.5f, 12), false);
        at20 = MakeNode(Vector3(0, 0.5f, 20), false);
        threat = MakePoint(Vector3(0, 0.5f, 60), "threat");
    }
    CoverNode *near = nullptr, *at12 = nullptr, *at20 = nullptr;
    engine::Transform* threat = nullptr;
};

TEST_F(FinderTest, TheScoredSearchTakesTheNearestInBandNodeAndSkipsTheLastCoverAndOtherGroups) {
    // The nearest in-band node is listed last, so the order of the list cannot be what makes it
    // win.
    CoverFinder* finder = MakeFinder(Vector3::zero, {near, at20, at12});
    finder->ForgetLastCover();
    CoverResult r = finder->FindCover(threat);
    ASSERT_TRUE(r.Found);
    EXPECT_EQ(r.Node, at12) << "12 m in band beats 20 m and the out-of-band 2 m";
    EXPECT_EQ(r.PeekPosition, at12->PeekPosition);
    EXPECT_FALSE(r.IsDynamic);

    // Cover closer to the last one than the root of 10, about 3.16 m, is skipped. Three metres
    // give 9 and rule the node out; 3.2 metres give 10.24 and let it back in.
    finder->LastCoverPosition = at12->BasePosition + Vector3(3, 0, 0);  // 9 m squared away
    EXPECT_EQ(finder->FindCover(threat).Node, at20) << "within sqrt 10 of the last cover";
    finder->LastCoverPosition = at12->BasePosition + Vector3(3.2f, 0, 0);
    // This node now belongs to another group than the finder. Once the 12 m node is occupied as
    // well, only the node outside the band is left, and it is taken rather than nothing.
    at20->Group = 1;
    EXPECT_EQ(finder->FindCover(threat).Node, at12);
    at12->Occupied = true;
    EXPECT_EQ(finder->FindCover(threat).Node, near) << "no in-band node left: the nearest other";

    CoverFinder* only = MakeFinder(Vector3::zero, {at12});
    at12->Occupied = false;
    only->LastCoverPosition = at12->BasePosition;
    EXPECT_FALSE(only->FindCover(threat).Found) << "scored: the last cover is skipped";
    only->SearchMode = 0;
    // Set again because a search may change the remembered position. The random search must find
    // the node even though it is exactly where the last cover was.
    only->LastCoverPosition = at12->BasePosition;
    EXPECT_EQ(only->FindCover(threat).Node, at12) << "random: it is not";
    EXPECT_FALSE(only->FindCover(nullptr).Found);
}

TEST_F(CoverTest, TheRadialSearchProbesLeftOfTheThreatFirstAndLowDetailImprovisesNothing) {
    // The side walls have their inner faces at x -2 and 2, equally far from the finder, so only
    // the order of the rays can decide between them. The third wall, 2 m ahead, blocks the view to
    // the threat.
    MakeWall(Vector3(-2.25f, 0.5f, 0), Vector3(0.5f, 1, 0.5f));
    MakeWall(Vector3(2.25f, 0.5f, 0), Vector3(0.5f, 1, 0.5f));
    MakeWall(Vector3(0, 0.5f, 2), Vector3(10, 1, 0.2f));
    engine::Transform* threat = MakePoint(Vector3(0, 0, 30), "threat");
    CoverFinder* finder = MakeFinder(Vector3::zero, {});
    finder->UseDynamicCover = true;
    finder->SightMask = kMask;
    CoverResult r = finder->FindCover(threat);
    ASSERT_TRUE(r.Found);
    EXPECT_TRUE(r.IsDynamic);
    // The ray meets the wall at x -2 and the cover lies 1 m back from the hit, at -1. The peek,
    // 1.5 m higher, looks over the 1 m wall ahead.
    EXPECT_NEAR(r.CoverPosition.x, -1.0f, 1e-3f) << "the -90 degree ray comes first";
    EXPECT_NEAR(r.PeekPosition.y - r.CoverPosition.y, 1.5f, 1e-4f);
    // Four casts mean that the search stopped at the first ray that gave usable cover and did not
    // try the other directions.
    EXPECT_EQ(finder->casts, 4) << "ground ray, one radial ray, two line tests";

    // This is the point where the left ray hits, not the cover position 1 m in front of it. Claims
    // are compared with the hit, so a soldier that claims one keeps others from the same piece of
    // wall.
    registry->ClaimPosition(Vector3(-2, 0.1f, 0));
    EXPECT_GT(finder->FindCover(threat).CoverPosition.x, -0.5f) << "a claimed hit is passed over";

    AgentTargetRegistry::setLowDetailMode(true);
    // The finder has no placed nodes, so without improvised cover there is nothing left to find.
    EXPECT_FALSE(finder->FindCover(threat).Found);
}

TEST_F(CoverTest, TheSampleSearchNeedsAWallCloseInFrontAndKeepsItsSamples) {
    MakeWall(Vector3(0, 0.5f, 8.5f), Vector3(40, 1, 0.2f));
    engine::Transform* threat = MakePoint(Vector3(0, 0.3f, 30), "threat");
    CoverFinder* finder = MakeFinder(Vector3::zero, {});
    finder->UseDynamicCover = true;
    finder->DynamicMethod = 2;
    finder->SightMask = kMask;
    // The wall's near face is at z 8.4. The second sample is 0.4 m from it, the first 7.4 m and
    // the third 8.4 m, so only the second has a wall close in front.
    finder->Samples = {Vector3(0, 0, 1), Vector3(0, 0, 8), Vector3(20, 0, 0)};
    const std::vector<Vector3> kept = finder->Samples;
    int found = 0;
    for (int i = 0; i < 20; ++i) {
        CoverResult r = finder->FindCover(threat);
        // A search that does not look at the good sample finds nothing, which is a normal outcome
        // and no failure.
        if (!r.Found) continue;
        ++found;
        // The wall blocks both ways, so the side probes decide: the right one wins.
        EXPECT_EQ(r.CoverPosition, Vector3(1.5f, 0.3f, 8)) << "only the sample behind the wall";
        EXPECT_EQ(r.PeekPosition, Vector3(0, 0.3f, 8));
    }
    // If each of the 20 searches had an even chance, three or fewer successes would come up in
    // about 0.13 percent of runs, so the limit leaves room for chance.
    EXPECT_GT(found, 3) << "about half the searches see it";
    // The samples must come out unchanged and in the same order, or one search would alter what
    // the next one has to choose from.
    EXPECT_EQ(finder->Samples, kept);
}

// A soldier with a finder, a threat and one node between them.
class TakeCoverTest : public CoverTest {
protected:
    void SetUp() override {
        CoverTest::SetUp();
        LowWall(10.0f);
        node = MakeNode(Vector3(0, 0.5f, 10), false);
        threat = MakePoint(Vector3(0, 0.5f, 40), "threat");
        s = MakeSoldier();
        finder = s.object->AddComponent<CoverFinder>();
        finder->UseDynamicCover = false;
        s.core->CoverFinder = finder;
        // With both limits equal there is no spread in the length of the stay, so the tests can
        // count on 7 seconds.
        s.core->MinCoverTime = s.core->MaxCoverTime = 7.0f;
        Wake(s);
        engine::Runtime::step();
        // The list is filled after the first step, so that nothing done at the start can replace
        // it.
        finder->CoverNodes = {engine::Ref<CoverNode>(node)};
    }
    TakeCoverBehaviour* Alerted() {
        // The target is given before the alert, so the fight starts with a threat to hide from.
        // The cast gives null if anything but taking cover was selected.
        s.core->SetTarget(threat, nullptr);
        s.core->Alert();
        return dynamic_cast<TakeCoverBehaviour*>(s.core->CurrentBehaviour.get());
    }
    CoverNode* node = nullptr;
    engine::Transform* threat = nullptr;
    Soldier s;
    CoverFinder* finder = nullptr;
};

TEST_F(TakeCoverTest, AnAlertedSoldierRunsToTheNodeSettlesAndStaysSevenSeconds) {
    TakeCoverBehaviour* cover = Alerted();
    ASSERT_NE(cover, nullptr) << "kind 1 is the default combat behaviour";
    engine::Runtime::runFor(0.45f);  // the goal follows at the step after the node was taken
    EXPECT_FLOAT_EQ(s.mover->speed, 5.0f);
    // The node is held from the moment it is chosen, while the soldier is still on its way. This
    // is what keeps a second soldier from running to the same place.
    EXPECT_TRUE(node->Occupied);
    EXPECT_EQ(s.core->CurrentCoverNode.get(), node);
    EXPECT_EQ(cover->Goal, node->BasePosition) << "no gun: the cover position";
    EXPECT_FALSE(s.core->InCover);
    s.mover->arrived = true;
    engine::Runtime::runFor(0.25f);
    EXPECT_TRUE(s.core->InCover);
    // Counted from the alert, the checks fall at 0.7 s (in cover), 7.2 s (still held) and 7.9 s
    // (given up).
    engine::Runtime::runFor(6.5f);
    EXPECT_TRUE(node->Occupied) << "still within the 7 s";
    engine::Runtime::runFor(0.7f);
    EXPECT_FALSE(node->Occupied) << "left after 7 one-second steps";
    EXPECT_FALSE(s.core->InCover);
}

TEST_F(TakeCoverTest, TwoSoldiersNeverHoldOneNode) {
    Alerted();
    Soldier second = MakeSoldier(Vector3(1, 0, 0), "second");
    auto* other = second.object->AddComponent<CoverFinder>();
    other->UseDynamicCover = false;
    second.core->CoverFinder = other;
    Wake(second);
    engine::Runtime::step();
    other->CoverNodes = {engine::Ref<CoverNode>(node)};
    second.core->SetTarget(threat, nullptr);
    second.core->Alert();
    // A second holds several thinks, so the other soldier has more than one chance to take the
    // node. Its finder knows no other node and may not improvise, so it has to stay without.
    engine::Runtime::runFor(1.0f);
    EXPECT_EQ(s.core->CurrentCoverNode.get(), node);
    EXPECT_FALSE(second.core->CurrentCoverNode) << "the node is occupied";
}

TEST_F(TakeCoverTest, AStayCountsAQuarterASecondWhileNotSettled) {
    TakeCoverBehaviour* cover = Alerted();
    ASSERT_NE(cover, nullptr);
    engine::Runtime::runFor(0.25f);
    s.mover->arrived = true;
    engine::Runtime::runFor(0.25f);
    ASSERT_TRUE(s.core->InCover);
    // Settling takes a full second off the stay at once: 7 becomes 6.
    EXPECT_FLOAT_EQ(cover->StayLeft, 6.0f);
    s.mover->arrived = false;
    // Both flags are cleared, since a mover that still reported arrival would let the soldier
    // settle again at the next think. The steps then cost a quarter each, and 6 becomes 5 after
    // four of them.
    s.core->InCover = false;
    engine::Runtime::runFor(4.1f);
    EXPECT_FLOAT_EQ(cover->StayLeft, 5.0f) << "four steps at 0.25";
    EXPECT_TRUE(node->Occupied);
}

TEST_F(TakeCoverTest, AThreatInsideTheHalfArcDrivesTheSoldierOutWithinASecond) {
    Alerted();
    engine::Runtime::runFor(0.25f);
    s.mover->arrived = true;
    engine::Runtime::runFor(1.5f);
    ASSERT_TRUE(node->Occupied);
    // The node faces +z and the threat is now behind it, well inside the half-arc its wall does
    // not cover. The stay has seconds left, so the node is given up because of the threat and not
    // because time ran out.
    threat->setPosition(Vector3(0, 0.5f, -20));  // round to the open side
    engine::Runtime::runFor(1.0f);
    EXPECT_FALSE(node->Occupied);
}

TEST_F(TakeCoverTest, ANodeDestroyedUnderASettledSoldierLeavesCoverAndTheNextNodeIsSettledInto) {
    // The soldier starts at the origin, so this node is farther than the first one and is the
    // second choice. It is 6 m from the first, more than the 3.16 m around the last cover that a
    // search skips.
    CoverNode* next = MakeNode(Vector3(6, 0.5f, 10), false);
    finder->CoverNodes = {engine::Ref<CoverNode>(node), engine::Ref<CoverNode>(next)};
    Alerted();
    engine::Runtime::runFor(0.25f);
    s.mover->arrived = true;
    engine::Runtime::runFor(0.5f);
    ASSERT_TRUE(s.core->InCover);
    ASSERT_EQ(s.core->CurrentCoverNode.get(), node);
    // Without this the soldier would count as arrived at the next node as soon as it chose it, and
    // the check on the way there would fail.
    s.mover->arrived = false;
    engine::Object::Destroy(node->gameObject());
    // Two steps let the destruction take effect and the behaviour notice that its node is gone.
    // InCover has to fall even though nobody called the usual way out of cover.
    engine::Runtime::step(2);
    EXPECT_FALSE(s.core->InCover) << "out of cover: side-steps, grenades and quick bursts again";
    engine::Runtime::runFor(0.5f);
    EXPECT_EQ(s.core->CurrentCoverNode.get(), next);
    EXPECT_TRUE(next->Occupied);
    EXPECT_FALSE(s.core->InCover) << "still on the way";
    s.mover->arrived = true;
    engine::Runtime::runFor(0.5f);
    EXPECT_TRUE(s.core->InCover) << "settled in the next node";
}

TEST_F(TakeCoverTest, ASoldierDestroyedOutrightGivesBackItsNodeItsClaimedPositionAndItsBody) {
    Alerted();
    engine::Runtime::runFor(0.25f);
    s.mover->arrived = true;
    engine::Runtime::runFor(0.5f);
    ASSERT_TRUE(s.core->InCover);

    Soldier improvised = MakeSoldier(Vector3(20, 0, 0), "improvised");
    engine::Ref<engine::GameObject> body = GiveBody(improvised)->Body->gameObject();
    Wake(improvised);
    engine::Runtime::step();
    improvised.core->SetTarget(threat, nullptr);
    improvised.core->Alert();
    auto* cover = dynamic_cast<TakeCoverBehaviour*>(improvised.core->CurrentBehaviour.get());
    ASSERT_NE(cover, nullptr);
    const Vector3 peek(20, 1.5f, 9);
    // Cover without a node is held by claiming a position in the registry. The claim is made on
    // the peek position, so that is the point looked up next.
    cover->EnterCover(true, nullptr, Vector3(20, 0.5f, 9), peek);
    ASSERT_TRUE(registry->IsPositionClaimed(peek));
    ASSERT_TRUE(body);
    ASSERT_EQ(body->transform()->parent(), nullptr) << "the driver keeps the body apart";

    // A script or a kill volume removes both, with no death.
    engine::Object::Destroy(s.object);
    engine::Object::Destroy(improvised.object);
    engine::Runtime::step();
    EXPECT_FALSE(node->Occupied);
    EXPECT_TRUE(registry->ClaimedPositions.empty());
    // The body has no parent, so it does not go with the soldier's object by itself. After a death
    // it would stay for a minute; here it must go too.
    EXPECT_FALSE(body) << "no corpse to keep";
}

TEST_F(TakeCoverTest, WithoutCoverTheGoalHoldsThreeSecondsThenTheApproachAndAReadyGunPeeks) {
    finder->CoverNodes.clear();
    TakeCoverBehaviour* cover = Alerted();
    ASSERT_NE(cover, nullptr);
    // The checks fall at 2.8 s and 3.3 s, before and after the three seconds for which the soldier
    // holds its place.
    engine::Runtime::runFor(2.8f);
    EXPECT_EQ(cover->Goal, s.core->CoverPosition);
    engine::Runtime::runFor(0.5f);
    EXPECT_EQ(cover->Goal, threat->position()) << "far: walk to the target";

    engine::GameObject* holder = engine::GameObject::Create("gun");
    // The holder stays inactive, so the gun never runs by itself and is only asked whether it is
    // ready.
    holder->SetActive(false);
    cover->Gun = holder->AddComponent<ReadyGun>();
    finder->CoverNodes = {engine::Ref<CoverNode>(node)};
    cover->Think();
    // Two thinks are needed: the first takes the node and the second sets the goal that belongs to
    // it.
    cover->Think();
    EXPECT_EQ(cover->Goal, node->PeekPosition);
    // The gun is still ready, so this setting alone sends the goal back from the peek to the base
    // of the node.
    s.core->PeekFromCover = false;
    cover->Think();
    EXPECT_EQ(cover->Goal, node->BasePosition);
}

TEST_F(CoverTest, ADodgeIntoAWallEndsUnmovedAndAFreeOneRestoresTheMover) {
    // The near faces stand at 1.75 m on both sides, less than the 3 m of a dodge, so neither
    // direction is free.
    MakeWall(Vector3(2, 1, 0), Vector3(0.5f, 4, 4));
    MakeWall(Vector3(-2, 1, 0), Vector3(0.5f, 4, 4));
    Soldier s = MakeSoldier();
    Wake(s);
    engine::Runtime::step();
    s.mover->speed = 5.0f;
    auto* dodge = s.object->AddComponent<DodgeBehaviour>();
    dodge->Init();
    // The dodge destroys itself when it ends, so it is watched through a reference that then reads
    // as false.
    engine::Ref<DodgeBehaviour> alive = dodge;
    dodge->Think();
    engine::Runtime::step();
    EXPECT_FALSE(alive);
    EXPECT_FALSE(s.core->SideStepping);
    EXPECT_FLOAT_EQ(s.mover->speed, 5.0f) << "unmoved";

    Soldier free = MakeSoldier(Vector3(50, 0, 0), "free");
    Wake(free);
    engine::Runtime::step();
    // The dodge puts its own values on the mover. Marking both fields beforehand makes it visible
    // that they come back.
    free.mover->acceleration = 8.0f;
    free.mover->stoppingDistance = 1.0f;
    auto* step = free.object->AddComponent<DodgeBehaviour>();
    step->Init();
    alive = step;
    step->Think();
    EXPECT_TRUE(free.core->SideStepping);
    EXPECT_FLOAT_EQ(free.mover->speed, 6.0f);
    // The side is left to chance, so only the distance of 3 m from the start at x 50 is checked.
    EXPECT_NEAR(std::fabs(step->Goal.x - 50.0f), 3.0f, 1e-4f);
    engine::Runtime::runFor(0.6f);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(free.core->SideStepping);
    EXPECT_FLOAT_EQ(free.mover->speed, 5.0f);
    EXPECT_FLOAT_EQ(free.mover->acceleration, 8.0f);
    EXPECT_FLOAT_EQ(free.mover->stoppingDistance, 1.0f);
}

TEST_F(CoverTest, ADodgeThatGetsNoPathGivesUpSoonAndPutsTheSoldierBack) {
    Soldier s = MakeSoldier();
    AgentAnimationDriver* driver = GiveBody(s);
    auto* aim = s.object->AddComponent<AgentAimController>();
    s.core->AimController = aim;
    Wake(s);
    engine::Runtime::step();
    s.core->SetTarget(MakePoint(Vector3(0, 0, 20), "enemy"), nullptr);
    // Alerted, with an enemy in plain view at 20 m and no wall around, so the check below is bound
    // to start a dodge.
    s.core->Alert();
    s.mover->acceleration = 8.0f;
    s.mover->stoppingDistance = 1.0f;
    // Set before the dodge starts, so that it never gets a path, not even for a moment.
    s.mover->hasPath = false;  // the side-step's point is off the mesh: a narrow catwalk
    s.core->SideStepCheck();
    ASSERT_NE(dynamic_cast<DodgeBehaviour*>(s.core->CurrentBehaviour.get()), nullptr);
    engine::Runtime::runFor(0.3f);
    EXPECT_TRUE(s.core->SideStepping) << "waits a moment for its path";
    // Aiming and turning are off for the length of a dodge. If it ended without switching them on
    // again, the soldier would go on fighting without facing its enemy.
    EXPECT_FALSE(aim->active);
    EXPECT_FALSE(driver->TurningEnabled);

    engine::Runtime::runFor(0.7f);
    EXPECT_EQ(dynamic_cast<DodgeBehaviour*>(s.core->CurrentBehaviour.get()), nullptr);
    // One second after its start the dodge has given up. From here on each thing it changed is
    // checked: the lock, aim and turning, and the mover's three values.
    EXPECT_FALSE(s.core->SideStepping);
    EXPECT_FALSE(s.core->IsSelectionLocked());
    EXPECT_TRUE(aim->active);
    EXPECT_TRUE(driver->TurningEnabled);
    EXPECT_FLOAT_EQ(s.mover->speed, s.core->RunSpeed);
    EXPECT_FLOAT_EQ(s.mover->acceleration, 8.0f);
    EXPECT_FLOAT_EQ(s.mover->stoppingDistance, 1.0f);
    EXPECT_TRUE(s.core->GoTo(MakePoint(Vector3(10, 0, 0)), {}, {}, false)) << "it takes orders again";
}

TEST_F(CoverTest, AnOrderNoPathReachesEndsAndTheSoldierTakesOrdersAgain) {
    struct Case {
        const char* what;
        bool hasPath, partial;
    } cases[] = {
        {"no path: the destination is off the mesh", false, false},
        {"a partial path, its end reached", true, true},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        // The first soldier is still there when the second case runs, so the two are kept 100 m
        // apart.
        x += 100.0f;
        Soldier s = MakeSoldier(Vector3(x, 0, 0));
        s.core->StoppingDistance = 1.5f;
        Wake(s);
        engine::Runtime::step();
        s.mover->hasPath = c.hasPath;
        s.mover->partial = c.partial;
        s.mover->arrived = c.partial;
        engine::Transform* spot = MakePoint(Vector3(x, 0, 30), "spot");
        ASSERT_TRUE(s.core->GoTo(spot, {}, {}, false)) << c.what;
        engine::Ref<AgentBehaviourBase> move = s.core->CurrentBehaviour;
        // The move sets the stopping distance to zero so that the soldier ends on the spot itself.
        // The core's own 1.5 must return when the move fails, or later walks would stop in the
        // wrong place.
        EXPECT_FLOAT_EQ(s.mover->stoppingDistance, 0.0f);
        engine::Runtime::runFor(1.5f);
        EXPECT_FALSE(move) << c.what;
        // OrderHold is raised only by an arrival; left up after a failed move it would keep the
        // soldier unavailable.
        EXPECT_FALSE(s.core->OrderHold) << c.what << ": no arrival";
        EXPECT_FALSE(s.core->IsSelectionLocked()) << c.what;
        EXPECT_FLOAT_EQ(s.mover->stoppingDistance, 1.5f) << c.what;
        EXPECT_TRUE(s.core->GoTo(spot, {}, {}, false)) << c.what;
    }
}

TEST_F(CoverTest, AScriptedMoveSettlesSixStepsThenPlaysAndSendsItsMessage) {
    Soldier s = MakeSoldier();
    GiveBody(s);
    Wake(s);
    engine::Runtime::step();
    engine::Transform* spot = MakePoint(Vector3::zero, "spot");
    auto* done = spot->gameObject()->AddComponent<DoneReceiver>();
    s.mover->arrived = true;  // already standing there
    // The last argument is the hold at the destination. At 0.5 s it is over within the 0.6 s run
    // below, and the message is sent when it ends.
    ASSERT_TRUE(s.core->GoTo(spot, engine::reflection::Value(std::string("Kneel")),
                             engine::reflection::Value(std::string("OnScriptedMoveDone")), false, 0.5f));
    auto* move = dynamic_cast<ScriptedMoveBehaviour*>(s.core->CurrentBehaviour.get());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->AnimationName, "Kneel");
    // Think is called by hand with no time passing, so the core's own loop adds no steps and the
    // count is exact. The mover has reported arrival all along, but only the seventh step looks at
    // it.
    for (int i = 0; i < 6; ++i) move->Think();
    EXPECT_FALSE(s.core->OrderHold) << "no arrival test in the first six steps";
    move->Think();
    EXPECT_TRUE(s.core->OrderHold);
    EXPECT_FLOAT_EQ(s.mover->speed, 0.0f);
    EXPECT_FALSE(s.core->GoTo(spot, {}, {}, false)) << "the selection is locked";
    engine::Runtime::runFor(0.6f);
    // Exactly one message: the move ends with it and must not send it again.
    EXPECT_EQ(done->done, 1);
    EXPECT_FALSE(s.core->OrderHold);
    EXPECT_FLOAT_EQ(s.mover->speed, s.core->WalkSpeed) << "a calm soldier's own speed again";

    // A destination destroyed on the way ends the move at its next step.
    ASSERT_TRUE(s.core->GoTo(MakePoint(Vector3(5, 0, 0)), {}, {}, false));
    engine::Ref<AgentBehaviourBase> second = s.core->CurrentBehaviour;
    // The mover still reports arrival from before, but the first steps do not test for it, so only
    // the lost destination can end this move within two steps.
    engine::Object::Destroy(dynamic_cast<ScriptedMoveBehaviour*>(second.get())->Destination->gameObject());
    engine::Runtime::step(2);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace ai::testing
