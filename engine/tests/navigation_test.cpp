// The navigation mesh built from a scene, its queries, and agents walking it.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/tests/physics_scene.h"

namespace engine {
namespace {

using ::testing::FloatNear;
using testing::MakeBox;

// Builds navigation meshes from boxes, render meshes and raw triangles, then checks path queries,
// sampling, raycasts, links and agents against positions worked out from the scene's geometry.
// Tests build the scene first, then the mesh, then place agents, except where a missing or late
// mesh is the point. Agents move only as Runtime::step runs frames, so the tests step a bounded
// number of frames and then look at the transform. Positions are compared with tolerances, since
// the mesh only approximates the source geometry.
class NavigationTest : public engine::testing::EngineTest {
protected:
    // A 20 x 20 floor (top at y = 0) with a wall across it from x = -10 to x = 6 at z = 0.
    void buildWalledFloor() {
        MakeBox("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
        // Centre x = -2 and width 16 give x from -10 to 6, and the depth of 0.5 gives z from -0.25
        // to 0.25. The floor ends at x = 10, so the only way across is the strip from 6 to 10,
        // less the agent radius on both sides.
        MakeBox("Wall", Vector3(-2.0f, 1.0f, 0.0f), Vector3(16.0f, 2.0f, 0.5f));
        // ASSERT_TRUE returns from this helper only, not from the test that called it, so a failed
        // build is recorded but the calling test goes on.
        ASSERT_TRUE(NavMeshBuilder::BuildNavMeshFromScene());
    }
    NavMeshAgent* makeAgent(Vector3 at) {
        GameObject* go = GameObject::Create("Agent");
        go->transform()->setPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
};

TEST_F(NavigationTest, AnAgentGoesRoundAWallToADestinationBehindIt) {
    buildWalledFloor();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0.0f, 0.0f, -5.0f), Vector3(0.0f, 0.0f, 5.0f), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // Start, at least one turn and end make three corners. A straight line through the wall would
    // have two.
    ASSERT_GE(path.corners().size(), 3u);
    EXPECT_THAT(path.corners().front().z, FloatNear(-5.0f, 0.2f));
    EXPECT_THAT(path.corners().back().z, FloatNear(5.0f, 0.2f));
    bool roundTheEnd = false;
    for (const Vector3& c : path.corners()) roundTheEnd |= c.x > 6.0f;
    EXPECT_TRUE(roundTheEnd) << "the corners go round the wall's open end";

    NavMeshAgent* agent = makeAgent(Vector3(0.0f, 0.0f, -5.0f));
    agent->setStoppingDistance(0.5f);
    // With no path there is no distance to report, and infinity keeps a test such as "remaining <=
    // stopping distance" from reading as arrived.
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
    ASSERT_TRUE(agent->SetDestination(Vector3(0.0f, 0.0f, 5.0f)));
    // SetDestination only asks for a path; it is found in the next frame, which is why the flag is
    // checked on both sides of a step.
    EXPECT_TRUE(agent->pathPending());
    Runtime::step();
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // The straight line is 10 long. By way of the wall's end at (6, 0) it is about 7.8 + 7.8 =
    // 15.6, so more than 12 shows that the distance is measured along the corners.
    EXPECT_GT(agent->remainingDistance(), 12.0f);
    EXPECT_GT(agent->path().corners().size(), 2u);
    bool crossedWall = false;
    // 900 frames are more than the walk needs, so the checks after the loop see an agent that has
    // come to rest. The position is looked at after every frame, because the end position alone
    // would not show a walk through the wall.
    for (int frame = 0; frame < 60 * 15; ++frame) {
        Runtime::step();
        const Vector3 p = agent->transform()->position();
        // Never through the wall: crossing z = 0 happens beyond its end.
        if (std::abs(p.z) < 0.3f && p.x < 6.0f) crossedWall = true;
    }
    EXPECT_FALSE(crossedWall);
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance());
    // The limit is the stopping distance of 0.5 plus a small margin, as the agent halts short of
    // the destination.
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), Vector3(0.0f, 0.0f, 5.0f)), 0.6f);
    EXPECT_LT(agent->velocity().magnitude(), 0.2f);
}

TEST_F(NavigationTest, SamplePositionSnapsPointsNearTheMeshOntoIt) {
    buildWalledFloor();
    NavMeshHit hit;
    // The point is 1.5 above the floor and the search distance is 2, so the mesh is in reach. From
    // y = 10 below it is not.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(3.0f, 1.5f, -4.0f), hit, 2.0f, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_THAT(hit.position.y, FloatNear(0.0f, 0.3f));
    EXPECT_THAT(hit.position.x, FloatNear(3.0f, 0.05f));
    EXPECT_THAT(hit.position.z, FloatNear(-4.0f, 0.05f));
    EXPECT_EQ(hit.mask, 1);
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(3.0f, 10.0f, -4.0f), hit, 2.0f, NavMesh::AllAreas));
    // The same hit is passed again after a success, so this also checks that a failed query clears
    // the flag.
    EXPECT_FALSE(hit.hit);
    // Only areas in the mask count.
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(3.0f, 1.5f, -4.0f), hit, 2.0f, 1 << 2));
}

TEST_F(NavigationTest, MeshRaycastStopsAtTheWallAndTriangulationCoversTheFloor) {
    buildWalledFloor();
    NavMeshHit hit;
    // Raycast returns true when something blocks the ray, not when the end is reached. The wall's
    // face is at z = -0.25 and the mesh keeps about 0.5 away from it, so the hit is expected near
    // -0.75.
    EXPECT_TRUE(NavMesh::Raycast(Vector3(0.0f, 0.0f, -5.0f), Vector3(0.0f, 0.0f, 5.0f), hit, NavMesh::AllAreas));
    EXPECT_LT(hit.position.z, -0.2f);
    EXPECT_GT(hit.position.z, -1.5f);
    EXPECT_FALSE(NavMesh::Raycast(Vector3(-5.0f, 0.0f, -5.0f), Vector3(5.0f, 0.0f, -5.0f), hit, NavMesh::AllAreas));
    // For a ray that nothing blocks, the hit position is the end of the ray.
    EXPECT_THAT(hit.position.x, FloatNear(5.0f, 0.05f));

    const NavMeshTriangulation mesh = NavMesh::CalculateTriangulation();
    ASSERT_FALSE(mesh.vertices.empty());
    // There is one area per triangle and three indices per triangle.
    EXPECT_EQ(mesh.indices.size(), mesh.areas.size() * 3);
    // The starting values lie far outside the floor, so the first vertex replaces both. The check
    // for an empty list above is what makes the results meaningful.
    float minX = 1e9f, maxX = -1e9f;
    for (const Vector3& v : mesh.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        EXPECT_LT(std::abs(v.y), 0.5f);
    }
    // Eroded by the agent radius from the floor's edges.
    EXPECT_THAT(minX, FloatNear(-9.5f, 0.3f));
    EXPECT_THAT(maxX, FloatNear(9.5f, 0.3f));
}

TEST_F(NavigationTest, AnOffMeshLinkIsReportedWhenTheAgentReachesIt) {
    // The boxes reach from z = -11 to -1 and from 1 to 11, which leaves a gap of 2 with no ground.
    MakeBox("Near", Vector3(0.0f, -0.5f, -6.0f), Vector3(8.0f, 1.0f, 10.0f));
    MakeBox("Far", Vector3(0.0f, -0.5f, 6.0f), Vector3(8.0f, 1.0f, 10.0f));
    ASSERT_TRUE(NavMeshBuilder::BuildNavMeshFromScene());
    NavMeshPath path;
    // The return value is not used here: a partial path may still count as a result, so the status
    // is what tells.
    NavMesh::CalculatePath(Vector3(0.0f, 0.0f, -5.0f), Vector3(0.0f, 0.0f, 5.0f), NavMesh::AllAreas, path);
    EXPECT_NE(path.status(), NavMeshPathStatus::PathComplete) << "the gap cannot be walked";

    GameObject* start = GameObject::Create("LinkStart");
    start->transform()->setPosition(Vector3(0.0f, 0.0f, -1.5f));
    GameObject* end = GameObject::Create("LinkEnd");
    end->transform()->setPosition(Vector3(0.0f, 0.0f, 1.5f));
    // The link is added after the mesh was built and no rebuild follows, so the next path query
    // has to take it in by itself. Its ends at z = -1.5 and 1.5 are where the eroded mesh is
    // expected to stop, 0.5 inside each box.
    OffMeshLink* link = start->AddComponent<OffMeshLink>();
    link->setStartTransform(start->transform());
    link->setEndTransform(end->transform());
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0.0f, 0.0f, -5.0f), Vector3(0.0f, 0.0f, 5.0f), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);

    NavMeshAgent* agent = makeAgent(Vector3(0.0f, 0.0f, -5.0f));
    // Without automatic traversal the agent waits on the link, which gives the test time to look
    // at the link data.
    agent->setAutoTraverseOffMeshLink(false);
    ASSERT_TRUE(agent->SetDestination(Vector3(0.0f, 0.0f, 5.0f)));
    Runtime::step(2);
    EXPECT_TRUE(agent->nextOffMeshLinkData().valid);
    int frames = 0;
    // The limit of 600 frames turns an agent that never arrives into a failed assertion instead of
    // an endless loop.
    while (!agent->isOnOffMeshLink() && frames < 600) {
        Runtime::step();
        ++frames;
    }
    ASSERT_TRUE(agent->isOnOffMeshLink());
    const OffMeshLinkData data = agent->currentOffMeshLinkData();
    EXPECT_TRUE(data.valid);
    EXPECT_EQ(data.offMeshLink.get(), link);
    EXPECT_THAT(data.startPos.z, FloatNear(-1.5f, 0.3f));
    EXPECT_THAT(data.endPos.z, FloatNear(1.5f, 0.3f));
    EXPECT_TRUE(link->occupied());
    // Held at the link's start until told the crossing is done.
    Runtime::step(60);
    EXPECT_TRUE(agent->isOnOffMeshLink());
    EXPECT_LT(agent->transform()->position().z, -1.0f);
    agent->CompleteOffMeshLink();
    EXPECT_FALSE(agent->isOnOffMeshLink());
    EXPECT_FALSE(link->occupied());
    // No frame is run between the completion and this check, so CompleteOffMeshLink itself puts
    // the agent on the far side.
    EXPECT_GT(agent->transform()->position().z, 1.0f);
    Runtime::step(60 * 5);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), Vector3(0.0f, 0.0f, 5.0f)), 0.3f);

    // With automatic traversal the crowd carries the agent over by itself.
    NavMeshAgent* other = makeAgent(Vector3(2.0f, 0.0f, -5.0f));
    ASSERT_TRUE(other->SetDestination(Vector3(2.5f, 0.0f, 8.0f)));
    bool sawLink = false;
    for (int i = 0; i < 60 * 10; ++i) {
        Runtime::step();
        // The state is collected over all frames, because the agent has left the link again by the
        // end of the loop.
        sawLink |= other->isOnOffMeshLink();
    }
    EXPECT_TRUE(sawLink);
    EXPECT_LT(Vector3::Distance(other->transform()->position(), Vector3(2.5f, 0.0f, 8.0f)), 0.3f);
}

TEST_F(NavigationTest, StoppedWarpedAndPausedAgents) {
    buildWalledFloor();
    NavMeshAgent* agent = makeAgent(Vector3(0.0f, 0.0f, -5.0f));
    agent->SetDestination(Vector3(8.0f, 0.0f, -5.0f));
    Runtime::step(30);
    const float x = agent->transform()->position().x;
    EXPECT_GT(x, 0.5f);
    Time::setTimeScale(0.0f);
    Runtime::step(30);
    // An exact comparison is right here: with a time scale of 0 the agent must not move at all.
    EXPECT_EQ(agent->transform()->position().x, x);
    Time::setTimeScale(1.0f);
    agent->setIsStopped(true);
    // These frames let the agent brake. The resting position is taken only afterwards, so the
    // later comparison does not include the braking distance.
    Runtime::step(60);
    const float stoppedAt = agent->transform()->position().x;
    Runtime::step(30);
    EXPECT_THAT(agent->transform()->position().x, FloatNear(stoppedAt, 0.01f));
    // Stopping keeps the path, unlike Warp below, which drops it.
    EXPECT_TRUE(agent->hasPath());
    agent->setIsStopped(false);
    // The target is 3 above the floor. Warp puts the agent on the mesh under it, and the transform
    // follows without a frame being run.
    ASSERT_TRUE(agent->Warp(Vector3(-8.0f, 3.0f, 5.0f)));
    EXPECT_THAT(agent->transform()->position().x, FloatNear(-8.0f, 0.05f));
    EXPECT_THAT(agent->transform()->position().y, FloatNear(0.0f, 0.3f));
    EXPECT_FALSE(agent->hasPath());
    // With updatePosition off, only nextPosition moves.
    agent->setUpdatePosition(false);
    agent->SetDestination(Vector3(-3.0f, 0.0f, 5.0f));
    Runtime::step(60);
    EXPECT_THAT(agent->transform()->position().x, FloatNear(-8.0f, 0.05f));
    // The agent started from x = -8, so more than -7 means that the simulated position walked on
    // while the transform stayed.
    EXPECT_GT(agent->nextPosition().x, -7.0f);
}

TEST_F(NavigationTest, RenderMeshesAndRawTrianglesBuildTheMeshToo) {
    Mesh* quad = Mesh::Create("Ground");
    // The quad is 10 x 10 around its own origin. Moved to x = 20 it covers 15 to 25, and the raw
    // triangles moved to x = -20 cover -25 to -15, so 30 units without ground lie between them.
    quad->SetVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
    quad->setTriangles({0, 1, 2, 0, 2, 3});
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->setPosition(Vector3(20.0f, 1.0f, 0.0f));
    ground->AddComponent<MeshFilter>()->setSharedMesh(quad);
    NavMeshBuildSource raw;
    raw.shape = NavMeshBuildSourceShape::Triangles;
    raw.vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    raw.indices = {0, 1, 2, 0, 2, 3};
    raw.transform = Matrix4x4::Translate(Vector3(-20.0f, 0.0f, 0.0f));
    std::vector<NavMeshBuildSource> sources = NavMeshBuilder::CollectSources(-1, NavMeshCollectGeometry::RenderMeshes);
    // Only the object with the MeshFilter is collected. The raw source belongs to no object and is
    // added by hand.
    ASSERT_EQ(sources.size(), 1u);
    sources.push_back(raw);
    ASSERT_TRUE(NavMeshBuilder::BuildNavMesh(NavMeshBuildSettings(), sources));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(20.0f, 1.5f, 0.0f), hit, 1.0f, NavMesh::AllAreas));
    EXPECT_THAT(hit.position.y, FloatNear(1.0f, 0.3f));
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(-20.0f, 0.5f, 0.0f), hit, 1.0f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0.0f, 0.5f, 0.0f), hit, 1.0f, NavMesh::AllAreas));
    // The two islands are not joined.
    NavMeshPath path;
    NavMesh::CalculatePath(Vector3(-20.0f, 0.0f, 0.0f), Vector3(20.0f, 1.0f, 0.0f), NavMesh::AllAreas, path);
    // The end cannot be reached, but the query still gives a path on the start's island, so the
    // status is partial and not complete.
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
}

TEST_F(NavigationTest, APathCalculatedAheadCanBeGivenToTheAgent) {
    buildWalledFloor();
    NavMeshAgent* agent = makeAgent(Vector3(0.0f, 0.0f, -5.0f));
    NavMeshPath path;
    ASSERT_TRUE(agent->CalculatePath(Vector3(-8.0f, 0.0f, 5.0f), path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    EXPECT_FALSE(agent->hasPath()) << "calculating a path does not follow it";
    ASSERT_TRUE(agent->SetPath(path));
    EXPECT_TRUE(agent->hasPath());
    // The path is already there, so unlike after SetDestination nothing is left to compute in the
    // next frame.
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->destination(), path.corners().back());
    // It heads for the path's first turn, round the wall's end.
    EXPECT_GT(agent->steeringTarget().x, 5.0f);
    Runtime::step(60 * 8);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), Vector3(-8.0f, 0.0f, 5.0f)), 0.3f);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity());
    // A path made for a mesh that has since been rebuilt is refused.
    buildWalledFloor();
    EXPECT_FALSE(agent->SetPath(path));
}

TEST_F(NavigationTest, AgentsOffTheMeshAndBadBuildsReportErrors) {
    LogCapture log;
    // An empty source list has to fail with an error and leave no mesh behind, as the agent
    // created next relies on there being none.
    EXPECT_FALSE(NavMeshBuilder::BuildNavMesh(NavMeshBuildSettings(), {}));
    EXPECT_TRUE(log.contains(LogType::Error, "no triangles"));
    NavMeshAgent* lost = makeAgent(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(lost->isOnNavMesh());
    EXPECT_FALSE(lost->SetDestination(Vector3(1.0f, 0.0f, 1.0f)));
    EXPECT_TRUE(log.contains(LogType::Error, "placed on a NavMesh"));
    // A mesh built later takes the agent on.
    buildWalledFloor();
    // The origin lies inside the wall's footprint, so the agent is taken on from a point near the
    // mesh and not exactly on it.
    EXPECT_TRUE(lost->isOnNavMesh());
    EXPECT_TRUE(lost->SetDestination(Vector3(1.0f, 0.0f, -3.0f)));
    // The floor ends at 10 on both axes, so this agent is 40 outside it on each.
    NavMeshAgent* far = makeAgent(Vector3(50.0f, 0.0f, 50.0f));
    EXPECT_FALSE(far->isOnNavMesh());
    EXPECT_TRUE(log.contains(LogType::Warning, "not close enough to the NavMesh"));
    lost->setEnabled(false);
    // Disabling takes the agent off the mesh and drops the path that was just requested.
    EXPECT_FALSE(lost->isOnNavMesh());
    EXPECT_FALSE(lost->hasPath());
}

}  // namespace
}  // namespace engine
