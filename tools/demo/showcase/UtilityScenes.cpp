// The utilities' demo scenes as one family: the three walkthroughs of the first-person framework
// (build indexes 0 to 2, which load one another), then the level-of-detail, lightning and model
// showcase scenes (3 to 5).

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/firstperson/fp_FirstPersonShooter.h"
#include "combat/firstperson/fp_FirstPersonWeapon.h"
#include "combat/firstperson/fp_FirstPersonWeaponHandler.h"
#include "effects/lightning/LightningEmitters.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/gui/GUIUtility.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIDriver.h"
#include "framework/components/fp_State.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "meshtools/simplify/LodSwitcher.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/input/fp_FirstPersonInput.h"
#include "tools/demo/LevelParts.h"
#include "tools/demo/showcase/Showcase.h"
#include "tools/demo/showcase/ShowcaseParts.h"
#include "tools/demo/showcase/ShowcaseScript.h"
#include "utilities/UtilityNames.h"
#include "utilities/demo/DemoWalkthrough1.h"
#include "utilities/demo/DemoWalkthrough2.h"
#include "utilities/demo/DemoWalkthrough3.h"
#include "utilities/demo/LightningDemoPanel.h"
#include "utilities/demo/LodDemoScene.h"
#include "utilities/demo/MeshShowcase.h"

namespace demo::showcase {

using engine::Color;
using engine::GameObject;
using engine::KeyCode;
using engine::Object;
using engine::PrimitiveType;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
namespace names = utilities::names;

namespace {

// These names tie registration and scripts together: the family registers its scenes under them,
// and Arrive and LoadsNext compare the active scene's name with them.
constexpr const char* kFeatureTour = "FeatureTour";
constexpr const char* kPhysicsTour = "PhysicsTour";
constexpr const char* kFreePlay = "FreePlay";
constexpr const char* kLodDemo = "LodDemo";
constexpr const char* kLightningDemo = "LightningDemo";
constexpr const char* kModelShowcase = "ModelShowcase";

const Color kStone(0.55f, 0.55f, 0.6f, 1.0f);
const Color kGrass(0.35f, 0.55f, 0.3f, 1.0f);

// ---- the walkthroughs' player and its presets ----

template <class T>
engine::TextAsset* Preset(const char* name, const std::string& values) {
    // The text starts with a line naming the component's class, followed by the values, one name
    // and value to a line, such as "Acceleration 0". Each caller ends its values with a newline.
    return engine::TextAsset::Create("ComponentType " + engine::reflection::ClassOf<T>().name() + "\n" + values, name);
}

// The demo scenes' states sit before the default state, which stays last.
template <class T>
void AddState(T* component, std::string_view name, engine::TextAsset* preset) {
    // Each new state goes to the very front, so later additions precede earlier ones: adding
    // freeze and then run leaves run, freeze, default. A null preset gives a state that exists by
    // name but carries no preset.
    component->States.insert(component->States.begin(),
                             std::make_shared<fp::fp_State>(engine::reflection::ClassOf<T>().name(), std::string(name),
                                                            preset));
}

// The framework's player as the walkthroughs expect it: hub, character controller, controller,
// input and camera (with the weapon camera), five weapons and their handler. Controller, camera
// and input carry the freeze state, the controller the run and example states too.
GameObject* WalkthroughPlayer(Vector3 at) {
    GameObject* root = GameObject::Create("Player");
    // The root stays inactive while it is put together, so that its components wake at the
    // SetActive(true) below, with cameras, weapons and handler all in place. The cameras and
    // weapons are parented before they receive components of their own, which keeps them inactive
    // as well.
    root->SetActive(false);
    root->transform()->setPosition(at);
    root->AddComponent<fp::fp_FirstPersonEventHandler>();
    root->AddComponent<engine::CharacterController>()->setHeight(1.8f);
    root->AddComponent<engine::AudioSource>();
    auto* controller = root->AddComponent<fp::fp_FirstPersonController>();
    AddState(controller, names::kFreezeState, Preset<fp::fp_FirstPersonController>("FreezeController", "Acceleration 0\n"));
    AddState(controller, names::kRunState, Preset<fp::fp_FirstPersonController>("RunController", "Acceleration 0.35\n"));
    AddState(controller, names::kExamplesBaseState, nullptr);
    // Runs from 1 to 10 inclusive, so that the index is the example's number; entry 0 of the table
    // is not used here.
    for (int i = 1; i <= 10; ++i) AddState(controller, names::kExampleStates[i], nullptr);
    auto* input = root->AddComponent<fp::fp_FirstPersonInput>();
    AddState(input, names::kFreezeState, Preset<fp::fp_FirstPersonInput>("FreezeInput", "LookSmoothingWeight 0\n"));

    GameObject* eye = GameObject::Create("Camera");
    eye->setTag(engine::Camera::kMainCameraTag);
    eye->transform()->SetParent(root->transform());
    auto* world = eye->AddComponent<engine::Camera>();
    // The two cameras split the layers between them: this one draws everything except layer 31,
    // the weapon camera draws only layer 31. The weapon camera has the higher depth and clears
    // nothing but the depth buffer, so it draws after the world and on top of it, and walls cannot
    // cut into the weapon. Both masks have to change together.
    world->setCullingMask(~(1 << 31));
    world->setBackgroundColor(Color(0.45f, 0.6f, 0.8f, 1.0f));
    GameObject* weaponEye = GameObject::Create("WeaponCamera");
    weaponEye->transform()->SetParent(eye->transform());
    auto* weaponCamera = weaponEye->AddComponent<engine::Camera>();
    weaponCamera->setCullingMask(1 << 31);
    weaponCamera->setClearFlags(engine::CameraClearFlags::Depth);
    weaponCamera->setDepth(1.0f);
    auto* camera = eye->AddComponent<fp::fp_FirstPersonCamera>();
    AddState(camera, names::kFreezeState, Preset<fp::fp_FirstPersonCamera>("FreezeCamera", "BobSpeedScale 0\n"));
    const char* weapons[] = {"1Pistol", "2Rifle", "3Shotgun", "4Launcher", "5Gloves"};
    for (int i = 0; i < 5; ++i) {
        GameObject* weapon = GameObject::Create(weapons[i]);
        weapon->transform()->SetParent(eye->transform(), false);
        // Created at the origin and then parented without keeping its world position, so the block
        // sits at the weapon's own origin.
        GameObject* model = parts::Shape(PrimitiveType::Cube, "Model", Color(0.2f, 0.2f, 0.22f, 1.0f), Vector3(), Vector3(0.05f, 0.1f, 0.25f));
        // Removed at once rather than at the end of the frame, so that no collider inside the
        // player is left to touch the character controller when the root becomes active.
        Object::DestroyImmediate(model->GetComponent<engine::Collider>());
        model->transform()->SetParent(weapon->transform(), false);
        auto* held = weapon->AddComponent<fp::fp_FirstPersonWeapon>();
        // Only the last of the five, the gloves, gets type 2.
        held->WeaponType = i == 4 ? 2 : 1;
        AddState(held, names::kWeaponFeelState, nullptr);
        weapon->AddComponent<engine::AudioSource>();
        weapon->AddComponent<fp::fp_FirstPersonShooter>();
    }
    root->AddComponent<fp::fp_FirstPersonWeaponHandler>();
    // Must stay last: anything attached after this would be missing when the components above
    // start.
    root->SetActive(true);
    return root;
}

// One set of pictures and one preset per kind of component, from which a walkthrough's fields are
// filled. The pointers are null until MakeTourAssets sets them, and the struct owns nothing.
struct TourAssets {
    engine::Texture2D* arrow = nullptr;
    engine::Texture2D* panel = nullptr;
    engine::Texture2D* tab = nullptr;
    engine::TextAsset* camera = nullptr;
    engine::TextAsset* input = nullptr;
    engine::TextAsset* controller = nullptr;
    engine::TextAsset* weapon = nullptr;
};

// Made in the scene being built, as the scene's own assets.
TourAssets MakeTourAssets() {
    TourAssets a;
    a.arrow = stage::Swatch(64, 64, Color(1.0f, 0.85f, 0.2f, 1.0f));
    a.panel = stage::Swatch(300, 200, Color(0.1f, 0.1f, 0.15f, 1.0f));
    a.tab = stage::Swatch(100, 30, Color(0.8f, 0.8f, 0.8f, 1.0f));
    a.camera = Preset<fp::fp_FirstPersonCamera>("DemoCamera", "BobSpeedScale 1\n");
    a.input = Preset<fp::fp_FirstPersonInput>("DemoInput", "LookSmoothingWeight 0.5\n");
    a.controller = Preset<fp::fp_FirstPersonController>("DemoController", "Damping 0.17\n");
    a.weapon = Preset<fp::fp_FirstPersonWeapon>("DemoWeapon", "WeaponCameraFieldOfView 35\n");
    return a;
}

// A stone slab whose top is at `top`, under a spot of a walkthrough.
void Slab(float x, float top, float z, float size = 5.0f) {
    // The cube is one unit high, so its centre lies half a unit below `top`. For a top of 32 and a
    // size of 6 at x 1.1, the centre is at height 31.5 and the slab reaches from x -1.9 to 4.1.
    parts::Shape(PrimitiveType::Cube, "Slab", kStone, Vector3(x, top - 0.5f, z), Vector3(size, 1.0f, size));
}

// Lays the floor pieces first, then the player, then the walkthrough that refers to both player
// and assets. Each slab holds the player up at one spot of the tour, so a slab and its spot have
// to move together.
void BuildFeatureTour() {
    stage::Sun();
    // The centre at -0.5 with a height of 1 puts the ground's surface at height 0, where the
    // pillars below, 8 high and centred at 4, stand on it.
    parts::Shape(PrimitiveType::Cube, "Ground", kGrass, Vector3(0, -0.5f, -30), Vector3(140, 1, 200));
    Slab(1.1f, 32.0f, 21.4f, 6.0f);  // the overview, example 4 above it
    Slab(-8.09f, 20.0f, 3.42f);      // the mouse and effects pages
    Slab(-18.15f, 20.0f, -24.17f);   // the examples
    Slab(-19.44f, 16.0f, 2.1f);      // the weapon layer page
    Slab(0.03f, 1.0f, -93.5f);       // example 6
    Slab(18.49f, 21.0f, 24.05f, 4.0f);
    Slab(20.0f, 19.9f, 16.0f, 4.0f);
    for (int i = 0; i < 6; ++i)
        parts::Shape(PrimitiveType::Cube, "Pillar", Color(0.7f, 0.45f, 0.3f, 1.0f),
                     Vector3(-30.0f + 12.0f * static_cast<float>(i), 4.0f, -5.0f), Vector3(2, 8, 2));
    const TourAssets a = MakeTourAssets();
    // Starts 0.1 above the overview slab, whose top is at 32, so the player settles onto it
    // instead of beginning inside it.
    GameObject* player = WalkthroughPlayer(Vector3(1.2f, 32.1f, 21.4f));
    GameObject* host = GameObject::Create("Walkthrough");
    // Kept inactive until its fields are filled: the walkthrough would otherwise start without its
    // player, sounds and presets. The other two walkthrough builders use the same order.
    host->SetActive(false);
    auto* tour = host->AddComponent<utilities::DemoWalkthrough1>();
    tour->player = player;
    utilities::UseOneArtSet(*tour, a.arrow, a.tab, a.panel);
    tour->thudSound = engine::AudioClip::Create("Thud", 0.5f);
    // The clip's name is what the script later looks up in the audio log, so the two must agree.
    tour->quakeSound = engine::AudioClip::Create("Quake", 2.0f);
    tour->blastSound = engine::AudioClip::Create("Blast", 1.0f);
    utilities::UseOnePresetPerKind(*tour, a.camera, a.input, a.controller, a.weapon);
    tour->blastPrefab = stage::Ember();
    host->SetActive(true);
}

void BuildPhysicsTour() {
    stage::Sun();
    // The valley's surface lies at height 100, well below the slabs that carry the examples.
    parts::Shape(PrimitiveType::Cube, "Valley", kGrass, Vector3(115, 99.5f, -95), Vector3(200, 1, 200));
    Slab(115.3f, 113.2f, -90.5f, 6.0f);   // the overview and the slide, 8 apart
    Slab(129.5f, 122.1f, -99.0f, 7.0f);   // the run and the push
    Slab(106.4f, 102.3f, -99.89f, 4.0f);  // the jumps
    Slab(114.2f, 104.5f, -91.9f, 4.0f);   // the blast, which throws the player against a wall
    // The wall's near face is at x 117, which is 2.8 beyond the blast slab's centre at 114.2. That
    // bounds how far the blast can carry the player, and the script's upper limit of 3.0 relies on
    // it.
    parts::Shape(PrimitiveType::Cube, "Blast Wall", kStone, Vector3(117.5f, 106.5f, -91.9f), Vector3(1, 4, 8));
    Slab(106.6f, 116.7f, -97.1f, 4.0f);   // the fixed view
    for (int i = 0; i < 5; ++i)
        parts::Shape(PrimitiveType::Cube, "Crag", Color(0.5f, 0.45f, 0.4f, 1.0f),
                     Vector3(95.0f + 10.0f * static_cast<float>(i), 104.0f, -130.0f), Vector3(6, 9, 6));
    const TourAssets a = MakeTourAssets();
    GameObject* player = WalkthroughPlayer(Vector3(115.3f, 113.3f, -94.5f));
    GameObject* host = GameObject::Create("Walkthrough");
    host->SetActive(false);
    auto* tour = host->AddComponent<utilities::DemoWalkthrough2>();
    tour->player = player;
    tour->previousArrow = tour->nextArrow = tour->finalNextArrow = a.arrow;
    tour->selectionArrowLeft = tour->selectionArrowRight = a.arrow;
    tour->closingPicture = a.panel;
    tour->blastSound = engine::AudioClip::Create("Blast", 1.0f);
    // A list with one entry; the script finds the landing sound by the name "Landing".
    tour->landingSounds = {Ref<engine::AudioClip>(engine::AudioClip::Create("Landing", 0.3f))};
    tour->blastPrefab = stage::Ember();
    host->SetActive(true);
}

// The simplest of the three walkthrough stages: an open meadow with its surface at height 105, a
// row of hedges sunk half a unit into it, and one statue whose visibility the script checks on
// both pages.
void BuildFreePlay() {
    stage::Sun();
    parts::Shape(PrimitiveType::Cube, "Meadow", kGrass, Vector3(113, 104.5f, -87), Vector3(240, 1, 240));
    GameObject* statue = parts::Shape(PrimitiveType::Cylinder, "Statue", Color(0.85f, 0.8f, 0.6f, 1.0f),
                                      Vector3(108, 106.5f, -97), Vector3(1.5f, 2.0f, 1.5f));
    // Attached so that the walkthrough can take hold of the statue. The script later reaches it
    // through the tour's `hiddenObject` and expects it hidden on the title page and shown on the
    // play page.
    statue->AddComponent<utilities::TitleHiddenObject>();
    for (int i = 0; i < 4; ++i)
        parts::Shape(PrimitiveType::Cube, "Hedge", Color(0.2f, 0.4f, 0.2f, 1.0f),
                     Vector3(100.0f + 8.0f * static_cast<float>(i), 105.5f, -105.0f), Vector3(5, 2, 1));
    const TourAssets a = MakeTourAssets();
    GameObject* player = WalkthroughPlayer(Vector3(113, 106.1f, -87));
    GameObject* host = GameObject::Create("Walkthrough");
    host->SetActive(false);
    auto* tour = host->AddComponent<utilities::DemoWalkthrough3>();
    tour->player = player;
    tour->previousArrow = tour->nextArrow = a.arrow;
    host->SetActive(true);
}

// ---- the walkthroughs' scripts ----

template <class Tour>
utilities::DemoPlayerControl* Remote() {
    // The control belongs to the walkthrough component, so the returned pointer is good only while
    // that scene is loaded. The result is null when there is no such walkthrough or when it has
    // not made its control yet.
    auto* tour = Object::FindObjectOfType<Tour>();
    return tour ? tour->demo.get() : nullptr;
}

// In GUI pixels, 340 to the right of the middle and 85 from the top. On a screen 1280 wide that is
// x 980.
Vector2 NextArrow() { return Vector2(static_cast<float>(engine::Screen::width() / 2 + 340), 85.0f); }

// Clicks the header's next arrow and waits for the page's first frame to have run.
bool NextPage(ShowcaseScript& s, utilities::DemoPlayerControl* demo, int page) {
    s.ClickAtGUI(NextArrow(), "the next arrow");
    // Three things must hold: the page number has changed, the page's first frame is over, and no
    // fade is running. Clicking a page's controls any earlier could hit a page that is still being
    // set up. The limit of 180 frames is three seconds.
    return s.Expect([&] { return demo->currentPage == page && !demo->pageFirstFrame && demo->fadeState == 0; }, 180,
                    Format("page %d shows", page));
}

bool LoadsNext(ShowcaseScript& s, const char* scene) {
    // Used as the last act of a tour's script, since the old scene's objects, the walkthrough's
    // control among them, must not be touched once the new scene is active.
    s.ClickAtGUI(NextArrow(), "the next arrow");
    return s.Expect([scene] { return engine::SceneManager::GetActiveScene().name() == scene; }, 180,
                    std::string("the next arrow loads \"") + scene + "\"");
}

// Walks through pages 1 to 7 in order. Every page is proved by a change in the walkthrough's
// state, not just by a click having been made, and the first failed step returns at once.
bool PlayFeatureTour(ShowcaseScript& s) {
    if (!s.Arrive(kFeatureTour)) return false;
    utilities::DemoPlayerControl* demo = Remote<utilities::DemoWalkthrough1>();
    if (!demo) return s.Fail("the feature tour has no walkthrough");
    // One second at 60 frames a second.
    ShowcaseScript::Frames(60);  // the start fade
    if (!s.Check(demo->currentPage == 1 && demo->controller->StateEnabled(names::kFreezeState),
                 "page 1: the player stands frozen at the overview"))
        return false;
    s.Snapshot("feature-tour.png");
    if (!NextPage(s, demo, 2)) return false;
    if (!s.Check(demo->input->enabled(), "page 2: the player's input is on")) return false;
    s.TapKey(KeyCode::Alpha2, "example 2");
    // The number key leads straight to an example, and the E key further down moves on from there.
    // The weapon in hand shows that the example has taken effect; changing weapons takes time,
    // hence a limit of 90 frames.
    if (!s.Expect([&] { return demo->weaponHandler->CurrentWeaponIndex() == 1; }, 90, "example 2: weapon 1 in hand"))
        return false;
    s.TapKey(KeyCode::E, "the next example");
    if (!s.Expect([&] { return demo->weaponHandler->CurrentWeaponIndex() == 4; }, 90,
                  "example 3: weapon 4 in hand, state \"" + std::string(names::kExampleStates[3]) + "\" on"))
        return false;
    if (!NextPage(s, demo, 3)) return false;
    if (!s.ClickButton("Earthquake")) return false;
    // There is nothing to see in the script's own terms, so the earthquake is proved by its clip,
    // named "Quake" by the builder, turning up in the audio log.
    if (!s.Expect([] { return !engine::AudioLog::ForClip("Quake").empty(); }, 30, "the earthquake rumbles"))
        return false;
    // The order of the operands matters: the button is clicked only after the page shows. The
    // pages below follow the same form.
    if (!NextPage(s, demo, 4) || !s.ClickButton("Smooth")) return false;
    // Choices count from 0, so "Smooth" is the second on its page and "Heavy" on the next page the
    // third.
    if (!s.Expect([&] { return demo->selectedIndex == 1; }, 10, "page 4: smooth mouse look chosen")) return false;
    if (!NextPage(s, demo, 5) || !s.ClickButton("Heavy")) return false;
    if (!s.Expect([&] { return demo->selectedIndex == 2; }, 10, "page 5: the heavy weapon feel chosen")) return false;
    if (!NextPage(s, demo, 6) || !s.ClickButton(names::kToggleOn)) return false;
    // The weapon layer switch is a field of the walkthrough itself, not of the control, so the
    // component is looked up for it.
    auto* tour = Object::FindObjectOfType<utilities::DemoWalkthrough1>();
    if (!s.Expect([&] { return tour->weaponLayerOn; }, 10, "page 6: the weapon camera draws the weapon")) return false;
    if (!NextPage(s, demo, 7) || !s.ClickButton("Rifle")) return false;
    if (!s.Expect([&] { return demo->selectedIndex == 1; }, 10, "page 7: the rifle's preset chosen")) return false;
    return LoadsNext(s, kFreePlay);
}

// Checks the contrast between the two pages, hidden and frozen against shown and free, and then
// proves the freedom by actually walking.
bool PlayFreePlay(ShowcaseScript& s) {
    if (!s.Arrive(kFreePlay)) return false;
    auto* tour = Object::FindObjectOfType<utilities::DemoWalkthrough3>();
    utilities::DemoPlayerControl* demo = tour ? tour->demo.get() : nullptr;
    ShowcaseScript::Frames(60);
    // Taken from the walkthrough's own reference, because the statue is inactive on the title
    // page. A missing walkthrough, marker or reference ends up as null here and is reported
    // together below.
    GameObject* statue = tour && tour->hiddenObject ? tour->hiddenObject->gameObject() : nullptr;
    if (!demo || !statue) return s.Fail("the free play lacks its walkthrough or its statue");
    if (!s.Check(!statue->activeSelf() && demo->controller->StateEnabled(names::kFreezeState),
                 "title page: the statue is hidden, the player frozen"))
        return false;
    if (!NextPage(s, demo, 2)) return false;
    if (!s.Check(statue->activeSelf() && !demo->controller->StateEnabled(names::kFreezeState),
                 "play page: the statue shows, the player is free"))
        return false;
    const Vector3 start = demo->player->transform()->position();
    s.HoldKey(KeyCode::W, "walking");
    // A second and a half of walking; ReleaseKey then steps one more frame. The check asks for
    // more than 1 m in a straight line from the start, which leaves room for the time needed to
    // speed up.
    ShowcaseScript::Frames(90);
    s.ReleaseKey(KeyCode::W);
    const float walked = Vector3::Distance(start, demo->player->transform()->position());
    if (!s.Check(walked > 1.0f, Format("the player walked %.1f m", static_cast<double>(walked)))) return false;
    s.Snapshot("free-play.png");
    // The next script in the play order is the physics tour's, which finds its scene already
    // loaded by this click.
    return LoadsNext(s, kPhysicsTour);
}

bool PlayPhysicsTour(ShowcaseScript& s) {
    if (!s.Arrive(kPhysicsTour)) return false;
    utilities::DemoPlayerControl* demo = Remote<utilities::DemoWalkthrough2>();
    if (!demo) return s.Fail("the physics tour has no walkthrough");
    ShowcaseScript::Frames(60);
    const std::vector<std::string>& labels = utilities::DemoWalkthrough2::ExampleLabels();
    if (!s.ClickButton(labels[4])) return false;
    // Lets the example put the player in its place first, because the ground height for the jump
    // is read from the body right after.
    ShowcaseScript::Frames(2);
    engine::Transform* body = demo->controller->transform();
    const float ground = body->position().y;
    float highest = ground;
    // Used to sample, not to wait: the condition is never true, so all 150 frames run and the
    // highest point is kept on the way. The result is ignored on purpose. Waiting for a fixed
    // height instead would miss how high the jump really goes.
    ShowcaseScript::Until(
        [&] {
            highest = std::max(highest, body->position().y);
            return false;
        },
        150);
    // A ground height of 102.4 and a peak of 103.6, for example, give a jump of 1.2 m, which
    // passes the limit of 0.3.
    if (!s.Check(highest > ground + 0.3f, Format("\"%s\": the player jumps %.1f m", labels[4].c_str(),
                                                 static_cast<double>(highest - ground))))
        return false;
    if (!s.Check(!engine::AudioLog::ForClip("Landing").empty(), "the hard landing thuds")) return false;
    if (!s.ClickButton(labels[5])) return false;
    // The example's own starting point, not the body's present position, since the click may not
    // have moved the player yet. The index is the same as the label's.
    const float before = Object::FindObjectOfType<utilities::DemoWalkthrough2>()->examplePositions[5].x;
    // Instances of a prefab carry its name with "(Clone)" added, so this depends on the prefab
    // being called "Ember". The snapshot has to follow at once, while the blast is still in view.
    if (!s.Expect([] { return GameObject::Find("Ember(Clone)") != nullptr; }, 120, "\"" + labels[5] + "\": a blast goes off"))
        return false;
    // The blast as it goes off: a moment later it has thrown the player's view against the wall.
    s.Snapshot("physics-tour.png");
    ShowcaseScript::Frames(30);
    const float pushed = body->position().x - before;
    // The lower limit shows that the blast pushed the player, the upper one that the wall held.
    // The distance is signed and along x only, so a push away from the wall fails as well.
    if (!s.Check(pushed > 1.5f && pushed < 3.0f,
                 Format("the blast throws the player %.1f m, against the wall", static_cast<double>(pushed))))
        return false;
    if (!NextPage(s, demo, 2)) return false;
    return LoadsNext(s, kFeatureTour);
}

// ---- the level-of-detail demo ----

GameObject* LodPart(const char* name, GameObject* parent, Vector3 at, Color color, bool switching) {
    // Builds one clickable part. The sphere is made at the origin and moved only after parenting,
    // so `at` is relative to the group it belongs to.
    GameObject* go = parts::Shape(PrimitiveType::Sphere, name, color, Vector3(), Vector3::one);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalPosition(at);
    auto* selectable = go->AddComponent<utilities::LodDemoSelectable>();
    GameObject* glow = GameObject::Create("Highlight");
    glow->transform()->SetParent(go->transform(), false);
    // Placed 1.5 in front of the part, on the side of the camera, so that the point light falls on
    // the face that is seen.
    glow->transform()->setLocalPosition(Vector3(0, 0, -1.5f));
    auto* light = glow->AddComponent<engine::Light>();
    light->setType(engine::LightType::Point);
    light->setRange(3.0f);
    selectable->highlight = Ref<engine::Behaviour>(light);
    if (switching) {
        // Coarser shapes stand in for the reduced meshes.
        auto* s = go->AddComponent<meshtools::LodSwitcher>();
        // The order of the shapes is the order of the levels: sphere 0, capsule 1, cylinder 2,
        // cube 3. Three falling thresholds divide four levels, so there must be one fewer of them
        // than meshes. The script counts on level 2 being the cylinder when it checks the triangle
        // count.
        for (PrimitiveType t : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder, PrimitiveType::Cube})
            s->meshes.emplace_back(engine::PrimitiveMesh(t));
        s->thresholds = std::vector<float>{0.5f, 0.25f, 0.1f};
        auto* label = go->AddComponent<utilities::LodLevelLabel>();
        label->switcher = Ref<meshtools::LodSwitcher>(s);
    }
    return go;
}

void BuildLodDemo() {
    stage::Sun();
    engine::QualitySettings::setNames({"Fast", "Good", "Beautiful"});
    // Starts at the lowest of the three levels, so that the script can tell that the demo itself
    // raised it to the highest.
    engine::QualitySettings::SetQualityLevel(0);
    parts::Shape(PrimitiveType::Cube, "Stage", kStone, Vector3(0, -1.5f, 0), Vector3(20, 1, 20));
    GameObject* eye = GameObject::Create("Main Camera");
    // ClickOn projects through the main camera, which is found by this tag.
    eye->setTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>()->setBackgroundColor(Color(0.8f, 0.85f, 0.9f, 1.0f));
    eye->transform()->setPosition(Vector3(0, 0, -10));
    eye->AddComponent<utilities::LodInspectCamera>();
    GameObject* single = parts::Shape(PrimitiveType::Sphere, "Single", Color(0.8f, 0.3f, 0.2f, 1.0f), Vector3(), Vector3(2, 2, 2));
    GameObject* grouped = GameObject::Create("Grouped");
    LodPart("Wheel", grouped, Vector3(-2, 0, 0), Color(0.2f, 0.3f, 0.8f, 1.0f), false);
    LodPart("Body", grouped, Vector3(2, 0, 0), Color(0.2f, 0.7f, 0.3f, 1.0f), false);
    GameObject* switching = GameObject::Create("Switching");
    // Named like the part in the other group on purpose: the script checks that the focus passes
    // from one "Wheel" to the other when the groups are switched.
    LodPart("Wheel", switching, Vector3(-2, 0, 0), Color(0.9f, 0.7f, 0.2f, 1.0f), true);
    LodPart("Roof", switching, Vector3(2, 0, 0), Color(0.7f, 0.2f, 0.7f, 1.0f), true);
    auto* switcher = GameObject::Create("Demo")->AddComponent<utilities::LodDemoSwitcher>();
    // The order fixes the indexes the script uses, 0 for the single shape, 1 for the grouped parts
    // and 2 for the switching ones, and it must match the order of the object labels.
    for (GameObject* go : {single, grouped, switching}) switcher->objects.emplace_back(go);
}

bool PlayLodDemo(ShowcaseScript& s) {
    if (!s.Arrive(kLodDemo)) return false;
    auto* switcher = Object::FindObjectOfType<utilities::LodDemoSwitcher>();
    auto* inspect = Object::FindObjectOfType<utilities::LodInspectCamera>();
    if (!switcher || !inspect) return s.Fail("the level-of-detail demo lacks its switcher or camera");
    ShowcaseScript::Frames(10);
    // With the three names set by the builder the last index is 2.
    const int best = static_cast<int>(engine::QualitySettings::names().size()) - 1;
    if (!s.Check(engine::QualitySettings::GetQualityLevel() == best, "the highest quality level is on")) return false;
    if (!s.ClickButton(names::kLodObjectLabels[1])) return false;
    if (!s.Expect([&] { return switcher->current == 1; }, 10, "the grouped parts show")) return false;
    if (!s.ClickButton(names::kLodResetView)) return false;
    // ClickOn works out the screen point once, before its own frames, so the camera must have come
    // to rest or the click would land beside the wheel.
    ShowcaseScript::Frames(30);
    GameObject* wheel = switcher->objects[1]->transform()->Find("Wheel")->gameObject();
    s.ClickOn(wheel, "the wheel");
    if (!s.Expect([&] { return inspect->focused.get() == wheel; }, 10, "the camera focuses on the wheel")) return false;
    if (!s.ClickButton(names::kLodObjectLabels[2])) return false;
    // The same name but a different object: the focus must have moved to the new group's wheel and
    // not stayed on the one just hidden.
    if (!s.Expect([&] { return switcher->current == 2 && inspect->focused && inspect->focused->name() == "Wheel" &&
                               inspect->focused.get() != wheel; },
                  10, "the switching parts show, the focus kept on their wheel"))
        return false;
    // ClickButton fails at once if its button is not there, so the menu is awaited before the
    // click.
    if (!s.Expect([] { return engine::GUIDrawList::Find(engine::GUIDrawKind::Button, names::kLodChoices[3]) != nullptr; },
                  10, "the detail menu shows"))
        return false;
    if (!s.ClickButton(names::kLodChoices[3])) return false;
    // Choice 0 is automatic switching, so choice n forces level n - 1 and choice 3 asks for level
    // 2. All switchers of the group have to follow, not only the one on the focused wheel.
    const auto levelsAre = [&](int level) {
        for (meshtools::LodSwitcher* l : switcher->objects[2]->GetComponentsInChildren<meshtools::LodSwitcher>())
            if (l->CurrentLevel() != level) return false;
        return true;
    };
    if (!s.Expect([&] { return levelsAre(2) && inspect->lodLevel == 2; }, 90,
                  "every switcher is forced to level 2; the statistics say so"))
        return false;
    // A mesh stores three indexes per triangle, so 240 indexes would make 80 triangles. The
    // expected number comes from the mesh itself rather than being written out here.
    const std::string triangles =
        "Triangles: " + std::to_string(engine::PrimitiveMesh(PrimitiveType::Cylinder)->triangles().size() / 3);
    if (!s.Check(inspect->StatsText().find(triangles) != std::string::npos,
                 "the wheel's statistics: \"" + inspect->StatsText() + "\"" ))
        return false;
    // The presses on the menus turned the camera with the mouse; the reset turns it back.
    if (!s.ClickButton(names::kLodResetView)) return false;
    // With nothing picked the camera's focus is its root, which is how a finished reset is
    // recognised.
    if (!s.Expect([&] { return inspect->focused.get() == inspect->root.get(); }, 10, "the view is reset")) return false;
    // Gives the camera a second to travel back, so that the labels are read and the picture taken
    // from the resting view.
    ShowcaseScript::Frames(60);
    const std::string levelLabel = std::string(names::kLodLevelLabel) + "2";
    if (!s.Check(engine::UIDriver::IsTextVisible(levelLabel), "the parts' labels read \"" + levelLabel + "\""))
        return false;
    s.Snapshot("lod-demo.png");
    if (!s.ClickButton(names::kLodChoices[0])) return false;
    return s.Expect([&] { return switcher->lodChoice == 0; }, 10, "automatic switching again");
}

// ---- the lightning panel ----

engine::RectTransform* Element(engine::Transform* parent, const char* name, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    // The rect transform is added before parenting, so the placing below works on the transform
    // the element keeps.
    auto* rt = go->AddComponent<engine::RectTransform>();
    go->transform()->SetParent(parent, false);
    // Both anchors sit in the parent's lower left corner, so positions are plain pixels from there
    // and the size does not stretch with the parent. An element is centred on `at`.
    rt->setAnchorMin(Vector2::zero);
    rt->setAnchorMax(Vector2::zero);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(at);
    return rt;
}

engine::Text* Caption(engine::Transform* parent, const char* name, Vector2 at, Vector2 size, std::string_view text) {
    auto* t = Element(parent, name, at, size)->gameObject()->AddComponent<engine::Text>();
    t->setText(text);
    // The text must not catch the pointer, or clicks meant for the control beneath it would stop
    // here.
    t->setRaycastTarget(false);
    return t;
}

// A text on one of the panel's white controls: a new Text is white, as every graphic starts,
// and would not show there; dark and centred, as the controls' labels are.
engine::Text* ControlCaption(engine::Transform* control, Vector2 size, std::string_view text, const char* name = "Caption") {
    // Half the size is the middle of the control, measured from its lower left corner: on one of
    // 140 by 24 the caption sits at (70, 12) and covers it exactly.
    engine::Text* t = Caption(control, name, size * 0.5f, size, text);
    t->setColor(Color(0.12f, 0.12f, 0.16f, 1.0f));
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    return t;
}

// Builds the scene in dependency order: the camera, the bolt emitter, the event system and canvas,
// then the panel with its controls. Controls are both stored in the panel's fields and wired to
// its handlers, because the panel reads some and is called by others.
void BuildLightningDemo() {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag(engine::Camera::kMainCameraTag);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->setClearFlags(engine::CameraClearFlags::SolidColor);
    camera->setBackgroundColor(Color(0.05f, 0.05f, 0.12f, 1.0f));
    // Comes before the two shader lookups below, which ask for the lightning shaders by name.
    effects::LightningShaders::Ensure();
    GameObject* bolts = GameObject::Create("Bolts");
    // Inactive until the materials, the interval and the particle system are set, so that the
    // emitter does not start half configured.
    bolts->SetActive(false);
    auto* emitter = bolts->AddComponent<effects::LightningBoltEmitter>();
    emitter->LightningMaterial = engine::Material::Create(engine::Shader::Find(effects::LightningShaders::Glow));
    emitter->LightningMaterialNoGlow = engine::Material::Create(engine::Shader::Find(effects::LightningShaders::NoGlow));
    emitter->IntervalRange = {1000.0f, 1000.0f};  // the panel makes the batches
    emitter->OriginParticleSystem = Ref<engine::ParticleSystem>(GameObject::Create("Origin")->AddComponent<engine::ParticleSystem>());
    bolts->SetActive(true);

    GameObject* events = GameObject::Create("EventSystem");
    // Clicks on the canvas need all three parts: the event system, the input module that feeds it,
    // and the raycaster on the canvas that finds the control under the pointer.
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    engine::Transform* ui = canvasObject->transform();

    auto* panel = Element(ui, "Panel", Vector2(130, 300), Vector2(240, 560))->gameObject()->AddComponent<utilities::LightningDemoPanel>();
    panel->emitter = Ref<effects::LightningBoltEmitter>(emitter);
    // One row of the panel. The pointer to member lets a single loop fill eleven different slider
    // fields, so a new setting needs only a line in the table.
    struct Setting {
        Ref<engine::Slider> utilities::LightningDemoPanel::*field;
        const char* name;
        float min, max, value;
    };
    // Each row gives the minimum, the maximum and the starting value. The count of 3 is what the
    // script expects as the size of a batch, so changing it means changing those checks too.
    const Setting settings[] = {
        {&utilities::LightningDemoPanel::generationsSlider, "Generations", 1, 8, 6},
        {&utilities::LightningDemoPanel::countSlider, "Count", 1, 20, 3},
        {&utilities::LightningDemoPanel::durationSlider, "Duration", 0, 5, 0.6f},
        {&utilities::LightningDemoPanel::chaosSlider, "Chaos", 0, 1, 0.15f},
        {&utilities::LightningDemoPanel::trunkWidthSlider, "Trunk width", 0, 1, 0.1f},
        {&utilities::LightningDemoPanel::forkednessSlider, "Forkedness", 0, 1, 0.5f},
        {&utilities::LightningDemoPanel::glowIntensitySlider, "Glow", 0, 1, 0.2f},
        {&utilities::LightningDemoPanel::glowWidthSlider, "Glow width", 0, 8, 4},
        {&utilities::LightningDemoPanel::fadeSlider, "Fade", 0, 1, 0.15f},
        {&utilities::LightningDemoPanel::growthSlider, "Growth", 0, 1, 0.0f},
        {&utilities::LightningDemoPanel::distanceSlider, "Distance", 1, 100, 20},
    };
    // Rows go downwards by 22 from 520, so the eleventh and last lies at 300, above the status
    // text that is centred at 150 and 120 high.
    float y = 520.0f;
    for (const Setting& setting : settings) {
        engine::RectTransform* row = Element(ui, setting.name, Vector2(80, y), Vector2(140, 16));
        auto* slider = row->gameObject()->AddComponent<engine::Slider>();
        // The limits go in before the value because a slider holds its value within them: a
        // starting value of 6 needs the maximum of 8 to be there first.
        slider->setMinValue(setting.min);
        slider->setMaxValue(setting.max);
        slider->setValue(setting.value);
        panel->*setting.field = Ref<engine::Slider>(slider);
        // Value labels are appended in table order, one per slider, so both lists keep the same
        // sequence.
        panel->valueLabels.emplace_back(Caption(ui, "Value", Vector2(190, y), Vector2(60, 16), ""));
        y -= 22.0f;
    }
    panel->statusText = Ref<engine::Text>(Caption(ui, "Status", Vector2(130, 150), Vector2(240, 120), ""));
    engine::RectTransform* seedBox = Element(ui, "Seed", Vector2(80, 60), Vector2(140, 24));
    seedBox->gameObject()->AddComponent<engine::Image>();
    auto* seed = seedBox->gameObject()->AddComponent<engine::InputField>();
    seed->setTextComponent(ControlCaption(seedBox->transform(), Vector2(140, 24), "", "Seed Text"));
    // The hint belongs to the empty field: it is a second text in the same place, in a paler
    // colour than what is typed.
    engine::Text* seedHint = ControlCaption(seedBox->transform(), Vector2(140, 24), "Seed: random", "Seed Placeholder");
    seedHint->setColor(Color(0.45f, 0.45f, 0.5f, 1.0f));
    seed->setPlaceholder(seedHint);
    panel->seedInput = Ref<engine::InputField>(seed);
    // The panel's buttons, toggle and markers call its handlers by name, as the scene wires them.
    const auto wire = [panel](engine::UnityEventBase& event, const char* method) {
        // Handlers are bound by name at run time, so a misspelt one cannot fail the build. It is
        // logged as an error instead, which makes the scene fail.
        if (!event.AddPersistentListener(panel, method)) engine::Debug::LogError(std::string("no handler ") + method);
    };
    const auto button = [&](const char* caption, Vector2 at, Vector2 size, const char* method) {
        // The caption doubles as the object's name and its visible text, and the script's
        // ClickButton goes by the visible text.
        engine::RectTransform* rt = Element(ui, caption, at, size);
        rt->gameObject()->AddComponent<engine::Image>();
        auto* b = rt->gameObject()->AddComponent<engine::Button>();
        ControlCaption(rt->transform(), size, caption);
        wire(b->onClick(), method);
    };
    button("Create", Vector2(80, 25), Vector2(140, 28), "CreateBolts");
    button("Copy", Vector2(195, 25), Vector2(70, 28), "CopySettings");
    button("Clear", Vector2(195, 60), Vector2(70, 24), "ClearSeed");
    engine::RectTransform* ortho = Element(ui, "Orthographic", Vector2(80, 95), Vector2(140, 24));
    ortho->gameObject()->AddComponent<engine::Image>();
    auto* toggle = ortho->gameObject()->AddComponent<engine::Toggle>();
    ControlCaption(ortho->transform(), Vector2(140, 24), "Orthographic");
    wire(toggle->onValueChanged(), "SetOrthographic");
    panel->orthographicToggle = Ref<engine::Toggle>(toggle);
    const auto marker = [&](const char* name, Vector2 at, const char* method) {
        engine::RectTransform* rt = Element(ui, name, at, Vector2(16, 16));
        rt->gameObject()->AddComponent<engine::Image>()->setColor(Color(1.0f, 0.9f, 0.3f, 1.0f));
        auto* trigger = rt->gameObject()->AddComponent<engine::EventTrigger>();
        // The entry is added first and wired through `back()`, so the handler is attached to the
        // stored entry and not to a temporary copy.
        trigger->triggers.push_back({engine::EventTriggerType::Drag, {}});
        wire(trigger->triggers.back().callback, method);
        return Ref<engine::Transform>(rt->transform());
    };
    // The markers stand clear of the panel on the left, and the end marker has room for the
    // script's drag from (760, 90) to (560, 240).
    panel->startMarker = marker("Start marker", Vector2(420, 470), "MoveStartMarker");
    panel->endMarker = marker("End marker", Vector2(760, 90), "MoveEndMarker");
    auto* hint = Element(ui, "Hint", Vector2(600, 520), Vector2(200, 30))->gameObject()->AddComponent<engine::Image>();
    panel->hint = Ref<engine::Graphic>(hint);
}

bool PlayLightningDemo(ShowcaseScript& s) {
    if (!s.Arrive(kLightningDemo)) return false;
    auto* panel = Object::FindObjectOfType<utilities::LightningDemoPanel>();
    if (!panel) return s.Fail("the lightning demo has no panel");
    s.TapKey(KeyCode::Space, "a batch of bolts");
    // Three is the starting value of the count slider.
    if (!s.Check(panel->lastBatch().size() == 3, Format("Space makes a batch of %zu bolts", panel->lastBatch().size())))
        return false;
    ShowcaseScript::Frames(3);
    s.Snapshot("lightning.png");
    auto* field = GameObject::Find("Seed");
    s.Note("click on the seed field, typing \"42\"");
    // The order matters: the click gives the field the focus, the text then goes to the focused
    // field, and the submit completes the entry before the button is pressed.
    engine::UIDriver::Click(field);
    engine::UIDriver::Type("42");
    engine::UIDriver::Submit();
    if (!s.ClickButton("Create")) return false;
    // A copy, because the next press of the button makes a new batch and this one is needed for
    // comparison.
    const std::vector<effects::LightningBoltParameters> first = panel->lastBatch();
    if (!s.Check(panel->seed == 42 && first.size() == 3, "the create button makes a batch of seed 42")) return false;
    // A second passes between the two presses, so an equal batch comes from the seed and not from
    // both falling in the same moment.
    ShowcaseScript::Frames(60);
    if (!s.ClickButton("Create")) return false;
    const std::vector<effects::LightningBoltParameters>& again = panel->lastBatch();
    bool same = again.size() == first.size();
    // Times are compared exactly, since the same seed has to repeat the same draws. Testing `same`
    // first also keeps the index within the second batch when the sizes differ.
    for (std::size_t i = 0; same && i < first.size(); ++i)
        same = first[i].LifeTime == again[i].LifeTime && first[i].Delay == again[i].Delay;
    if (!s.Check(same, "the same seed makes the same batch again")) return false;
    if (!s.Check(panel->statusText->text().find(std::string(names::kBoltStatusSeed) + "42") != std::string::npos,
                 "the status names the seed"))
        return false;
    if (!s.ClickButton("Copy")) return false;
    if (!s.Check(engine::GUIUtility::systemCopyBuffer() == panel->SettingsText(), "the settings are on the clipboard"))
        return false;
    // The end marker dragged up and left; the next batch ends there.
    const Vector3 end = panel->endPoint;
    // The marker's position on the canvas is used as a screen point as it stands, so the drag
    // starts on the marker's centre.
    const Vector2 from(panel->endMarker->position().x, panel->endMarker->position().y);
    s.Drag(0, from, from + Vector2(-200, 150), 20, "the end marker");
    // A new batch is made before the end point is compared with the one saved above.
    if (!s.ClickButton("Create")) return false;
    if (!s.Check(Vector3::Distance(end, panel->endPoint) > 1.0f, "the bolts end at the marker's new place")) return false;
    if (!s.ClickButton("Orthographic")) return false;
    engine::Camera* eye = engine::Camera::main();
    // The orthographic size is half the height of the view. For a window 600 pixels high it must
    // be 300, which makes the view 600 units high.
    if (!s.Check(eye->orthographic() && eye->orthographicSize() == static_cast<float>(eye->pixelHeight()) * 0.5f,
                 "the toggle makes the camera orthographic, a pixel a unit"))
        return false;
    if (!s.ClickButton("Clear")) return false;
    s.TapKey(KeyCode::Space, "a batch of a random seed");
    // The random seed is not known beforehand, so the check is that the field is empty, that the
    // seed is no longer 42, and that the status shows whichever seed was drawn.
    return s.Check(panel->seedInput->text().empty() && panel->seed != 42 &&
                       panel->statusText->text().find(std::string(names::kBoltStatusSeed) + std::to_string(panel->seed)) !=
                           std::string::npos,
                   "with the seed cleared a random seed is drawn and shown");
}

// ---- the model showcase ----

GameObject* Model(const char* name, PrimitiveType type, Color color) {
    // The type and the colour are captured by value, so the builder function does not depend on
    // this call's parameters still being alive.
    return engine::Prefab::Create(name, [type, color](GameObject& root) {
        root.AddComponent<engine::MeshFilter>()->setSharedMesh(engine::PrimitiveMesh(type));
        engine::Material* m = engine::Material::Create(engine::Shader::Find("Standard"));
        m->setColor(color);
        root.AddComponent<engine::MeshRenderer>()->setSharedMaterial(m);
        root.transform()->setLocalScale(Vector3(2, 2, 2));
    });
}

void BuildModelShowcase() {
    stage::Sun();
    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>()->setBackgroundColor(Color(0.3f, 0.3f, 0.35f, 1.0f));
    eye->transform()->setPosition(Vector3(0, 1, -10));
    parts::Shape(PrimitiveType::Cube, "Plinth", kStone, Vector3(0, -1.5f, 0), Vector3(6, 1, 6));

    GameObject* root = GameObject::Create("Showcase");
    // Kept inactive until the prefabs, skies, buttons, label and lamps are all there, so that the
    // controller starts with its whole set.
    root->SetActive(false);
    auto* controller = root->AddComponent<utilities::ShowcaseController>();
    // The script expects "Crystal" in the first label and three models in all for its checks at
    // both ends of the list.
    controller->prefabs.emplace_back(Model("Crystal_Tree", PrimitiveType::Capsule, Color(0.3f, 0.8f, 0.9f, 1.0f)));
    controller->prefabs.emplace_back(Model("Rock", PrimitiveType::Sphere, Color(0.5f, 0.45f, 0.4f, 1.0f)));
    controller->prefabs.emplace_back(Model("Flame_Bush", PrimitiveType::Cylinder, Color(0.95f, 0.45f, 0.1f, 1.0f)));
    for (Color sky : {Color(0.3f, 0.3f, 0.35f, 1.0f), Color(0.1f, 0.1f, 0.3f, 1.0f)}) {
        engine::Material* m = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
        m->setColor(sky);
        controller->skyboxes.emplace_back(m);
    }
    const auto button = [root](std::string_view name, Vector3 at, Color color) {
        // Goes through a string because a string_view need not be null-terminated; the temporary
        // lives until the call has returned.
        GameObject* go = parts::Shape(PrimitiveType::Cube, std::string(name).c_str(), color, at, Vector3(0.8f, 0.8f, 0.2f));
        go->transform()->SetParent(root->transform(), true);
        return go;
    };
    // No field of the controller is set for the buttons or the label here. The objects' names are
    // the link, so they are taken from the shared constants and not written out.
    button(names::kShowcaseNext, Vector3(3.5f, -1, -2), Color(0.2f, 0.8f, 0.2f, 1.0f));
    button(names::kShowcasePrevious, Vector3(-3.5f, -1, -2), Color(0.8f, 0.2f, 0.2f, 1.0f));
    button(names::kShowcaseSkybox, Vector3(-3.5f, 2.5f, -2), Color(0.2f, 0.3f, 0.9f, 1.0f));
    button(names::kShowcaseToggle, Vector3(3.5f, 2.5f, -2), Color(0.9f, 0.9f, 0.2f, 1.0f));
    GameObject* label = GameObject::Create(std::string(names::kShowcaseLabel));
    label->transform()->SetParent(root->transform(), false);
    label->transform()->setPosition(Vector3(0, 3.5f, 0));
    auto* name = label->AddComponent<engine::TextMesh>();
    name->setAnchor(engine::TextAnchor::MiddleCenter);
    name->setCharacterSize(0.3f);
    // Two lamps the toggle button switches between.
    for (const char* name : {"Warm Lamp", "Cold Lamp"}) {
        auto* lamp = GameObject::Create(name)->AddComponent<engine::Light>();
        lamp->setType(engine::LightType::Point);
        lamp->transform()->setPosition(Vector3(0, 2, -3));
        lamp->setColor(name[0] == 'W' ? Color(1.0f, 0.7f, 0.4f, 1.0f) : Color(0.4f, 0.6f, 1.0f, 1.0f));
        // The warm lamp is added first and starts lit, the cold one second and dark. One press of
        // the toggle button therefore has to move to index 1 and light the cold lamp.
        lamp->setEnabled(name[0] == 'W');
        controller->toggledBehaviours.emplace_back(lamp);
    }
    root->SetActive(true);

    // A flipbook beside the plinth, through four shapes.
    GameObject* frames = GameObject::Create("Flipbook Frames");
    // These children only carry meshes for the flipbook to show, in this order; they are not meant
    // to appear in the scene themselves.
    frames->SetActive(false);
    for (PrimitiveType t : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        GameObject* child = GameObject::Create("Frame");
        child->transform()->SetParent(frames->transform(), false);
        child->AddComponent<engine::MeshFilter>()->setSharedMesh(engine::PrimitiveMesh(t));
    }
    GameObject* book = parts::Shape(PrimitiveType::Cube, "Flipbook", Color(0.9f, 0.9f, 0.9f, 1.0f), Vector3(-2.5f, 0.5f, 2), Vector3::one);
    auto* flipbook = book->AddComponent<utilities::MeshFlipbook>();
    flipbook->frameSource = Ref<engine::Transform>(frames->transform());
    flipbook->frameRate = 4.0f;
    // A fixed first frame keeps two runs alike.
    flipbook->randomStartFrame = false;
    GameObject* fps = GameObject::Create("Frame Rate");
    fps->transform()->setPosition(Vector3(0, -2.5f, -1));
    auto* rate = fps->AddComponent<engine::TextMesh>();
    rate->setAnchor(engine::TextAnchor::MiddleCenter);
    rate->setCharacterSize(0.2f);
    fps->AddComponent<utilities::TextMeshFpsCounter>();
}

bool PlayModelShowcase(ShowcaseScript& s) {
    if (!s.Arrive(kModelShowcase)) return false;
    auto* controller = Object::FindObjectOfType<utilities::ShowcaseController>();
    auto* flipbook = Object::FindObjectOfType<utilities::MeshFlipbook>();
    if (!controller || !flipbook || !controller->nameLabel) return s.Fail("the showcase lacks its controller, label or flipbook");
    // Reads the text anew at each call, so every message quotes the label as it is at that moment.
    const auto label = [&] { return controller->nameLabel->text(); };
    if (!s.Check(label().find("Crystal") != std::string::npos, "the label reads \"" + label() + "\"")) return false;
    s.TapKey(names::kShowcaseNextKey, "the next model");
    // The index goes 0, 1, 2, back to 0, and then backwards to 2, which covers both ends of a list
    // of three. The first step uses the key, the others the buttons.
    if (!s.Expect([&] { return controller->index == 1; }, 5, "the next model shows: \"" + label() + "\"")) return false;
    s.ClickOn(controller->nextButton.get(), "the next button");
    if (!s.Expect([&] { return controller->index == 2; }, 5, "the next button shows the third model")) return false;
    s.ClickOn(controller->nextButton.get(), "the next button");
    if (!s.Expect([&] { return controller->index == 0; }, 5, "past the last model the first shows again")) return false;
    s.ClickOn(controller->previousButton.get(), "the previous button");
    if (!s.Expect([&] { return controller->index == 2; }, 5, "before the first model the last shows")) return false;
    s.ClickOn(controller->skyboxButton.get(), "the sky button");
    // Can be checked without waiting, because a click has already stepped three frames by the time
    // it returns.
    if (!s.Check(engine::RenderSettings::skybox() == controller->skyboxes[1].get(), "the second sky is on")) return false;
    s.ClickOn(controller->toggleButton.get(), "the lamp button");
    if (!s.Check(controller->toggleIndex == 1 && controller->toggledBehaviours[1]->enabled(), "the cold lamp is on"))
        return false;
    const int before = flipbook->ShownFrame();
    // At 4 pictures a second each stays for 15 frames, and all four take 60. Twenty frames are
    // thus enough to turn the page and too few to come round to the same one.
    ShowcaseScript::Frames(20);
    if (!s.Check(flipbook->ShownFrame() != before, Format("the flipbook turns from frame %d to %d", before, flipbook->ShownFrame())))
        return false;
    auto* fps = GameObject::Find("Frame Rate")->GetComponent<engine::TextMesh>();
    // The time is simulated at 60 frames a second, so the reading is exact and does not depend on
    // the speed of the machine.
    if (!s.Check(fps->text() == std::string(names::kFpsPrefix) + "60.0", "the counter reads \"" + fps->text() + "\""))
        return false;
    s.Snapshot("model-showcase.png");
    s.TapKey(names::kShowcaseHideKey, "hide the controls");
    // The label's object is checked as well as a button, since the key is meant to hide both.
    if (!s.Check(!controller->nextButton->activeSelf() && !controller->nameLabel->gameObject()->activeSelf(),
                 "the controls are hidden"))
        return false;
    s.TapKey(names::kShowcaseHideKey, "show the controls");
    return s.Check(controller->nextButton->activeSelf(), "the controls show again");
}

}  // namespace

ShowcaseFamily UtilityDemoScenes() {
    ShowcaseFamily f;
    f.name = "utilities demo scenes";
    // The position in this list is the scene's build index, and the tours load one another by
    // index, so the first three must keep their places. New scenes belong at the end, with their
    // index added to `playOrder`.
    f.scenes = {
        {kFeatureTour, BuildFeatureTour, PlayFeatureTour},
        {kPhysicsTour, BuildPhysicsTour, PlayPhysicsTour},
        {kFreePlay, BuildFreePlay, PlayFreePlay},
        {kLodDemo, BuildLodDemo, PlayLodDemo},
        {kLightningDemo, BuildLightningDemo, PlayLightningDemo},
        {kModelShowcase, BuildModelShowcase, PlayModelShowcase},
    };
    // The tours load one another: the feature tour's last page the free play, its play page the
    // physics tour, whose closing page the feature tour again.
    f.playOrder = {0, 2, 1, 3, 4, 5};
    return f;
}

}  // namespace demo::showcase
