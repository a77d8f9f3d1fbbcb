/*
 * Builds the three walkthrough scenes in code for the demo tests, together with a full
 * first-person player and placeholder art, sounds and presets. SetUp refreshes one shared asset
 * set and registers a builder for each scene; the builders read that set when their scene is
 * loaded. A test therefore runs SetUp, then Load, and after that the helpers that find the
 * walkthrough, change its page or click its arrows. The click positions depend on the screen width
 * set in SetUp.
 */
#include "utilities/demo/tests/DemoScenes.h"

#include <memory>

#include <gtest/gtest.h>

#include "combat/firstperson/fp_FirstPersonShooter.h"
#include "combat/firstperson/fp_FirstPersonWeapon.h"
#include "combat/firstperson/fp_FirstPersonWeaponHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIDriver.h"
#include "framework/components/fp_State.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/fp_PlayerNames.h"
#include "player/input/fp_FirstPersonInput.h"
#include "player/input/fp_InputManager.h"
#include "utilities/UtilityNames.h"
#include "utilities/demo/DemoWalkthrough1.h"
#include "utilities/demo/DemoWalkthrough2.h"
#include "utilities/demo/DemoWalkthrough3.h"

namespace utilities::testing {

using engine::GameObject;
using engine::Vector3;

namespace {

// Gives the first line of a preset text, naming the component type the preset is for. Taking the
// name from reflection keeps it in step with the class.
template <class T>
std::string Header() {
    return "ComponentType " + engine::reflection::ClassOf<T>().name() + "\n";
}

// Inserts at the front, so states added later come earlier in the list. A null preset makes a
// state that has a name but no values to apply.
template <class T>
void AddState(T* component, std::string_view name, engine::TextAsset* preset) {
    // Before the default state, which stays last.
    component->States.insert(component->States.begin(),
                             std::make_shared<fp::fp_State>(engine::reflection::ClassOf<T>().name(), std::string(name),
                                                            preset));
}

void Floor(Vector3 centre) {
    GameObject* floor = GameObject::Create("Floor");
    // The box is one unit high and its centre is lowered by half of that, so the walkable top lies
    // exactly at the given height.
    floor->transform()->setPosition(centre + Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(400, 1, 400));
}

// The weapon is parented under the camera before its components are added, so they join a
// hierarchy that BuildPlayer still holds inactive.
void BuildWeapon(GameObject* eye, const std::string& name, int type) {
    GameObject* weapon = GameObject::Create(name);
    weapon->transform()->SetParent(eye->transform(), false);
    GameObject* model = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    // The cube is only a visual, so its collider is removed at once and cannot take part in
    // physics on the first step.
    engine::Object::DestroyImmediate(model->GetComponent<engine::Collider>());
    model->transform()->SetParent(weapon->transform(), false);
    model->transform()->setLocalScale(Vector3(0.05f, 0.1f, 0.25f));
    auto* held = weapon->AddComponent<fp::fp_FirstPersonWeapon>();
    held->WeaponType = type;
    AddState(held, names::kWeaponFeelState, nullptr);
    weapon->AddComponent<engine::AudioSource>();
    weapon->AddComponent<fp::fp_FirstPersonShooter>();
}

}  // namespace

// A function-local static gives SetUp and the captureless scene builders the same object.
DemoAssets& DemoTest::Assets() {
    static DemoAssets assets;
    return assets;
}

GameObject* DemoTest::BuildPlayer(Vector3 at) {
    GameObject* root = GameObject::Create("Player");
    // Kept inactive until every component, child and state is in place, then activated as a whole,
    // so no component starts up against a half-built player.
    root->SetActive(false);
    root->transform()->setPosition(at);
    root->AddComponent<fp::fp_FirstPersonEventHandler>();
    root->AddComponent<engine::CharacterController>()->setHeight(1.8f);
    root->AddComponent<engine::AudioSource>();
    auto* controller = root->AddComponent<fp::fp_FirstPersonController>();
    AddState(controller, names::kFreezeState,
             engine::TextAsset::Create(Header<fp::fp_FirstPersonController>() + "Acceleration 0\n", "FreezeController"));
    AddState(controller, names::kRunState,
             engine::TextAsset::Create(Header<fp::fp_FirstPersonController>() + "Acceleration 0.35\n", "RunController"));
    // The examples' states carry no preset here; the tests read whether they are on.
    AddState(controller, names::kExamplesBaseState, nullptr);
    // The names are used from index 1 to 10; entry 0 of the table is not added as a state.
    for (int i = 1; i <= 10; ++i) AddState(controller, names::kExampleStates[i], nullptr);
    auto* input = root->AddComponent<fp::fp_FirstPersonInput>();
    input->LookSmoothingSteps = 1;
    AddState(input, names::kFreezeState,
             engine::TextAsset::Create(Header<fp::fp_FirstPersonInput>() + "LookSmoothingWeight 0\n", "FreezeInput"));

    GameObject* eye = GameObject::Create("Camera");
    eye->setTag(engine::Camera::kMainCameraTag);
    eye->transform()->SetParent(root->transform());
    auto* world = eye->AddComponent<engine::Camera>();
    // The two cameras split the layers: this one draws everything except layer 31 and the weapon
    // camera draws layer 31 alone. The weapon camera has the higher depth and clears depth only,
    // so its picture goes over the world without being cut off by nearby walls.
    world->setCullingMask(~(1 << 31));
    GameObject* weaponEye = GameObject::Create("WeaponCamera");
    weaponEye->transform()->SetParent(eye->transform());
    auto* weaponCamera = weaponEye->AddComponent<engine::Camera>();
    weaponCamera->setCullingMask(1 << 31);
    weaponCamera->setClearFlags(engine::CameraClearFlags::Depth);
    weaponCamera->setDepth(1.0f);
    auto* camera = eye->AddComponent<fp::fp_FirstPersonCamera>();
    AddState(camera, names::kFreezeState,
             engine::TextAsset::Create(Header<fp::fp_FirstPersonCamera>() + "BobSpeedScale 0\n", "FreezeCamera"));
    // Creates 1Weapon to 5Weapon. The first four get type 1 and the fifth type 2, so both types
    // are present.
    for (int i = 1; i <= 5; ++i) BuildWeapon(eye, std::to_string(i) + "Weapon", i == 5 ? 2 : 1);
    // Added after the weapons, so they already exist under the camera when the handler wakes.
    root->AddComponent<fp::fp_FirstPersonWeaponHandler>();
    root->SetActive(true);
    return root;
}

void DemoTest::SetUp() {
    EngineTest::SetUp();
    // ClickNextArrow and ClickPreviousArrow work from the screen width, so a fixed size keeps
    // their positions the same in each test.
    engine::Screen::SetResolution(1280, 720, false);
    // The default layout leaves out the view toggle that the input asks for every frame.
    fp::fp_InputManager::Instance()->ButtonBindings[std::string(fp::names::kToggleView)] = engine::KeyCode::V;
    DemoAssets& a = Assets();
    // Clears what an earlier test left in the static set before new assets are created.
    a = DemoAssets{};
    a.arrow = engine::Texture2D::Create(64, 64);
    a.panel = engine::Texture2D::Create(300, 200);
    a.tab = engine::Texture2D::Create(100, 30);
    a.thud = engine::AudioClip::Create("thud", 0.5f);
    a.quake = engine::AudioClip::Create("quake", 2.0f);
    a.blast = engine::AudioClip::Create("blast", 1.0f);
    a.landing = engine::AudioClip::Create("landing", 0.3f);
    a.cameraPreset = engine::TextAsset::Create(Header<fp::fp_FirstPersonCamera>() + "BobSpeedScale 1\n", "DemoCamera");
    a.inputPreset = engine::TextAsset::Create(Header<fp::fp_FirstPersonInput>() + "LookSmoothingWeight 0.5\n", "DemoInput");
    a.controllerPreset =
        engine::TextAsset::Create(Header<fp::fp_FirstPersonController>() + "Damping 0.17\n", "DemoController");
    a.weaponPreset =
        engine::TextAsset::Create(Header<fp::fp_FirstPersonWeapon>() + "WeaponCameraFieldOfView 35\n", "DemoWeapon");

    // The builder captures nothing and asks for the assets when it runs, so it gets the set of the
    // current test.
    const int feature = engine::SceneManager::RegisterScene("FeatureTour", [] {
        DemoAssets& s = Assets();
        Floor(Vector3(0, 0, 0));
        GameObject* player = BuildPlayer(Vector3(0, 0.1f, 0));
        GameObject* host = GameObject::Create("Walkthrough");
        // The walkthrough's fields are filled while its object is inactive, so the player and art
        // are there when it wakes. The other two scenes follow the same order.
        host->SetActive(false);
        auto* tour = host->AddComponent<DemoWalkthrough1>();
        tour->player = player;
        UseOneArtSet(*tour, s.arrow, s.tab, s.panel);
        tour->thudSound = s.thud;
        tour->quakeSound = s.quake;
        tour->blastSound = s.blast;
        UseOnePresetPerKind(*tour, s.cameraPreset, s.inputPreset, s.controllerPreset, s.weaponPreset);
        host->SetActive(true);
    });
    const int physics = engine::SceneManager::RegisterScene("PhysicsTour", [] {
        DemoAssets& s = Assets();
        // The floor's top is at 100 and the player starts 0.1 above it, at the same x and z.
        Floor(Vector3(115, 100, -95));
        GameObject* player = BuildPlayer(Vector3(115, 100.1f, -95));
        GameObject* host = GameObject::Create("Walkthrough");
        host->SetActive(false);
        auto* tour = host->AddComponent<DemoWalkthrough2>();
        tour->player = player;
        tour->previousArrow = tour->nextArrow = tour->finalNextArrow = s.arrow;
        tour->selectionArrowLeft = tour->selectionArrowRight = tour->closingPicture = s.arrow;
        tour->blastSound = s.blast;
        tour->landingSounds = {s.landing};
        host->SetActive(true);
    });
    const int freePlay = engine::SceneManager::RegisterScene("FreePlay", [] {
        DemoAssets& s = Assets();
        Floor(Vector3(113, 105, -87));
        // The player starts 1.1 above the floor here, against 0.1 in the other two scenes.
        GameObject* player = BuildPlayer(Vector3(113, 106.1f, -87));
        GameObject* host = GameObject::Create("Walkthrough");
        host->SetActive(false);
        auto* tour = host->AddComponent<DemoWalkthrough3>();
        tour->player = player;
        tour->previousArrow = tour->nextArrow = s.arrow;
        host->SetActive(true);
        GameObject::Create("Statue")->AddComponent<TitleHiddenObject>();
    });
    // Tests load scenes by these constants, so the registration order above must match them. A
    // mismatch stops SetUp here instead of letting a test run in the wrong scene.
    ASSERT_EQ(feature, kFeatureScene);
    ASSERT_EQ(physics, kPhysicsScene);
    ASSERT_EQ(freePlay, kFreePlayScene);
}

void DemoTest::Load(int buildIndex) {
    engine::SceneManager::LoadScene(buildIndex);
    // Gives the new scene three frames to start up before the test looks at it.
    Steps(3);
}

int DemoTest::ActiveBuildIndex() { return engine::SceneManager::GetActiveScene().buildIndex(); }

// Tries the three walkthrough types in turn and returns the control of the first one found, or
// null when none is loaded.
DemoPlayerControl* DemoTest::Demo() {
    if (auto* t = engine::Object::FindObjectOfType<DemoWalkthrough1>()) return t->demo.get();
    if (auto* t = engine::Object::FindObjectOfType<DemoWalkthrough2>()) return t->demo.get();
    if (auto* t = engine::Object::FindObjectOfType<DemoWalkthrough3>()) return t->demo.get();
    return nullptr;
}

// Requests the page through the control's own fade instead of setting currentPage, so the normal
// page change runs. A walkthrough must be loaded, as the control is used without a null check.
void DemoTest::GoToPage(int page) {
    DemoPlayerControl* demo = Demo();
    demo->targetPage = page;
    demo->fadeState = 1;
    // Waits until the page has changed and its first frame is over, for at most 120 frames, so a
    // page that never arrives fails the assertion instead of hanging the test.
    for (int i = 0; i < 120 && (demo->currentPage != page || demo->pageFirstFrame); ++i) Steps(1);
    ASSERT_EQ(demo->currentPage, page);
}

void DemoTest::ClickNextArrow() {
    // At a width of 1280 this is 640 + 340, so the click lands at (980, 85).
    engine::UIDriver::ClickAtGUI(engine::Vector2(static_cast<float>(engine::Screen::width() / 2 + 340), 85));
}

void DemoTest::ClickPreviousArrow() {
    // At a width of 1280 this is 640 - 325, so the click lands at (315, 85).
    engine::UIDriver::ClickAtGUI(engine::Vector2(static_cast<float>(engine::Screen::width() / 2 - 325), 85));
}

}  // namespace utilities::testing
