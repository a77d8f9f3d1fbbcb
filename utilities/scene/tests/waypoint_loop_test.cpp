// The waypoint loop's sampling and the tracker that keeps a target ahead on it.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/log/DebugDrawLog.h"
#include "engine/render/Gizmos.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "utilities/UtilityNames.h"
#include "utilities/scene/WaypointLoop.h"

namespace utilities::testing {
namespace {

using engine::GameObject;
using engine::Object;
using engine::Vector3;

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    // Compares the length of the difference, not each component, and the bound is exclusive. A NaN
    // in either vector makes the comparison false and so counts as a failure.
    if ((a - b).magnitude() < tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

class WaypointLoopTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // One frame lasts as long as one fixed step, so stepping a number of frames advances fixed
        // time by the same number of steps.
        engine::Runtime::setFrameDelta(engine::Time::fixedDeltaTime());
    }
    // A loop made awake over waypoints at the given points.
    static WaypointLoop* Loop(const std::vector<Vector3>& points, bool smooth = true) {
        GameObject* go = GameObject::Create("Loop");
        // Inactive until the waypoints are in place, so the loop wakes with its full list. The
        // waypoints are separate objects, not children, and outlive a loop that is destroyed.
        go->SetActive(false);
        auto* loop = go->AddComponent<WaypointLoop>();
        loop->smoothCurve = smooth;
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject* w = GameObject::Create("Waypoint " + std::to_string(i));
            w->transform()->setPosition(points[i]);
            loop->loopList.waypoints.emplace_back(w->transform());
        }
        go->SetActive(true);
        return loop;
    }
    // A 10 x 10 square, 40 long.
    static inline const std::vector<Vector3> kSquare{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
};

TEST_F(WaypointLoopTest, WholeLengthsLandOnTheFirstWaypointAndNegativeDistancesWrap) {
    for (const bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smooth" : "straight");
        WaypointLoop* loop = Loop(kSquare, smooth);
        // Must come before the length is read, since the length stays 0 until a first query fills
        // it in.
        EXPECT_TRUE(Near(loop->PositionAt(0), kSquare[0]));
        // The same 40 holds for the smooth loop: distance is measured along the straight sides,
        // not along the curve.
        EXPECT_FLOAT_EQ(loop->TotalLength(), 40.0f);
        for (const float d : {40.0f, 80.0f, 400.0f, -40.0f}) EXPECT_TRUE(Near(loop->PositionAt(d), kSquare[0]));
        // Negative distances count back from the end: -10 becomes 30, the fourth waypoint, and -30
        // becomes 10, the second.
        EXPECT_TRUE(Near(loop->PositionAt(-10), kSquare[3]));
        EXPECT_TRUE(Near(loop->PositionAt(-30), kSquare[1]));
        EXPECT_TRUE(Near(loop->PositionAt(-5), loop->PositionAt(35)));
    }
}

TEST_F(WaypointLoopTest, SmoothCurvePassesEveryWaypointAndBendsWithBothNeighbours) {
    WaypointLoop* loop = Loop(kSquare);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(loop->PositionAt(10.0f * static_cast<float>(i)), kSquare[static_cast<std::size_t>(i)]));
    // Halfway along the first side the curve uses the last waypoint and the third, past the
    // list's ends.
    EXPECT_TRUE(Near(loop->PositionAt(5), WaypointLoop::EvaluateCatmullRom(kSquare[3], kSquare[0], kSquare[1], kSquare[2], 0.5f)));
    // Distance 35 lies halfway between the last waypoint at 30 and the first at 40, so the two
    // control points after it are taken from the start of the list.
    EXPECT_TRUE(Near(loop->PositionAt(35), WaypointLoop::EvaluateCatmullRom(kSquare[2], kSquare[3], kSquare[0], kSquare[1], 0.5f)));
    // At the midpoint the usual Catmull-Rom weights are -1, 9, 9 and -1 sixteenths. The outer
    // points both have z = 10 and the inner ones z = 0, which gives z = -20 / 16 = -1.25.
    EXPECT_LT(loop->PositionAt(5).z, -0.5f) << "bulges outward of the square";

    const LoopSample s = loop->SampleAt(5);
    // By symmetry the curve runs along x at its middle. The wider tolerance admits a direction
    // measured over a short step instead of an exact tangent.
    EXPECT_TRUE(Near(s.direction, Vector3(1, 0, 0), 1e-2f));
    EXPECT_NEAR(s.direction.magnitude(), 1.0f, 1e-5f);
}

TEST_F(WaypointLoopTest, StraightSegmentsMeetAtTheirMidpoints) {
    // The sides are 10, 30 and the square root of 1000, about 31.62, long. Unequal sides show that
    // distance, and not the waypoint count, decides the position.
    WaypointLoop* loop = Loop({{0, 0, 0}, {10, 0, 0}, {10, 0, 30}}, false);
    EXPECT_FLOAT_EQ(loop->TotalLength(), 0.0f) << "filled at the first query";
    EXPECT_TRUE(Near(loop->PositionAt(5), Vector3(5, 0, 0)));
    // 25 is 15 past the second waypoint, half of the 30-long side.
    EXPECT_TRUE(Near(loop->PositionAt(25), Vector3(10, 0, 15)));
    EXPECT_TRUE(Near(loop->PositionAt(40 + std::sqrt(1000.0f) / 2), Vector3(5, 0, 15))) << "the closing side, back to the first waypoint";
    EXPECT_TRUE(Near(loop->SampleAt(3).direction, Vector3(1, 0, 0)));
}

TEST_F(WaypointLoopTest, ShortOrEmptyLoopsAnswerTheirFirstPointAndWarnOnce) {
    engine::LogCapture log;
    struct Case {
        std::vector<Vector3> points;
        Vector3 expected;
    };
    // No waypoint at all, a single one, and two at the same place: in each case the loop has no
    // length to travel. The first answers with the loop's own position, the others with their
    // first point.
    for (const Case& c : {Case{{}, Vector3(7, 0, 0)}, Case{{{1, 2, 3}}, Vector3(1, 2, 3)},
                          Case{{{4, 0, 4}, {4, 0, 4}}, Vector3(4, 0, 4)}}) {
        SCOPED_TRACE(c.points.size());
        log.clear();
        WaypointLoop* loop = Loop(c.points);
        // Moved after waking, so the empty loop must answer with its current position rather than
        // one stored earlier.
        loop->transform()->setPosition(Vector3(7, 0, 0));
        for (const float d : {0.0f, 12.0f, -3.0f}) {
            const LoopSample s = loop->SampleAt(d);
            EXPECT_TRUE(Near(s.position, c.expected));
            EXPECT_TRUE(Near(s.direction, Vector3::forward));
        }
        // Three queries but one warning, so a loop sampled in each frame does not flood the log.
        // The log was cleared before the loop was made, which keeps the count to this case.
        EXPECT_EQ(log.count(engine::LogType::Warning), 1);
        EXPECT_TRUE(log.contains(engine::LogType::Warning, names::kLoopTooShort));

        // A tracker on it keeps still, in either mode.
        for (const auto mode : {WaypointLoopTracker::LeadMode::Smooth, WaypointLoopTracker::LeadMode::WaypointToWaypoint}) {
            auto* tracker = GameObject::Create("Car")->AddComponent<WaypointLoopTracker>();
            tracker->loop = loop;
            tracker->mode = mode;
            engine::Runtime::step(3);
            EXPECT_EQ(tracker->progressDistance(), 0.0f);
        }
        EXPECT_EQ(log.count(engine::LogType::Error), 0);
    }
}

TEST_F(WaypointLoopTest, AStillTrackerKeepsItsTargetAheadAndMakesItWhenMissing) {
    WaypointLoop* loop = Loop(kSquare, false);
    GameObject* car = GameObject::Create("Car");
    auto* tracker = car->AddComponent<WaypointLoopTracker>();
    tracker->loop = loop;
    engine::Runtime::step(20);
    ASSERT_NE(tracker->target.get(), nullptr);
    EXPECT_EQ(tracker->target->gameObject()->name(), "Car Target");
    // At progress 0 and speed 0 the target sits 5 along the first side, while its heading is read
    // 10 along. That is the corner at (10, 0, 0), where the next side begins.
    EXPECT_TRUE(Near(tracker->target->position(), Vector3(5, 0, 0)));
    EXPECT_TRUE(Near(tracker->target->forward(), Vector3(0, 0, 1), 1e-3f)) << "heading 10 ahead: the corner, along the next side";
    EXPECT_EQ(tracker->progressDistance(), 0.0f);
    EXPECT_EQ(tracker->speed(), 0.0f);

    // One starting away from the origin reads no speed from it either.
    GameObject* far = GameObject::Create("Far Car");
    // Placed before the tracker is added. A speed worked out from a last position of zero would
    // show a jump of over 56 units in the first frame.
    far->transform()->setPosition(Vector3(40, 0, 40));
    auto* still = far->AddComponent<WaypointLoopTracker>();
    still->loop = loop;
    engine::Runtime::step();
    EXPECT_EQ(still->speed(), 0.0f);

    // Passing the progress point moves it by half the gap each frame.
    car->transform()->setPosition(Vector3(4, 0, 0));
    engine::Runtime::step();
    // The car is 4 past the progress point at 0, and half of that gap is 2.
    EXPECT_FLOAT_EQ(tracker->progressDistance(), 2.0f);
    EXPECT_GT(tracker->speed(), 0.0f);
    tracker->ResetProgress();
    EXPECT_EQ(tracker->progressDistance(), 0.0f);
}

TEST_F(WaypointLoopTest, WaypointModeHopsWithinReachAndWrapsAfterTheLast) {
    WaypointLoop* loop = Loop(kSquare, false);
    GameObject* car = GameObject::Create("Car");
    GameObject* target = GameObject::Create("Aim");
    auto* tracker = car->AddComponent<WaypointLoopTracker>();
    tracker->loop = loop;
    tracker->target = target->transform();
    tracker->mode = WaypointLoopTracker::LeadMode::WaypointToWaypoint;
    engine::Runtime::step();
    EXPECT_EQ(tracker->waypointIndex(), 1) << "the car starts on waypoint 0, within reach";
    EXPECT_TRUE(Near(target->transform()->position(), kSquare[1]));

    struct Step {
        Vector3 car;
        int index;
    };
    // The reach lies between 3.9 and 4.1: at x = 6.1 the car is 3.9 from the second waypoint and
    // hops on, while at z = 4.1 it is still too far from the first. From index 3 the hop goes to
    // 0.
    for (const Step s : {Step{{5, 0, 0}, 1}, Step{{6.1f, 0, 0}, 2}, Step{{10, 0, 6.5f}, 3}, Step{{3.9f, 0, 10}, 0},
                         Step{{0, 0, 4.1f}, 0}, Step{{0, 0, 3.9f}, 1}}) {
        car->transform()->setPosition(s.car);
        engine::Runtime::step();
        EXPECT_EQ(tracker->waypointIndex(), s.index) << s.car;
        // The target moves to the new waypoint in the same frame as the hop, not one later.
        EXPECT_TRUE(Near(target->transform()->position(), kSquare[static_cast<std::size_t>(s.index)]));
    }
}

// Waypoints taken off the list at run time: an index past the new end starts the list again.
TEST_F(WaypointLoopTest, WaypointModeKeepsItsIndexWithinAShrunkList) {
    WaypointLoop* loop = Loop(kSquare, false);
    GameObject* car = GameObject::Create("Car");
    auto* tracker = car->AddComponent<WaypointLoopTracker>();
    tracker->loop = loop;
    tracker->target = GameObject::Create("Aim")->transform();
    tracker->mode = WaypointLoopTracker::LeadMode::WaypointToWaypoint;
    // Each stop is on the waypoint currently aimed at, so the index goes to 1, 2 and then 3, one
    // hop a frame.
    for (const Vector3 at : {Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 0, 10)}) {
        car->transform()->setPosition(at);
        engine::Runtime::step();
    }
    ASSERT_EQ(tracker->waypointIndex(), 3);
    loop->loopList.waypoints.resize(2);
    // The centre is about 7.07 from each corner, so the index can become 0 only by being brought
    // back into range, not by a hop.
    car->transform()->setPosition(Vector3(5, 0, 5));  // out of reach of every waypoint
    engine::Runtime::step();
    EXPECT_EQ(tracker->waypointIndex(), 0);
    EXPECT_TRUE(Near(tracker->target->position(), kSquare[0]));
    // Within reach of the first waypoint, which shows that hopping goes on normally over the two
    // that are left.
    car->transform()->setPosition(Vector3(0, 0, 1));
    engine::Runtime::step();
    EXPECT_EQ(tracker->waypointIndex(), 1);
    EXPECT_TRUE(Near(tracker->target->position(), kSquare[1]));
}

TEST_F(WaypointLoopTest, GizmosTraceTheLoopAndTheTrackersAim) {
    using engine::DebugDrawKind;
    using engine::DebugDrawLog;
    WaypointLoop* straight = Loop(kSquare, false);
    engine::Gizmos::DrawGizmosPass({straight->gameObject()});
    auto lines = DebugDrawLog::OfKind(DebugDrawKind::GizmoLine);
    ASSERT_EQ(lines.size(), 8u) << "the four sides, faint and then selected";
    EXPECT_EQ(lines[0].color, engine::Color(1, 1, 0, 0.5f));
    EXPECT_EQ(lines[4].color, engine::Color::yellow);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(lines[i].from, kSquare[i]));
        // The modulo joins the fourth corner back to the first, which makes the closing side.
        EXPECT_TRUE(Near(lines[i].to, kSquare[(i + 1) % 4]));
    }
    EXPECT_EQ(straight->loopList.loop.get(), straight);

    // The log keeps adding up across passes, so it is emptied before each one that is counted.
    DebugDrawLog::Clear();
    straight->smoothCurve = true;
    straight->gizmoSubdivisions = 20;
    engine::Gizmos::DrawGizmosPass();
    lines = DebugDrawLog::OfKind(DebugDrawKind::GizmoLine);
    ASSERT_EQ(lines.size(), 21u) << "twenty pieces and the closing line";
    EXPECT_TRUE(Near(lines.back().to, kSquare[0]));
    // Destroyed at once, since the next pass follows without a frame in between and would
    // otherwise still draw this loop.
    Object::DestroyImmediate(straight->gameObject());

    // A loop of no length draws nothing, and ends.
    DebugDrawLog::Clear();
    // Two waypoints at one place give a length of 0. Cutting that into pieces gives a step of 0,
    // and a walk along the loop by such steps would never reach its end.
    WaypointLoop* still = Loop({{1, 0, 1}, {1, 0, 1}});
    engine::Gizmos::DrawGizmosPass();
    EXPECT_EQ(DebugDrawLog::count(), 0);
    Object::DestroyImmediate(still->gameObject());

    WaypointLoop* loop = Loop(kSquare, false);
    auto* tracker = GameObject::Create("Car")->AddComponent<WaypointLoopTracker>();
    tracker->loop = loop;
    engine::Runtime::step();
    // Takes the loop's own lines out of the count; the tracker can still sample it while it is
    // inactive.
    loop->gameObject()->SetActive(false);
    DebugDrawLog::Clear();
    engine::Gizmos::DrawGizmosPass();
    lines = DebugDrawLog::OfKind(DebugDrawKind::GizmoLine);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].color, engine::Color::green);
    // The green line leads to the target, 5 ahead of the start, and the sphere marks the progress
    // point, still on the first waypoint.
    EXPECT_TRUE(Near(lines[0].to, Vector3(5, 0, 0)));
    EXPECT_EQ(lines[1].color, engine::Color::yellow);
    const auto spheres = DebugDrawLog::OfKind(DebugDrawKind::GizmoWireSphere);
    ASSERT_EQ(spheres.size(), 1u);
    EXPECT_EQ(spheres[0].radius, 1.0f);
    EXPECT_TRUE(Near(spheres[0].from, kSquare[0]));

    // With the loop inactive, the tracker was the one source of lines in the pass before, so a
    // count of 0 now shows that it has stopped drawing.
    engine::Application::setIsPlaying(false);
    DebugDrawLog::Clear();
    engine::Gizmos::DrawGizmosPass();
    EXPECT_EQ(DebugDrawLog::count(), 0) << "the tracker draws only while playing";
}

}  // namespace
}  // namespace utilities::testing
