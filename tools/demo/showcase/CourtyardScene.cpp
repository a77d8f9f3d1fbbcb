// The Courtyard: the level characters and cameras in one walled yard. Four rigs take the
// controls in turn (keys 1 to 4): a third-person hero with its follow camera, a walker on the
// character motor with the first-person input and the crosshair remover, a touch-driven
// character with a zoom camera rig, and a fly-through camera. Around them stand the follow and
// look scripts, a wanderer, a tilt-rolled ball, statues lit through the baked lighting lookup,
// and a cut-away camera clipped at a plane through the pool.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIElement.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjection.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "levels/LevelNames.h"
#include "levels/characters/CameraScripts.h"
#include "levels/characters/CameraZoom.h"
#include "levels/characters/CharacterMotor.h"
#include "levels/characters/FPSInputController.h"
#include "levels/characters/MotionScripts.h"
#include "levels/characters/TapMoveControl.h"
#include "levels/characters/ThirdPersonCamera.h"
#include "levels/characters/ThirdPersonController.h"
#include "levels/sequences/LightingLookupBaker.h"
#include "levels/sequences/ObliqueClipCamera.h"
#include "tools/demo/LevelParts.h"
#include "tools/demo/showcase/Showcase.h"
#include "tools/demo/showcase/ShowcaseParts.h"
#include "tools/demo/showcase/ShowcaseScript.h"

namespace demo::showcase {

using engine::Color;
using engine::GameObject;
using engine::KeyCode;
using engine::Object;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;
namespace level_names = game::level_names;

namespace {

// The name serves twice: CourtyardScenes registers the scene under it and PlayCourtyard waits to
// arrive at it, so both must go on using this one constant.
constexpr const char* kCourtyard = "Courtyard";
// The order is a contract: the index here is the index in RigSwitcher::rigs, the key number less
// one, and the argument of the script's Choose. The names are also looked up with
// GameObject::Find, so they must stay unique in the scene.
const char* const kRigs[] = {"Hero Rig", "Walker Rig", "Touch Rig", "Overview Rig"};

// The yard's own script: keys 1 to 4 give the controls to one rig, the others stand down.
class RigSwitcher : public engine::MonoBehaviour {
public:
    // Filled by BuildCourtyard in the order of kRigs. An entry whose object is gone is skipped by
    // Choose, and the others still switch.
    std::vector<engine::Ref<GameObject>> rigs;
    // The rigs are built inactive, so until this runs no rig has a live camera or takes input.
    void Start() override { Choose(0); }
    void Update() override {
        const KeyCode keys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
        // Bounded by both lists, so a shorter rig list leaves the spare keys without effect and a
        // fifth rig would have no key.
        for (std::size_t i = 0; i < rigs.size() && i < std::size(keys); ++i)
            if (engine::Input::GetKeyDown(keys[i])) Choose(i);
    }
    // Walks the whole list instead of remembering the current rig, so exactly the chosen one ends
    // up active whatever the state before. Choosing the rig that is already on changes nothing; an
    // index past the end would switch all of them off.
    void Choose(std::size_t chosen) {
        for (std::size_t i = 0; i < rigs.size(); ++i)
            if (rigs[i]) rigs[i]->SetActive(i == chosen);
    }
};

// Makes a main camera under the given parent. Each rig's camera carries the same main camera tag,
// which works because RigSwitcher leaves one rig active at a time: PlayTouch and PlayOverview ask
// for Camera::main() and count on getting the camera of the rig just chosen.
engine::Camera* RigCamera(GameObject* rig, const char* name, Color sky) {
    GameObject* eye = GameObject::Create(name);
    eye->setTag(engine::Camera::kMainCameraTag);
    // Passing false keeps the local pose, so the new camera sits exactly at its parent's origin
    // and the caller places it from there.
    eye->transform()->SetParent(rig->transform(), false);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->setBackgroundColor(sky);
    return camera;
}

// Creates the rig switched off. The builders parent their objects under it before adding scripts,
// so those scripts do not run until RigSwitcher turns the rig on, by which time their fields are
// set.
GameObject* Rig(const char* name) {
    GameObject* rig = GameObject::Create(name);
    rig->SetActive(false);
    return rig;
}

const Color kSky(0.5f, 0.65f, 0.85f, 1.0f);


// The hero and its camera are siblings under the rig. The camera script sits on the hero and moves
// the camera through its transform, so the hero's own turning does not swing the camera as a
// parent would.
GameObject* BuildHero() {
    GameObject* rig = Rig(kRigs[0]);
    engine::Camera* camera = RigCamera(rig, "Hero Camera", kSky);
    GameObject* hero = parts::Shape(PrimitiveType::Capsule, "Hero", Color(0.9f, 0.6f, 0.2f, 1.0f), Vector3(0, 1, -6), Vector3::one);
    // The shape brings a collider of its own, and the CharacterController added below is one too.
    // It is destroyed immediately, not at the end of the frame, so the two never stand inside each
    // other.
    Object::DestroyImmediate(hero->GetComponent<engine::Collider>());
    // Passing true keeps the world position given to the shape, (0, 1, -6), which puts the foot of
    // the two metre capsule on the floor.
    hero->transform()->SetParent(rig->transform(), true);
    hero->AddComponent<engine::CharacterController>()->setHeight(2.0f);
    hero->AddComponent<game::ThirdPersonController>();
    hero->AddComponent<game::ThirdPersonCamera>()->cameraTransform = camera->transform();
    return rig;
}

// Here the camera is a child of the moving body, so it rides along without a follow script. The
// walker has no visible shape, since the view is from its own eyes.
GameObject* BuildWalker() {
    GameObject* rig = Rig(kRigs[1]);
    GameObject* walker = GameObject::Create("Walker");
    walker->transform()->SetParent(rig->transform(), false);
    walker->transform()->setPosition(Vector3(-6, 1, -6));
    walker->AddComponent<engine::CharacterController>()->setHeight(2.0f);
    walker->AddComponent<game::CharacterMotor>();
    walker->AddComponent<game::FPSInputController>();
    // The walker itself is passed as the parent, not the rig. Raised by 0.7 from a body centre at
    // height 1, the eye looks out at 1.7, below the 2.2 metre top of the crates, so the crosshair
    // meets a crate and not the sky.
    engine::Camera* eye = RigCamera(walker, "Walker Camera", kSky);
    eye->transform()->setLocalPosition(Vector3(0, 0.7f, 0));
    auto* remover = eye->gameObject()->AddComponent<game::CrosshairRemover>();
    remover->crosshair = stage::Swatch(16, 16, Color(1, 1, 1, 1));
    return rig;
}

// Wires three separate objects together: the runner that moves, a pivot that follows it, and a
// camera hung from the pivot. Turning the pivot therefore swings the camera round the runner, and
// moving the camera toward the pivot zooms.
GameObject* BuildTouch() {
    GameObject* rig = Rig(kRigs[2]);
    GameObject* runner = parts::Shape(PrimitiveType::Capsule, "Runner", Color(0.3f, 0.7f, 0.9f, 1.0f), Vector3(0, 1, 0), Vector3::one);
    Object::DestroyImmediate(runner->GetComponent<engine::Collider>());
    runner->transform()->SetParent(rig->transform(), true);
    runner->AddComponent<engine::CharacterController>()->setHeight(2.0f);
    GameObject* pivot = GameObject::Create("Camera Pivot");
    pivot->transform()->SetParent(rig->transform(), false);
    // The same place as the runner, so the follow script added at the end starts with no offset
    // between the two.
    pivot->transform()->setPosition(Vector3(0, 1, 0));
    engine::Camera* camera = RigCamera(pivot, "Touch Camera", kSky);
    // Behind and above the pivot: with the pivot at height 1 the camera starts at height 9, ten
    // metres back, and the pitch of 35 degrees brings the ground round the runner into view.
    camera->transform()->setLocalPosition(Vector3(0, 8, -10));
    camera->transform()->setLocalRotation(engine::Quaternion::Euler(35, 0, 0));
    auto* zoom = camera->gameObject()->AddComponent<game::CameraZoom>();
    zoom->origin = pivot->transform();
    GameObject* jump = GameObject::Create("Jump Button");
    jump->transform()->SetParent(rig->transform(), false);
    auto* button = jump->AddComponent<engine::GUIElement>();
    // The button is a bare pixel rectangle in the corner of the screen. PlayTouch presses its
    // middle, (50, 50), so moving or shrinking the rectangle means changing the touch there as
    // well.
    button->setPixelRect(engine::Rect(0, 0, 100, 100));
    // Added last because it needs the camera, the pivot and the button, all made above.
    auto* tap = runner->AddComponent<game::TapMoveControl>();
    tap->cameraObject = camera->gameObject();
    tap->cameraPivot = pivot->transform();
    tap->jumpButton = button;
    tap->speed = 4.0f;
    tap->jumpSpeed = 15.0f;  // gravity pulls twice (kept): 9.81 or less never leaves the ground
    tap->zoomEnabled = true;
    tap->zoomRate = 0.05f;
    tap->rotateEnabled = true;
    // The pivot rides with the runner.
    pivot->AddComponent<game::FollowTransform>()->target = runner->transform();
    // Left at the scene root, outside the rig, so switching rigs does not turn it off. The runner
    // is built at the origin, yet PlayTouch expects it within half a metre of this point two
    // frames after its rig comes on.
    GameObject* spawn = GameObject::Create(std::string(level_names::kSpawnPoint));
    spawn->transform()->setPosition(Vector3(6, 1, -4));
    return rig;
}

GameObject* BuildOverview() {
    GameObject* rig = Rig(kRigs[3]);
    engine::Camera* camera = RigCamera(rig, "Overview Camera", kSky);
    camera->transform()->setPosition(Vector3(0, 12, -18));
    auto* fly = camera->gameObject()->AddComponent<game::FreeFlyCamera>();
    // The starting angle is given through the script's field, not through the transform. The yaw
    // is left at its default, and PlayOverview measures the turn from whatever it finds there.
    fly->pitch = -30.0f;
    fly->lookSpeed = 1.0f;
    fly->flySpeed = 0.2f;
    return rig;
}

void BuildCourtyard() {
    parts::Room(30.0f, 30.0f, kSky);
    // The order must match kRigs. The rigs come before the rest of the yard because the followers
    // below need the hero as their target.
    std::vector<engine::Ref<GameObject>> rigs{BuildHero(), BuildWalker(), BuildTouch(), BuildOverview()};

    // Crates the walker's crosshair clears away.
    for (int i = 0; i < 3; ++i) {
        // The crates stand at x -7.2, -6 and -4.8, one metre wide with gaps of 0.2. The walker
        // starts at x -6 and looks along z, so the middle crate is the one in its crosshair.
        GameObject* crate = parts::Shape(PrimitiveType::Cube, "Loose Crate", Color(0.7f, 0.5f, 0.25f, 1.0f),
                                         Vector3(-6.0f + 1.2f * static_cast<float>(i - 1), 1.1f, 0.0f), Vector3(1, 2.2f, 1));
        crate->setTag(std::string(level_names::kRemovableTag));
    }
    // Statues lit through the lookup the level was saved with (baked in the editor).
    GameObject* statues = GameObject::Create("Statues");
    // Centred at 1.2 and 2.4 high, the statues reach from the floor to 2.4. The middle one stands
    // at x 0, z 9, where PlayCourtyard tests the cut-away plane at heights 2.2 and 0.3.
    for (int i = 0; i < 3; ++i) {
        GameObject* statue = parts::Shape(PrimitiveType::Sphere, "Statue", Color(0.8f, 0.8f, 0.8f, 1.0f),
                                          Vector3(-4.0f + 4.0f * static_cast<float>(i), 1.2f, 9.0f), Vector3(1.6f, 2.4f, 1.6f));
        statue->transform()->SetParent(statues->transform(), true);
    }
    // Added once the three statues are already children of this object. No renderer is handed over
    // here, yet PlayCourtyard expects the baker to list exactly three.
    auto* baker = statues->AddComponent<game::LightingLookupBaker>();
    baker->rimIntensity = 0.6f;
    // The lookup by name on the next line happens now, so the shader has to be defined before it.
    game::LightingLookupBaker::DefineShader();  // its Awake comes once the scene is built
    baker->lookupShader = engine::Shader::Find(level_names::kLightingLookupShader);
    baker->width = 64;
    baker->height = 64;
    // Runs after the intensity, shader and size are set, since the bake has only the values
    // present at this moment to work from.
    baker->Bake();
    // A bust on a plinth that turns to face the hero, a lantern that floats after it, a drone
    // that eases after it in the upright plane, and a vane held within 30 degrees.
    GameObject* bust = parts::Shape(PrimitiveType::Cube, "Watching Bust", Color(0.6f, 0.6f, 0.65f, 1.0f),
                                    Vector3(9, 1.5f, 9), Vector3(1, 1, 1));
    GameObject* lantern = parts::Shape(PrimitiveType::Sphere, "Lantern", Color(1.0f, 0.9f, 0.5f, 1.0f), Vector3(0, 3, -6),
                                       Vector3(0.4f, 0.4f, 0.4f));
    // The lantern and the drone both trail the hero, and a collider on either could get in the way
    // of its CharacterController.
    Object::DestroyImmediate(lantern->GetComponent<engine::Collider>());
    // Its depth, z 4, matters: PlayHero later checks that the drone still has exactly this value
    // after following the hero in x and y.
    GameObject* drone = parts::Shape(PrimitiveType::Cube, "Drone", Color(0.3f, 0.3f, 0.35f, 1.0f), Vector3(4, 4, 4),
                                     Vector3(0.6f, 0.2f, 0.6f));
    Object::DestroyImmediate(drone->GetComponent<engine::Collider>());
    GameObject* vane = parts::Shape(PrimitiveType::Cube, "Vane", Color(0.8f, 0.2f, 0.2f, 1.0f), Vector3(-9, 3, 9),
                                    Vector3(0.2f, 0.2f, 1.5f));
    // BuildHero returns only the rig, so the hero is fetched as its child by name. Choosing
    // another rig deactivates the hero but does not destroy it, so the scripts below keep a valid
    // target that merely stands still.
    GameObject* hero = rigs[0]->transform()->Find("Hero")->gameObject();
    bust->AddComponent<game::LookAtTarget>()->target = hero->transform();
    lantern->AddComponent<game::FollowTransform>()->target = hero->transform();
    drone->AddComponent<game::SmoothPlanarFollow>()->target = hero->transform();
    // The look turns it first each frame, then the limiter holds it back.
    vane->AddComponent<game::LookAtTarget>()->target = hero->transform();
    // The hero starts at (0, 1, -6) and the vane hangs at (-9, 3, 9), so facing it would take a
    // turn of about 149 degrees from straight ahead. That is far past the limit, so the vane is
    // expected to rest at 30.
    auto* limiter = vane->AddComponent<game::RotationLimiter>();
    limiter->axis = game::LimitAxis::Y;
    limiter->minAngle = -30.0f;
    limiter->maxAngle = 30.0f;
    // A wanderer roaming the fields round the yard (it walks only toward points over 20 m off),
    // now and then toward the player.
    auto* wanderer = parts::Shape(PrimitiveType::Cylinder, "Wanderer", Color(0.4f, 0.8f, 0.4f, 1.0f), Vector3(8, 1, -8),
                                  Vector3(0.8f, 1, 0.8f))->AddComponent<game::Wanderer>();
    wanderer->wanderRange = 60;
    wanderer->speed = 3;
    // A ball the device's tilt rolls.
    GameObject* ball = parts::Shape(PrimitiveType::Sphere, "Tilt Ball", Color(0.2f, 0.4f, 0.9f, 1.0f), Vector3(6, 0.5f, 6), Vector3::one);
    ball->AddComponent<engine::Rigidbody>()->setMass(1.0f);
    ball->AddComponent<game::TiltRoller>()->forceScale = 600.0f;
    GameObject::Create("Distance Probe")->AddComponent<game::DistanceProbe>()->target = hero->transform();
    // The pool and the cut-away view in the upper right corner: only what lies below the plane
    // through the pool's surface shows in it.
    GameObject* pool = parts::Shape(PrimitiveType::Cube, "Pool", Color(0.1f, 0.3f, 0.6f, 1.0f), Vector3(-9, 0.05f, -9),
                                    Vector3(4, 0.1f, 4));
    // The clip plane is taken from this empty object at height 1, not from the pool's box, whose
    // top is at 0.1. Moving the pool alone does not move the cut.
    GameObject* surface = GameObject::Create("Pool Surface");
    surface->transform()->setPosition(Vector3(-9, 1.0f, -9));
    (void)pool;
    GameObject* cutaway = GameObject::Create("Cut-away Camera");
    cutaway->transform()->setPosition(Vector3(0, 6, -16));
    cutaway->transform()->setRotation(engine::Quaternion::Euler(20, 0, 0));
    auto* cut = cutaway->AddComponent<engine::Camera>();
    // Fractions of the screen: the view starts at 70 percent across and up and fills the remaining
    // 30.
    cut->setRect(engine::Rect(0.7f, 0.7f, 0.3f, 0.3f));
    // Cameras of greater depth draw later, so the inset lands on top of the active rig's picture.
    // It has no main camera tag, which keeps Camera::main() on the rig's camera.
    cut->setDepth(2.0f);
    cut->setBackgroundColor(Color(0.1f, 0.1f, 0.1f, 1.0f));
    cutaway->AddComponent<game::ObliqueClipCamera>()->clipPlaneObject = surface->transform();

    GameObject* yard = GameObject::Create("Courtyard Script");
    // Inactive until the list is assigned, so that Start finds the rigs. Were it to run on an
    // empty list, its Choose(0) would turn nothing on and the yard would have no active rig.
    yard->SetActive(false);
    yard->AddComponent<RigSwitcher>()->rigs = rigs;
    yard->SetActive(true);
}

// ---- the script ----

float Flat(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, 0.0f, a.z - b.z).magnitude(); }

// Drops the depth, so a point behind the camera would still yield a screen position. Callers must
// pass points that are in view.
Vector2 ScreenPointOf(engine::Camera* camera, Vector3 world) {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return Vector2(p.x, p.y);
}

// Presses the real key so that the switch goes through RigSwitcher::Update, then looks at the
// result. The index must be 0 to 3, as it goes straight into both arrays, and the switch must have
// happened by the time TapKey returns.
bool Choose(ShowcaseScript& s, int rig) {
    const KeyCode keys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
    s.TapKey(keys[rig], std::string(kRigs[rig]) + " takes the controls");
    GameObject* chosen = GameObject::Find(kRigs[rig]);
    return s.Check(chosen && chosen->activeInHierarchy(), std::string("\"") + kRigs[rig] + "\" is on");
}

// Runs while the hero's rig is active, and also covers the yard objects that take the hero as
// their target, because this is when it moves. The first failed check ends the whole play.
bool PlayHero(ShowcaseScript& s) {
    GameObject* hero = GameObject::Find("Hero");
    GameObject* eye = GameObject::Find("Hero Camera");
    if (!hero || !eye) return s.Fail("the hero rig lacks its hero or camera");
    auto* control = hero->GetComponent<game::ThirdPersonController>();
    const Vector3 start = hero->transform()->position();
    if (!s.Check(Flat(eye->transform()->position(), start) > 5.0f, "the camera stands behind the hero")) return false;
    s.SetAxis("Vertical", 1.0f);
    ShowcaseScript::Frames(120);
    const float walked = Flat(hero->transform()->position(), start);
    // The state is read while the axis is still held; after the release below it could already be
    // idle again.
    if (!s.Check(walked > 3.0f && control->moveState != game::MoveState::Idle,
                 Format("the hero walks %.1f m ahead", static_cast<double>(walked))))
        return false;
    s.SetAxis("Vertical", 0.0f);
    const float ground = hero->transform()->position().y;
    s.Note("button Jump");
    engine::InputInjection::PressButton("Jump");
    float highest = ground;
    // The lambda only samples the height and returns false each time, so the wait is not cut short
    // and covers its 40 frames. The peak is what counts, as the hero may well be down again at the
    // end.
    ShowcaseScript::Until(
        [&] {
            highest = std::max(highest, hero->transform()->position().y);
            return false;
        },
        40);
    engine::InputInjection::ReleaseButton("Jump");
    if (!s.Check(highest > ground + 0.2f, Format("the hero jumps %.1f m", static_cast<double>(highest - ground))))
        return false;
    // Leaves time to land and for the camera to catch up before its place behind the hero is
    // judged.
    ShowcaseScript::Frames(60);
    const Vector3 behind = hero->transform()->position() - eye->transform()->position();
    // Both directions are level and of unit length, so 0.8 allows the camera to be about 37
    // degrees off straight behind.
    if (!s.Check(Vector3::Dot(Vector3(behind.x, 0, behind.z).normalized(), hero->transform()->forward()) > 0.8f,
                 "the camera follows behind the hero"))
        return false;
    GameObject* lantern = GameObject::Find("Lantern");
    GameObject* bust = GameObject::Find("Watching Bust");
    const Vector3 toHero = (hero->transform()->position() - bust->transform()->position()).normalized();
    if (!s.Check(Flat(lantern->transform()->position(), hero->transform()->position()) < 0.1f &&
                     Vector3::Dot(bust->transform()->forward(), toHero) > 0.95f,
                 "the lantern floats with the hero and the bust watches it"))
        return false;
    // Around the hero meanwhile: the drone eased after it in the upright plane, keeping its
    // depth; the vane turned toward it no further than its limit; the wanderer paced.
    const Vector3 drone = GameObject::Find("Drone")->transform()->position();
    const Vector3 at = hero->transform()->position();
    // The depth is compared exactly, with no tolerance: the follower must leave z alone
    // altogether, while x and y may still lag by half a metre.
    if (!s.Check(std::fabs(drone.x - at.x) < 0.5f && std::fabs(drone.y - at.y) < 0.5f && drone.z == 4.0f,
                 "the drone hangs over the hero at its own depth"))
        return false;
    const Vector3 vane = GameObject::Find("Vane")->transform()->forward();
    // The vane may also tip up or down toward the hero, so its direction is flattened first and
    // only the turn about the upright axis is measured. The angle has no sign, so either side
    // would pass.
    const float turned = Vector3::Angle(Vector3(vane.x, 0, vane.z), Vector3::forward);
    if (!s.Check(turned > 25.0f && turned < 30.5f, Format("the vane turns %.0f degrees toward the hero, to its limit",
                                                          static_cast<double>(turned))))
        return false;
    engine::Transform* wanderer = GameObject::Find("Wanderer")->transform();
    const float paced = Flat(wanderer->position(), Vector3(8, 0, -8));
    const float heading = engine::Quaternion::Angle(wanderer->rotation(), engine::Quaternion::identity);
    // Its route is not predictable here, so either a small move or a turn of more than one degree
    // counts. The shape was created unrotated, which makes the identity the right starting
    // heading.
    return s.Check(paced > 0.5f || heading > 1.0f, Format("the wanderer turns %.0f degrees and roams %.1f m",
                                                          static_cast<double>(heading), static_cast<double>(paced)));
}

bool PlayWalker(ShowcaseScript& s) {
    GameObject* walker = GameObject::Find("Walker");
    if (!walker) return s.Fail("the walker rig has no walker");
    ShowcaseScript::Frames(30);  // the walker settles on the ground
    const Vector3 start = walker->transform()->position();
    s.SetAxis("Vertical", 1.0f);
    ShowcaseScript::Frames(60);
    s.SetAxis("Vertical", 0.0f);
    // Signed distance along z, not plain distance: the walker has not been turned, so ahead is +z
    // and a walk backwards or sideways fails.
    const float walked = walker->transform()->position().z - start.z;
    if (!s.Check(walked > 2.0f, Format("the motor carries the walker %.1f m ahead", static_cast<double>(walked))))
        return false;
    const int before = static_cast<int>(GameObject::FindGameObjectsWithTag(level_names::kRemovableTag).size());
    s.ClickAt(0, Vector2(static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2)),
              "the crate under the crosshair");
    // A destroyed object can remain until its frame ends, so the tags are counted again only after
    // one more frame.
    ShowcaseScript::Frames(1);
    const int after = static_cast<int>(GameObject::FindGameObjectsWithTag(level_names::kRemovableTag).size());
    return s.Check(after == before - 1, Format("the crosshair removes a crate: %d left", after));
}

bool PlayTouch(ShowcaseScript& s) {
    GameObject* runner = GameObject::Find("Runner");
    auto* tap = runner ? runner->GetComponent<game::TapMoveControl>() : nullptr;
    // Must be asked for after the touch rig was chosen, since the main camera changes with the
    // rig.
    engine::Camera* camera = engine::Camera::main();
    if (!tap || !camera) return s.Fail("the touch rig lacks its runner or camera");
    ShowcaseScript::Frames(2);  // the control starts
    if (!s.Check(Flat(runner->transform()->position(), Vector3(6, 0, -4)) < 0.5f, "the runner starts at the spawn point"))
        return false;
    const Vector3 goal(0, 0, 4);
    // The screen point is worked out once, from where the camera stands at the moment of the
    // touch. The camera then travels with the runner, and the finger does not follow the ground.
    s.Touch(0, ScreenPointOf(camera, goal), "the ground ahead, held");
    ShowcaseScript::Frames(30);
    s.LiftTouch(0);
    if (!s.Expect([&] { return !tap->moving; }, 600, "the runner walks to the touched point and stops")) return false;
    const float off = Flat(runner->transform()->position(), goal);
    if (!s.Check(off < 1.5f, Format("the runner stands %.1f m from the touched point", static_cast<double>(off))))
        return false;
    const float standing = runner->transform()->position().y;
    float highest = standing;
    s.Touch(0, Vector2(50, 50), "the jump button");
    ShowcaseScript::Until(
        [&] {
            highest = std::max(highest, runner->transform()->position().y);
            return false;
        },
        30);
    s.LiftTouch(0);
    ShowcaseScript::Frames(60);
    if (!s.Check(highest > standing + 0.5f, Format("the jump button lifts the runner %.1f m", static_cast<double>(highest - standing))))
        return false;
    ShowcaseScript::Frames(2);
    // Two fingers twist a quarter turn, then pinch apart.
    const Vector2 centre(static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2));
    s.Touch(0, centre + Vector2(-100, 0), "the first finger");
    s.Touch(1, centre + Vector2(100, 0), "the second finger, twisting");
    // One frame with both fingers at rest gives the gesture a starting position to be measured
    // from.
    ShowcaseScript::Frames(1);
    for (int i = 1; i <= 20; ++i) {
        // Grows in 20 equal steps to 0.785 radians, about 45 degrees. At step 10 the angle is
        // 0.3925 and the fingers are near (-92, -38) and (92, 38) from the centre. They stay 200
        // pixels apart throughout, so the move is a pure twist with no pinch in it.
        const float a = 0.785f * static_cast<float>(i) / 20.0f;
        s.MoveTouch(0, centre - Vector2(100 * std::cos(a), 100 * std::sin(a)));
        s.MoveTouch(1, centre + Vector2(100 * std::cos(a), 100 * std::sin(a)));
        ShowcaseScript::Frames(1);
    }
    s.LiftTouch(0);
    s.LiftTouch(1);
    ShowcaseScript::Frames(30);
    // Angles close to 0 and close to 360 both mean hardly any turn, so both ends are excluded. A
    // twist to either side passes, for instance 45 or 315.
    if (!s.Check(tap->yawTarget > 10.0f && tap->yawTarget < 350.0f,
                 Format("the twist turns the rig toward %.0f degrees", static_cast<double>(tap->yawTarget))))
        return false;
    auto* zoom = camera->GetComponent<game::CameraZoom>();
    const float zoomBefore = zoom->zoom;
    s.Touch(0, centre + Vector2(-50, 0), "the first finger");
    s.Touch(1, centre + Vector2(50, 0), "the second finger, pinching apart");
    ShowcaseScript::Frames(1);
    for (int i = 1; i <= 20; ++i) {
        // The fingers part from 100 to 500 pixels, 20 more each step, and stay on one level line,
        // so this time there is no twist.
        s.MoveTouch(0, centre + Vector2(-50.0f - 10.0f * static_cast<float>(i), 0));
        s.MoveTouch(1, centre + Vector2(50.0f + 10.0f * static_cast<float>(i), 0));
        ShowcaseScript::Frames(1);
    }
    s.LiftTouch(0);
    s.LiftTouch(1);
    ShowcaseScript::Frames(30);
    return s.Check(zoom->zoom > zoomBefore, Format("the pinch zooms the camera in to %.2f", static_cast<double>(zoom->zoom)));
}

bool PlayOverview(ShowcaseScript& s) {
    engine::Camera* camera = engine::Camera::main();
    auto* fly = camera ? camera->GetComponent<game::FreeFlyCamera>() : nullptr;
    if (!fly) return s.Fail("the overview rig has no fly-through camera");
    const Vector3 start = camera->transform()->position();
    const float yaw = fly->yaw;
    s.Note("mouse moved right, axis Vertical at 1.0");
    engine::InputInjection::SetAxisRaw("Vertical", 1.0f);
    // Mouse movement is injected afresh for each frame, 2 pixels at a time and 60 in all, whereas
    // the axis keeps its value until it is set back to zero below.
    for (int i = 0; i < 30; ++i) {
        engine::InputInjection::MoveMouse(Vector2(2, 0));
        ShowcaseScript::Frames(1);
    }
    engine::InputInjection::SetAxisRaw("Vertical", 0.0f);
    return s.Check(fly->yaw > yaw && Vector3::Distance(start, camera->transform()->position()) > 1.0f,
                   Format("the camera turns %.0f degrees and flies %.1f m", static_cast<double>(fly->yaw - yaw),
                          static_cast<double>(Vector3::Distance(start, camera->transform()->position()))));
}

// Checks the still parts of the yard first, then plays the rigs in key order. The hero comes first
// because its rig is the one on at the start, and the snapshot is taken before the controls move
// on.
bool PlayCourtyard(ShowcaseScript& s) {
    if (!s.Arrive(kCourtyard)) return false;
    ShowcaseScript::Frames(10);
    // The lookup the statues were saved with, clamped, on every statue's material.
    auto* baker = Object::FindObjectOfType<game::LightingLookupBaker>();
    bool lit = baker && baker->lookupTexture && baker->renderers.size() == 3;
    // With no usable baker the loop runs over an empty list, so the null pointer is never followed
    // and lit stays false for the check below. The shared material is read so that looking does
    // not create a copy for the renderer.
    for (const engine::Ref<engine::Renderer>& r : lit ? baker->renderers : std::vector<engine::Ref<engine::Renderer>>{}) {
        engine::Material* m = r->sharedMaterial();
        lit = lit && m->shader()->name() == level_names::kLightingLookupShader &&
              m->GetTexture(level_names::kLightingLookupRamp) == baker->lookupTexture.get();
    }
    if (!s.Check(lit && baker->lookupTexture->wrapMode() == engine::TextureWrapMode::Clamp,
                 "the statues carry the baked lighting lookup, clamped"))
        return false;
    // The cut-away camera's near plane is the pool's plane: the top of a statue is cut, its foot kept.
    auto* cut = GameObject::Find("Cut-away Camera")->GetComponent<engine::Camera>();
    // Takes a world point through the camera's view and projection matrices. In clip space the
    // near plane lies at z equal to -w, so anything smaller is cut away. The oblique plane
    // replaces the near plane, which makes this a test of the pool's plane.
    const auto clipped = [cut](Vector3 world) {
        const Vector3 c = cut->worldToCameraMatrix().MultiplyPoint(world);
        const engine::Vector4 clip = cut->projectionMatrix() * engine::Vector4(c.x, c.y, c.z, 1.0f);
        return clip.z < -clip.w;
    };
    if (!s.Check(clipped(Vector3(0, 2.2f, 9)) && !clipped(Vector3(0, 0.3f, 9)),
                 "the cut-away view clips above the pool's plane"))
        return false;
    if (!s.Check(GameObject::Find(kRigs[0])->activeInHierarchy(), "the hero has the controls")) return false;
    if (!PlayHero(s)) return false;
    s.Snapshot("courtyard.png");
    if (!Choose(s, 1) || !PlayWalker(s)) return false;
    if (!Choose(s, 2) || !PlayTouch(s)) return false;
    if (!Choose(s, 3) || !PlayOverview(s)) return false;
    GameObject* ball = GameObject::Find("Tilt Ball");
    const Vector3 ballStart = ball->transform()->position();
    s.Note("the device tilts to the right");
    // The sideways part is added to the reading of a device lying flat, (0, 0, -1), and that flat
    // reading is put back afterwards so the tilt does not last beyond the test.
    engine::InputInjection::SetAcceleration(Vector3(1.0f, 0.0f, -1.0f));
    ShowcaseScript::Frames(60);
    engine::InputInjection::SetAcceleration(Vector3(0.0f, 0.0f, -1.0f));
    const float rolled = Flat(ball->transform()->position(), ballStart);
    return s.Check(rolled > 0.5f, Format("the ball rolls %.1f m", static_cast<double>(rolled)));
}

}  // namespace

ShowcaseFamily CourtyardScenes() {
    ShowcaseFamily f;
    f.name = "Courtyard";
    // Name, builder and play script belong together: the script relies on the object names and
    // positions the builder sets.
    f.scenes = {{kCourtyard, BuildCourtyard, PlayCourtyard}};
    return f;
}

}  // namespace demo::showcase
