// The mesh tools' fracture demos as one family, build indexes 0 to 2 as their scene toolbar
// loads them: a tower that shatters where a thrown ball hits it, the mouse tools over breakable
// boxes and a spinning slab, and the loop triangulator.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "meshtools/fracture/DemoSceneSelector.h"
#include "meshtools/fracture/FittedUvMapper.h"
#include "meshtools/fracture/MeshFracture.h"
#include "meshtools/fracture/MouseForceTool.h"
#include "meshtools/fracture/MouseShatterTool.h"
#include "meshtools/fracture/MouseSplitTool.h"
#include "meshtools/fracture/MouseThrowTool.h"
#include "meshtools/fracture/RigidbodySpinner.h"
#include "meshtools/fracture/ShatterOnImpact.h"
#include "meshtools/fracture/ToolSelector.h"
#include "meshtools/fracture/TriangulatorDemo.h"
#include "tools/demo/LevelParts.h"
#include "tools/demo/showcase/Showcase.h"
#include "tools/demo/showcase/ShowcaseParts.h"
#include "tools/demo/showcase/ShowcaseScript.h"

namespace demo::showcase {

using engine::Color;
using engine::GameObject;
using engine::Object;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

namespace {

// These names are used to register the scenes, to wait for arrival, and to compare with the active
// scene after a toolbar click, so each must stay one constant.
constexpr const char* kFracture = "Fracture";
constexpr const char* kMouseTools = "MouseTools";
constexpr const char* kTriangulator = "Triangulator";

// A lit box that breaks: its own copy of the cube mesh (fragments get meshes of their own), a
// collider, a body, the uv mapper of the cut faces and the fracture component.
GameObject* Breakable(const char* name, Vector3 at, Vector3 scale, Color color, bool gravity) {
    GameObject* go = parts::Shape(PrimitiveType::Cube, name, color, at, scale);
    const engine::Mesh* cube = engine::PrimitiveMesh(PrimitiveType::Cube);
    // The primitive's mesh is shared by every cube that uses it, so it is only read from, and the
    // box is given a separate mesh under its own name.
    engine::Mesh* own = engine::Mesh::Create(std::string(name) + " Mesh");
    own->SetVertices(cube->vertices());
    own->setTriangles(cube->triangles());
    own->SetNormals(cube->normals());
    own->SetTangents(cube->tangents());
    own->SetUVs(0, cube->uv());
    // The bounds are not among the copied data, so they are worked out from the new vertices.
    own->RecalculateBounds();
    go->GetComponent<engine::MeshFilter>()->setSharedMesh(own);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->setMass(2.0f);
    body->setUseGravity(gravity);
    go->AddComponent<meshtools::FittedUvMapper>();
    go->AddComponent<meshtools::MeshFracture>();
    return go;
}

// Pieces still whole and not on their way out.
int LivePieces() {
    int count = 0;
    // Broken or destroyed objects can still turn up in the search for a while, hence the three
    // tests. A break takes one piece from the count and adds its fragments: three blocks, one of
    // them split in two, give 3 - 1 + 2 = 4. That is why the scripts watch for a rise.
    for (meshtools::MeshFracture* f : Object::FindObjectsOfType<meshtools::MeshFracture>())
        if (f->isIntact() && !f->isDestroyed() && !f->gameObject()->isDestroyed()) ++count;
    return count;
}

// The main camera tag is needed by ScreenPointOf, which projects through Camera::main(). The
// position is set before LookAt, as the direction is taken from where the camera stands.
GameObject* ToolCamera(Vector3 at, Vector3 lookAt) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>()->setBackgroundColor(Color(0.55f, 0.65f, 0.8f, 1.0f));
    eye->transform()->setPosition(at);
    eye->transform()->LookAt(lookAt);
    return eye;
}

void SceneToolbar() { GameObject::Create("Scene Toolbar")->AddComponent<meshtools::DemoSceneSelector>(); }

void BuildFracture() {
    parts::Room(30.0f, 30.0f, Color(0.55f, 0.65f, 0.8f, 1.0f));
    GameObject* eye = ToolCamera(Vector3(0, 3, -12), Vector3(0, 2, 0));
    for (int level = 0; level < 3; ++level) {
        // The block centres are at 0.5, 1.55 and 2.6, leaving gaps of 0.05 so that no two blocks
        // start out overlapping. They close up by falling in the first frames.
        GameObject* block = Breakable("Tower Block", Vector3(0, 0.5f + static_cast<float>(level) * 1.05f, 0), Vector3(2, 1, 2),
                                      Color(0.8f, 0.35f - 0.1f * static_cast<float>(level), 0.2f, 1.0f), true);
        // Settling must not set it off: the top block drops about 0.1 metres and lands at roughly
        // 1.4 metres per second, under the limit of 3, while the ball comes in at 25.
        block->AddComponent<meshtools::ShatterOnImpact>()->minRelativeSpeed = 3.0f;
    }
    // A template, not a ball in the scene: the throw tool makes copies of it, and PlayFracture
    // looks for one by the name "Ball(Clone)". Renaming the prefab breaks that check.
    GameObject* ball = engine::Prefab::Create("Ball", [](GameObject& root) {
        root.AddComponent<engine::MeshFilter>()->setSharedMesh(engine::PrimitiveMesh(PrimitiveType::Sphere));
        engine::Material* m = engine::Material::Create(engine::Shader::Find("Standard"));
        m->setColor(Color(0.15f, 0.15f, 0.2f, 1.0f));
        root.AddComponent<engine::MeshRenderer>()->setSharedMaterial(m);
        root.transform()->setLocalScale(Vector3(0.5f, 0.5f, 0.5f));
        root.AddComponent<engine::SphereCollider>();
        // Twice the mass of a tower block, which Breakable sets to 2.
        root.AddComponent<engine::Rigidbody>()->setMass(4.0f);
    });
    auto* thrower = eye->AddComponent<meshtools::MouseThrowTool>();
    thrower->prefab = ball;
    thrower->speed = 25.0f;
    SceneToolbar();
}

void BuildMouseTools() {
    parts::Room(30.0f, 30.0f, Color(0.55f, 0.65f, 0.8f, 1.0f));
    GameObject* eye = ToolCamera(Vector3(0, 4, -10), Vector3(0, 1.5f, 0));
    // The camera is switched off while the tools are added, so that when it wakes the selector
    // finds all three in place beside it.
    eye->SetActive(false);
    eye->AddComponent<meshtools::MouseForceTool>();
    eye->AddComponent<meshtools::MouseShatterTool>();
    eye->AddComponent<meshtools::MouseSplitTool>();
    eye->AddComponent<meshtools::ToolSelector>();
    eye->SetActive(true);
    Breakable("Left Crate", Vector3(-3, 0.75f, 0), Vector3(1.5f, 1.5f, 1.5f), Color(0.75f, 0.55f, 0.3f, 1.0f), true);
    Breakable("Right Crate", Vector3(3, 0.75f, 0), Vector3(1.5f, 1.5f, 1.5f), Color(0.3f, 0.55f, 0.75f, 1.0f), true);
    GameObject* slab = Breakable("Spinning Slab", Vector3(0, 2.5f, 2), Vector3(2.5f, 0.4f, 1.2f), Color(0.6f, 0.3f, 0.6f, 1.0f), false);
    // A kinematic body is moved by script and not by forces or hits, so the slab keeps its place
    // in the air while the spinner turns it.
    slab->GetComponent<engine::Rigidbody>()->setIsKinematic(true);
    slab->AddComponent<meshtools::RigidbodySpinner>()->speed = 45.0f;
    SceneToolbar();
}

// The demo shows its loop and triangles as editor gizmos, which a game view never draws: here
// they are drawn after the camera's frame, the same figures in the ground plane, as broad lines.
class TriangulationView : public engine::MonoBehaviour {
public:
    // Set by BuildTriangulator. The view only reads from the demo, and draws nothing while it is
    // gone or has no points.
    engine::Ref<meshtools::TriangulatorDemo> demo;

    // Called after the camera on the same object has rendered, so this component has to sit on the
    // camera. What is drawn later covers what came before: the filled triangles first, then the
    // loop, the spokes and the points.
    void OnPostRender() override {
        const meshtools::TriangulatorDemo* d = demo.get();
        if (!d || d->points().empty()) return;
        const auto point = [d](int index) { return d->points().at(static_cast<std::size_t>(index)); };
        engine::GL::Begin(engine::GL::TRIANGLES);
        engine::GL::Color(Color(0.98f, 0.92f, 0.62f, 1.0f));
        for (const int index : d->triangles()) engine::GL::Vertex(point(index));
        engine::GL::End();
        engine::GL::Begin(engine::GL::QUADS);
        engine::GL::Color(Color::black);
        // Edges are stored flat, two point indices to each. Writing the bound as e + 1 < size
        // copes with an empty list, where size - 1 would wrap round.
        for (std::size_t e = 0; e + 1 < d->edges().size(); e += 2) Band(point(d->edges()[e]), point(d->edges()[e + 1]), 0.05f);
        const Color colours[3] = {Color::red, Color::green, Color::blue};
        const std::vector<int>& triangles = d->triangles();
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            // The average of the corners, which lies inside the triangle, so the three spokes
            // drawn from it stay within their own triangle.
            const Vector3 centre = (point(triangles[t]) + point(triangles[t + 1]) + point(triangles[t + 2])) / 3.0f;
            for (std::size_t k = 0; k < 3 && t + k < d->triangleEdges().size(); ++k) {
                // Each entry names an edge, whose two ends lie side by side in the flat list: edge
                // 3 has its ends in slots 6 and 7. The spoke then runs to the middle of that edge.
                const std::size_t edge = 2 * static_cast<std::size_t>(d->triangleEdges()[t + k]);
                engine::GL::Color(colours[k]);
                Band(centre, (point(d->edges().at(edge)) + point(d->edges().at(edge + 1))) * 0.5f, 0.035f);
            }
        }
        engine::GL::Color(Color::black);
        // A band 0.24 long and 0.24 wide, which makes each point a small square.
        for (const Vector3& p : d->points()) Band(p - Vector3(0.12f, 0, 0), p + Vector3(0.12f, 0, 0), 0.12f);
        engine::GL::End();
    }

private:
    // A line of some width in the ground plane, as a quad.
    static void Band(Vector3 from, Vector3 to, float halfWidth) {
        const Vector3 along = to - from;
        // A band without length has no direction to take a side from, so it is left out.
        if (along.magnitude() <= 0.0f) return;
        const Vector3 side = Vector3::Cross(along, Vector3::up).normalized() * halfWidth;
        // The corners go round the outline in order; swapping two would make the quad cross
        // itself. The four vertices belong to a QUADS block, so Band may only be called between
        // its Begin and End.
        for (const Vector3& v : {from - side, to - side, to + side, from + side}) engine::GL::Vertex(v);
    }
};

void BuildTriangulator() {
    // Looking straight down: the points lie in the ground plane, whose normal the triangulator takes.
    GameObject* eye = ToolCamera(Vector3(0, 10, 0), Vector3(0, 0, 0));
    // LookAt cannot settle which way is up when the view runs along the up axis, so the rotation
    // is set outright. A pitch of 90 degrees puts +z at the top of the screen.
    eye->transform()->setRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* demo = eye->AddComponent<meshtools::TriangulatorDemo>();
    eye->AddComponent<TriangulationView>()->demo = engine::Ref<meshtools::TriangulatorDemo>(demo);
    SceneToolbar();
}

// The toolbar at the bottom of the screen: the button of build index `index`.
bool ChooseScene(ShowcaseScript& s, int index, const char* scene) {
    auto* toolbar = Object::FindObjectOfType<meshtools::DemoSceneSelector>();
    if (!toolbar) return s.Fail("the scene has no scene toolbar");
    // The caption is looked up by build index, so the index has to be one the toolbar knows.
    if (!s.ClickButton(toolbar->captions()[static_cast<std::size_t>(index)])) return false;
    // Loading takes some frames, so the active scene is polled for up to 60. The old scene's
    // objects are gone after that, which is why callers do this as their last step.
    return s.Expect([scene] { return engine::SceneManager::GetActiveScene().name() == scene; }, 60,
                    Format("the scene toolbar loads \"%s\" (build index %d)", scene, index));
}

Vector2 ScreenPointOf(Vector3 world) {
    const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return Vector2(p.x, p.y);
}

bool PlayFracture(ShowcaseScript& s) {
    if (!s.Arrive(kFracture)) return false;
    ShowcaseScript::Frames(60);  // the tower settles and its blocks arm
    // Kept as the baseline for the shatter check below. Fewer or more than three here means that a
    // block broke while settling.
    const int whole = LivePieces();
    if (!s.Check(whole == 3, Format("the tower stands: %d blocks", whole))) return false;
    // Height 1.6 falls within the middle block, which spans about 1 to 2 once the tower has
    // settled.
    s.ClickAt(0, ScreenPointOf(Vector3(0, 1.6f, 0)), "a ball thrown at the tower");
    if (!s.Check(GameObject::Find("Ball(Clone)") != nullptr, "the ball flies")) return false;
    if (!s.Expect([&] { return LivePieces() > whole; }, 120, "the tower shatters where the ball hits it")) return false;
    ShowcaseScript::Frames(30);
    s.Note(Format("pieces: %d", LivePieces()));
    s.Snapshot("fracture.png");
    return ChooseScene(s, 1, kMouseTools);
}

bool PlayMouseTools(ShowcaseScript& s) {
    if (!s.Arrive(kMouseTools)) return false;
    auto* tools = Object::FindObjectOfType<meshtools::ToolSelector>();
    GameObject* slab = GameObject::Find("Spinning Slab");
    if (!tools || !slab) return s.Fail("the mouse tools scene lacks its toolbar or its slab");
    ShowcaseScript::Frames(30);
    // Remembered now and compared only at the end, so the slab has the whole length of the other
    // tests in which to turn.
    const engine::Quaternion turned = slab->transform()->rotation();
    const int whole = LivePieces();

    const std::string shatter = tools->captions()[1];
    if (!s.ClickButton(shatter)) return false;
    if (!s.Expect([&] { return tools->current() == 1; }, 5, "the shatter tool is on")) return false;
    s.ClickAt(0, ScreenPointOf(Vector3(-3, 0.75f, 0)), "the left crate");
    if (!s.Expect([&] { return LivePieces() > whole; }, 10,
                  "the left crate shatters under the cursor"))
        return false;

    // Counted afresh, because the left crate has already added its fragments and the earlier
    // baseline would let the split pass without happening.
    const int beforeSplit = LivePieces();
    if (!s.ClickButton(tools->captions()[2])) return false;
    // The stroke runs along the crate's front face: the crate is 1.5 deep round z 0, so the side
    // toward the camera is at -0.75. Both heights lie within its 0 to 1.5.
    s.Drag(0, ScreenPointOf(Vector3(3, 1.2f, -0.75f)), ScreenPointOf(Vector3(3, 0.1f, -0.75f)), 20, "a stroke down the right crate");
    if (!s.Expect([&] { return LivePieces() > beforeSplit; }, 10,
                  "the stroke splits the right crate in two"))
        return false;

    if (!s.ClickButton(tools->captions()[0])) return false;
    auto* drag = Object::FindObjectOfType<meshtools::MouseForceTool>();
    meshtools::MeshFracture* piece = nullptr;
    // Any loose piece will do, so the last match is kept. The slab is left out because its body is
    // kinematic and would not be lifted.
    for (meshtools::MeshFracture* f : Object::FindObjectsOfType<meshtools::MeshFracture>())
        if (f->isIntact() && f->gameObject()->name() != "Spinning Slab" && !f->gameObject()->isDestroyed()) piece = f;
    if (!drag || !piece) return s.Fail("no drag tool or no piece to drag");
    ShowcaseScript::Frames(30);  // the pieces come to rest
    // Taken only after the pieces have come to rest, and from the middle of the visible bounds, so
    // the cursor is aimed at the piece itself and not at its transform's origin.
    const Vector2 grip = ScreenPointOf(piece->GetComponent<engine::Renderer>()->bounds().center);
    engine::Ref<engine::Rigidbody> body;
    float start = 0.0f, highest = 0.0f;
    s.Drag(0, grip, grip + Vector2(0, 120), 40, "a piece lifted", [&] {
        // Holds on to the first body the tool grabs and its height at that moment. The tool lets
        // go when the drag ends, so afterwards this reference is what shows that something had
        // been held.
        if (!body && drag->grabbed()) {
            body = drag->grabbed();
            start = highest = body->position().y;
        }
        if (body) highest = std::max(highest, body->position().y);
    });
    if (!s.Check(body && !drag->grabbed() && highest - start > 0.3f,
                 Format("the grabbed piece rose %.1f m and was let go", static_cast<double>(highest - start))))
        return false;
    if (!s.Check(engine::Quaternion::Angle(turned, slab->transform()->rotation()) > 5.0f, "the slab keeps turning"))
        return false;
    s.Snapshot("mouse-tools.png");
    return ChooseScene(s, 2, kTriangulator);
}

bool PlayTriangulator(ShowcaseScript& s) {
    if (!s.Arrive(kTriangulator)) return false;
    auto* demo = Object::FindObjectOfType<meshtools::TriangulatorDemo>();
    if (!demo) return s.Fail("the triangulator scene has no demo");
    const float cx = static_cast<float>(engine::Screen::width()) * 0.5f;
    const float cy = static_cast<float>(engine::Screen::height()) * 0.5f;
    // Button 1 is the right one, which closes a loop; with no points yet it must be ignored.
    s.ClickAt(1, Vector2(cx, cy), "closing a loop of nothing");
    if (!s.Check(!demo->loopClosed() && demo->points().empty(), "a right click before three points does nothing"))
        return false;
    // Pixel offsets from the centre of the screen, going round a four-sided outline in order so
    // that its edges do not cross.
    for (const Vector2 corner : {Vector2(-150, -100), Vector2(150, -100), Vector2(180, 120), Vector2(-120, 100)})
        s.ClickAt(0, Vector2(cx, cy) + corner, "a point of the loop");
    s.ClickAt(1, Vector2(cx, cy), "closing the loop");
    // Eight entries because each of the four edges is stored as two point indices.
    if (!s.Check(demo->loopClosed() && demo->edges().size() == 8, "four points and four edges make a closed loop"))
        return false;
    s.TapKey(engine::KeyCode::Space, "triangulate");
    // A simple polygon of n corners is cut into n - 2 triangles, so four corners give two, and
    // with three indices each that makes six.
    if (!s.Check(demo->triangulated() && demo->triangles().size() == 6,
                 Format("the loop is cut into %zu triangles", demo->triangles().size() / 3)))
        return false;
    s.Snapshot("triangulator.png");
    // This click does two things, dropping the finished figure and placing the first point of the
    // next, so one point is expected and not none.
    s.ClickAt(0, Vector2(cx, cy), "a new drawing");
    if (!s.Check(!demo->triangulated() && demo->points().size() == 1, "a left click after it starts over")) return false;
    return ChooseScene(s, 0, kFracture);
}

}  // namespace

ShowcaseFamily FractureDemos() {
    ShowcaseFamily f;
    f.name = "fracture demos";
    // The position in this list goes with the build index that the play scripts pass to
    // ChooseScene, so reordering the scenes would send the toolbar checks to the wrong one.
    f.scenes = {
        {kFracture, BuildFracture, PlayFracture},
        {kMouseTools, BuildMouseTools, PlayMouseTools},
        {kTriangulator, BuildTriangulator, PlayTriangulator},
    };
    return f;
}

}  // namespace demo::showcase
