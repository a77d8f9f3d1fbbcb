// Mouse tools and the demo scripts, driven through injected input.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIHooks.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/log/DebugDrawLog.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/fracture/DemoSceneSelector.h"
#include "meshtools/fracture/MouseForceTool.h"
#include "meshtools/fracture/MouseShatterTool.h"
#include "meshtools/fracture/MouseSplitTool.h"
#include "meshtools/fracture/MouseThrowTool.h"
#include "meshtools/fracture/RigidbodySpinner.h"
#include "meshtools/fracture/ToolSelector.h"
#include "meshtools/fracture/TriangulatorDemo.h"
#include "meshtools/fracture/tests/fracture_fixtures.h"

namespace meshtools {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::Plane;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

// Records the split requests its object receives.
class SplitRecorder : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SplitRecorder, engine::MonoBehaviour>& c) {
        // Registered by name, so a split request can reach this component although it is not a
        // MeshFracture.
        c.method("Split", &SplitRecorder::Split);
    }
    // One entry per call: the outer size counts the requests, the inner size the planes in each.
    void Split(const std::vector<Plane>& planes) { requests.push_back(planes); }
    std::vector<std::vector<Plane>> requests;
};

class ToolsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::detail::EnsureGUIHooks();
        // The pixel positions in the tests rest on this size: (400, 300) is the centre of the
        // view, and the toolbar positions are worked out from 800 by 600.
        engine::Screen::SetResolution(800, 600, true);
        GameObject* go = GameObject::Create("Main Camera");
        go->setTag(engine::Camera::kMainCameraTag);
        camera = go->AddComponent<engine::Camera>();
    }

    // A press in one frame and the release in the next, the mouse moving between.
    static void Drag(Vector3 from, Vector3 to) {
        // The frame run between press and release lets a tool see the press at the first point and
        // the release at the second. Setting both before one step would leave only the second
        // position.
        InputInjection::SetMousePosition(from);
        InputInjection::PressMouseButton(0);
        Runtime::step();
        InputInjection::SetMousePosition(to);
        InputInjection::ReleaseMouseButton(0);
        Runtime::step();
    }
    // Press and release fall in separate frames at the same position. Button 0 is the left one and
    // 1 the right.
    static void ClickAt(Vector3 screen, int button = 0) {
        InputInjection::SetMousePosition(screen);
        InputInjection::PressMouseButton(button);
        Runtime::step();
        InputInjection::ReleaseMouseButton(button);
        Runtime::step();
    }
    // A small target 10 units out along the camera ray through a screen point.
    GameObject* TargetAt(Vector3 screen, const char* name) {
        GameObject* go = GameObject::Create(name);
        // The box is tiny so that only a ray passing almost exactly through the chosen screen
        // point hits it. The rays of the stroke test are 100 pixels apart, so a neighbour cannot
        // hit it by accident.
        go->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.05f, 0.05f, 0.05f));
        go->transform()->setPosition(camera->ScreenPointToRay(screen).GetPoint(10.0f));
        go->AddComponent<SplitRecorder>();
        return go;
    }

    engine::Camera* camera = nullptr;
};

TEST_F(ToolsTest, SplitStrokeSamplesFromTheStartAndNeverTheReleasePoint) {
    const Vector3 press(100, 300, 0), release(600, 300, 0);
    // Samples of rayCount 5 at 0, 20, 40, 60 and 80 %; 100 % is the release point.
    for (int k = 0; k <= 5; ++k) {
        SCOPED_TRACE(k);
        GameObject* host = GameObject::Create("Tool");
        host->AddComponent<MouseSplitTool>();
        // The stroke is 500 pixels long, so k = 0 to 4 gives x = 100, 200, 300, 400 and 500, and k
        // = 5 gives the release point at 600.
        const Vector3 sample = press + (release - press) * (static_cast<float>(k) / 5.0f);
        GameObject* target = TargetAt(sample, "Target");
        Drag(press, release);
        const auto& requests = target->GetComponent<SplitRecorder>()->requests;
        // Exactly one request for a target on a sample, and none for the one at the release point.
        ASSERT_EQ(requests.size(), k < 5 ? 1u : 0u);
        if (k < 5) {
            ASSERT_EQ(requests[0].size(), 1u);
            const Plane& plane = requests[0][0];
            // The stroke as a world vector, measured on the near plane between the two mouse
            // positions.
            const Vector3 stroke = camera->ScreenToWorldPoint(Vector3(release.x, release.y, camera->nearClipPlane())) -
                                   camera->ScreenToWorldPoint(Vector3(press.x, press.y, camera->nearClipPlane()));
            const Vector3 direction = camera->ScreenPointToRay(sample).direction();
            // The cut plane holds both the stroke and the viewing ray. The order of the cross
            // product matters: swapped, the normal would flip and the two sides of the cut with
            // it.
            EXPECT_EQ(plane.normal, Vector3::Cross(stroke, direction).normalized());
            // The target sits on the ray, so the plane must pass through it, give or take
            // rounding.
            EXPECT_LT(std::fabs(plane.GetDistanceToPoint(target->transform()->position())), 0.05f);
        }
        // Removed at once, since a tool or target left from this round would take part in the next
        // stroke.
        engine::Object::DestroyImmediate(host);
        engine::Object::DestroyImmediate(target);
    }
}

TEST_F(ToolsTest, SplitStrokeStopsAtTheFirstHit) {
    GameObject::Create("Tool")->AddComponent<MouseSplitTool>();
    // The targets lie on the second and fourth of the five samples. The ray at x = 100 hits
    // nothing, the one at 200 hits, and the one at 400 must then have no effect.
    GameObject* second = TargetAt(Vector3(200, 300, 0), "Second");
    GameObject* fourth = TargetAt(Vector3(400, 300, 0), "Fourth");
    Drag(Vector3(100, 300, 0), Vector3(600, 300, 0));
    EXPECT_EQ(second->GetComponent<SplitRecorder>()->requests.size(), 1u);
    EXPECT_TRUE(fourth->GetComponent<SplitRecorder>()->requests.empty());
}

TEST_F(ToolsTest, ZeroLengthStrokeCutsWithLocalUpThroughTheWorldOrigin) {
    GameObject::Create("Tool")->AddComponent<MouseSplitTool>();
    const Vector3 centre(400, 300, 0);
    GameObject* target = TargetAt(centre, "Target");
    InputInjection::SetMousePosition(centre);
    // Both button events land in one frame, so the stroke starts and ends at the same point. Its
    // cross product with the ray is zero, and the request carries a zero normal and zero distance.
    InputInjection::PressMouseButton(0);
    InputInjection::ReleaseMouseButton(0);
    Runtime::step();
    const auto& requests = target->GetComponent<SplitRecorder>()->requests;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0][0].normal, Vector3::zero);
    EXPECT_EQ(requests[0][0].distance, 0.0f);
    engine::Object::DestroyImmediate(target);

    // On a breakable box 5 ahead at height 0.2: cut level with the world origin, so at local y = -0.2.
    MeshFracture* box = testing::BreakableBox("Box");
    box->transform()->setPosition(Vector3(0, 0.2f, 5));
    // Kinematic, so that gravity does not move the box off its height before the cut.
    box->GetComponent<engine::Rigidbody>()->setIsKinematic(true);
    Runtime::step();
    InputInjection::SetMousePosition(camera->WorldToScreenPoint(Vector3(0, 0.2f, 5)));
    InputInjection::PressMouseButton(0);
    InputInjection::ReleaseMouseButton(0);
    Runtime::step();
    const std::vector<MeshFracture*> pieces = testing::LiveFractures();
    ASSERT_EQ(pieces.size(), 2u);
    for (MeshFracture* piece : pieces) {
        const float extent = testing::ExtentAlong(*piece->GetComponent<engine::MeshFilter>()->sharedMesh(), Vector3::up);
        // The box is 1 high, from -0.5 to 0.5 in its own space. A cut at -0.2 leaves 0.3 below and
        // 0.7 above, and the pieces may be listed in either order.
        EXPECT_TRUE(std::fabs(extent - 0.3f) < 1e-4f || std::fabs(extent - 0.7f) < 1e-4f) << extent;
    }
}

TEST_F(ToolsTest, ForceToolImpulseGrowsLinearlyWithTheDistance) {
    const Vector3 centre(400, 300, 0);
    std::vector<float> pulls;
    // Each offset is ten times the one before. The last puts the mouse at x = 4400, far outside
    // the 800 pixel screen, so a pull clamped to the view would fail the ratio checks below.
    for (float offset : {40.0f, 400.0f, 4000.0f}) {
        SCOPED_TRACE(offset);
        GameObject* host = GameObject::Create("Tool");
        auto* tool = host->AddComponent<MouseForceTool>();
        MeshFracture* box = testing::BreakableBox("Box");
        auto* body = box->GetComponent<engine::Rigidbody>();
        // A mass other than 1 shows that the pull acts as an impulse, divided by the mass.
        body->setMass(2.0f);
        box->transform()->setPosition(Vector3(0, 0, 5));
        Runtime::step();
        InputInjection::SetMousePosition(centre);
        InputInjection::PressMouseButton(0);
        Runtime::step();
        ASSERT_EQ(tool->grabbed(), body);

        InputInjection::SetMousePosition(centre + Vector3(offset, 0, 0));
        // The line is drawn when the pull is applied, which need not happen in every frame.
        // Clearing the log and stepping until it has an entry stops right after the first pull,
        // before a second one changes the velocity.
        engine::DebugDrawLog::Clear();
        while (engine::DebugDrawLog::count() == 0) Runtime::step();
        ASSERT_EQ(engine::DebugDrawLog::count(), 1);
        const engine::DebugDrawRecord line = engine::DebugDrawLog::entries()[0];
        EXPECT_EQ(line.color, engine::Color::red);
        const Vector3 pull = line.from - line.to;  // target minus anchor
        // Impulse over mass: with a fixed step of 0.02 s, a pull of 1 unit gives 25 * 0.02 / 2 =
        // 0.25 units per second.
        EXPECT_EQ(body->velocity(), pull * (25.0f * engine::Time::fixedDeltaTime() / 2.0f));
        pulls.push_back(pull.x);  // sideways; the depth part is the gap between the near plane and the grab depth

        InputInjection::ReleaseMouseButton(0);
        Runtime::step();
        EXPECT_EQ(tool->grabbed(), nullptr);
        engine::Object::DestroyImmediate(host);
        engine::Object::DestroyImmediate(box->gameObject());
    }
    // Ten times the mouse offset must give ten times the sideways pull, and so ten times the
    // impulse.
    EXPECT_NEAR(pulls[1] / pulls[0], 10.0f, 0.05f);
    EXPECT_NEAR(pulls[2] / pulls[1], 10.0f, 0.05f);
}

TEST_F(ToolsTest, ThrowToolLaunchesCopiesAlongTheRay) {
    GameObject* ball = GameObject::Create("Ball");
    // Without gravity the copy still has its launch velocity after the two frames of the click, so
    // it can be compared exactly.
    ball->AddComponent<engine::Rigidbody>()->setUseGravity(false);
    // The originals wait far below the view, away from the ray through the centre.
    ball->transform()->setPosition(Vector3(0, -50, 0));
    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->setPosition(Vector3(0, -60, 0));
    auto* tool = GameObject::Create("Tool")->AddComponent<MouseThrowTool>();

    tool->prefab = ball;
    ClickAt(Vector3(400, 300, 0));
    GameObject* thrown = GameObject::Find("Ball(Clone)");
    ASSERT_NE(thrown, nullptr);
    const engine::Ray ray = camera->ScreenPointToRay(Vector3(400, 300, 0));
    // The speed is 7 units per second along the ray through the mouse.
    EXPECT_EQ(thrown->GetComponent<engine::Rigidbody>()->velocity(), ray.direction() * 7.0f);

    tool->prefab = rock;
    ClickAt(Vector3(400, 300, 0));
    ASSERT_NE(GameObject::Find("Rock(Clone)"), nullptr);
    // The rock has no Rigidbody, so its copy gets no velocity and stays where the ray starts.
    EXPECT_EQ(GameObject::Find("Rock(Clone)")->transform()->position(), ray.origin);
}

TEST_F(ToolsTest, ShatterToolBreaksWhatItHitsAndIgnoresOtherColliders) {
    GameObject::Create("Tool")->AddComponent<MouseShatterTool>();
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<engine::BoxCollider>();
    wall->transform()->setPosition(Vector3(0, 0, 5));
    engine::LogCapture log;
    ClickAt(Vector3(400, 300, 0));
    // A collider without a MeshFracture is hit and passed over without a message.
    EXPECT_EQ(log.count(), 0);
    // The box goes to the same place, so the wall has to be gone before the next click.
    engine::Object::DestroyImmediate(wall);

    MeshFracture* box = testing::BreakableBox("Box");
    // The reference compares equal to null once its object is destroyed, which a plain pointer
    // could not show.
    const engine::Ref<MeshFracture> original(box);
    box->transform()->setPosition(Vector3(0, 0, 5));
    Runtime::step();
    ClickAt(Vector3(400, 300, 0));
    EXPECT_TRUE(original == nullptr);
    EXPECT_FALSE(testing::LiveFractures().empty());
    // The click must leave each live piece at generation 2.
    for (MeshFracture* f : testing::LiveFractures()) EXPECT_EQ(f->Generation(), 2);
}

TEST_F(ToolsTest, ToolSelectorEnablesExactlyTheChosenTool) {
    GameObject* host = GameObject::Create("Tools");
    engine::Behaviour* tools[3] = {host->AddComponent<MouseForceTool>(), host->AddComponent<MouseShatterTool>(),
                                   host->AddComponent<MouseSplitTool>()};
    // The selector is added while the object is inactive, so its start-up waits until selectedTool
    // is set. On an active object it could begin with the default choice.
    host->SetActive(false);
    auto* selector = host->AddComponent<ToolSelector>();
    selector->selectedTool = 1;
    host->SetActive(true);
    auto enabled = [&] {
        std::vector<bool> out;
        for (engine::Behaviour* t : tools) out.push_back(t->enabled());
        return out;
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, false}));

    // The third toolbar button, in GUI coordinates from the top left.
    const float width = 800.0f - 20.0f;
    // The toolbar starts at x = 10 and is 780 wide, so each button takes 260 and the middle of the
    // third is at 10 + 650 = 660. Mouse y counts from the bottom, so 20 below the top edge is 580.
    ClickAt(Vector3(10.0f + width * 2.5f / 3.0f, 600.0f - 20.0f, 0.0f));
    EXPECT_EQ(selector->current(), 2);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true}));

    // An index that matches none of the three tools switches them all off.
    selector->setCurrent(7);
    selector->Apply();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
}

TEST_F(ToolsTest, TriangulatorDemoDrawsClosesAndTriangulatesLoops) {
    camera->transform()->setRotation(engine::Quaternion::Euler(90, 0, 0));  // looking down: points on a level plane
    auto* demo = GameObject::Create("Demo")->AddComponent<TriangulatorDemo>();
    auto tapSpace = [] {
        // A tap and one frame, so the demo has handled the key when this returns.
        InputInjection::TapKey(engine::KeyCode::Space);
        Runtime::step();
    };
    ClickAt(Vector3(300, 200, 0));
    ClickAt(Vector3(500, 200, 0));
    ClickAt(Vector3(0, 0, 0), 1);  // two points: nothing to close
    EXPECT_FALSE(demo->loopClosed());
    // Edges are stored as pairs of point indices. Two points make the single edge 0-1, and the
    // refused right click adds nothing.
    EXPECT_EQ(demo->edges(), (std::vector<int>{0, 1}));
    ClickAt(Vector3(500, 400, 0));
    tapSpace();  // no loop closed yet
    EXPECT_FALSE(demo->triangulated());
    ClickAt(Vector3(300, 400, 0));
    ClickAt(Vector3(0, 0, 0), 1);
    EXPECT_TRUE(demo->loopClosed());
    // The four points of the closed loop have indices 0 to 3, so a further loop would begin at 4.
    EXPECT_EQ(demo->loopStart(), 4);
    // Each click joined its point to the one before; closing added the last pair, from 3 back to
    // 0.
    EXPECT_EQ(demo->edges(), (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0}));
    // The points are placed 10 units from the camera, which sits at height 0 and looks straight
    // down.
    for (const Vector3& p : demo->points()) EXPECT_NEAR(p.y, -10.0f, 1e-3f);

    tapSpace();
    ASSERT_TRUE(demo->triangulated());
    // Four corners give two triangles, so six indices.
    EXPECT_EQ(demo->triangles().size(), 6u);
    EXPECT_EQ(demo->edges().size(), 10u);  // the diagonal joined the edges

    engine::DebugDrawLog::Clear();
    demo->OnDrawGizmos();
    EXPECT_EQ(engine::DebugDrawLog::OfKind(engine::DebugDrawKind::GizmoSphere).size(), 4u);
    const auto lines = engine::DebugDrawLog::OfKind(engine::DebugDrawKind::GizmoLine);
    // Five edges, the diagonal included, and then three sides for each of the two triangles.
    ASSERT_EQ(lines.size(), 5u + 2u * 3u);
    // The triangle sides follow the five edges, so index 5 is the first side of the first
    // triangle, and its three sides are told apart by colour.
    EXPECT_EQ(lines[5].color, engine::Color::red);
    EXPECT_EQ(lines[6].color, engine::Color::green);
    EXPECT_EQ(lines[7].color, engine::Color::blue);

    ClickAt(Vector3(350, 250, 0));  // starts over
    EXPECT_FALSE(demo->triangulated());
    // The new click is itself the first point of the next drawing; a single point has no edge yet.
    EXPECT_EQ(demo->points().size(), 1u);
    EXPECT_TRUE(demo->edges().empty());
}

TEST_F(ToolsTest, SpinnerTurnsTheBodyAtItsSpeed) {
    GameObject* go = GameObject::Create("Spinner");
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Gravity is off, so the body stays in place and only turns.
    body->setUseGravity(false);
    go->AddComponent<RigidbodySpinner>()->axis = Vector3::right;
    Runtime::runFor(2.0f);
    float angle = 0.0f;
    Vector3 axis;
    body->rotation().ToAngleAxis(angle, axis);
    // 14 degrees in 2 seconds is 7 degrees per second. The tolerance leaves room for a fixed step
    // more or less.
    EXPECT_NEAR(angle, 14.0f, 0.3f);
    EXPECT_EQ(axis, Vector3::right);
}

TEST_F(ToolsTest, SceneSelectorLoadsTheChosenBuildIndex) {
    // One scene more than the toolbar has buttons, so that index 3 can be active with no button
    // matching it. Each scene creates its own selector when it loads.
    for (int i = 0; i < 4; ++i)
        engine::SceneManager::RegisterScene("Demo " + std::to_string(i), [] {
            GameObject::Create("Selector")->AddComponent<DemoSceneSelector>();
        });
    engine::SceneManager::LoadScene(3);
    // The load needs frames to finish, and the selector of the new scene has to exist before it is
    // looked up.
    Runtime::step(2);
    auto* selector = engine::Object::FindObjectOfType<DemoSceneSelector>();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->sceneIndex(), 3);  // no button of the three is chosen

    // The second button of the bottom toolbar.
    ClickAt(Vector3(10.0f + 780.0f * 1.5f / 3.0f, 20.0f, 0.0f));
    // One more frame after the click lets the requested scene become the active one.
    Runtime::step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 1);
}

}  // namespace
}  // namespace meshtools
