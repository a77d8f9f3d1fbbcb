// The effects demo controller: the line of repeated spawns, wrapping, surfaces by name, slow
// motion, presses on the floor, and a broken repeat delay.

#include <gtest/gtest.h>

#include <vector>

#include "effects/packs/EffectsDemoController.h"
#include "effects/packs/SceneTexts.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::PackTest;

// The materials stand in the order of SurfaceMaterials, so a test can name the expected one by its
// index.
struct DemoScene {
    EffectsDemoController* controller;
    std::vector<engine::Material*> materials;
};

// Builds the whole scene around an inactive floor that carries the controller, and activates it
// once everything is assigned. The floor's box is 1 thick and centred at y = −0.5, so its top lies
// at y = 0. The camera looks straight down from y = 10, so a ray through the middle of the screen
// meets the floor at the origin.
DemoScene Scene(std::vector<std::string> names, std::string repeatDelay = "1") {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->setPosition(Vector3(0, 10, 0));
    cam->transform()->setRotation(engine::Quaternion::Euler(90, 0, 0));
    GameObject* floor = GameObject::Create("Floor");
    floor->SetActive(false);
    floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(20, 1, 20));
    floor->transform()->setPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::MeshRenderer>();
    GameObject* tiles = GameObject::Create("Tiles");
    for (int i = 0; i < 2; ++i) {
        GameObject* child = GameObject::Create("Tile");
        child->AddComponent<engine::MeshRenderer>();
        child->transform()->SetParent(tiles->transform());
    }
    auto* c = floor->AddComponent<EffectsDemoController>();
    // Floor refers to the parent of the two tiles, not to the object the controller sits on. The
    // controller's own renderer and the tiles' renderers therefore take different materials, as
    // the surface test checks.
    c->Floor = engine::Ref<GameObject>(tiles);
    // The camera has to hold still, or the ray of the press test would not end at the origin.
    c->RotateCamera = false;
    c->RepeatDelay = repeatDelay;
    DemoScene s{c, {}};
    for (int i = 0; i < 8; ++i) {
        s.materials.push_back(testing::PackMaterial());
        c->SurfaceMaterials[static_cast<std::size_t>(i)] = engine::Ref<engine::Material>(s.materials.back());
    }
    for (const std::string& n : names) {
        GameObject* prefab = GameObject::Create(n);
        prefab->SetActive(false);
        c->Prefabs.emplace_back(prefab);
    }
    floor->SetActive(true);
    return s;
}

// At a delay of 1 s, 13.5 s hold the spawns at 0 to 13 s, fourteen in all. The first is at −5, the
// lower end, so the next wraps to 5. Eleven steps then lead down to −5, and the line starts again
// with 5 and 4. The size is checked first so that the loop cannot read past the end.
TEST_F(PackTest, LineModeSpawnsFromMinusFiveThenWrapsToFive) {
    EffectsDemoController* c = Scene({"Fire"}).controller;
    engine::Runtime::runFor(13.5f);
    std::vector<float> xs;
    for (const auto& s : c->spawns()) xs.push_back(s->transform()->position().x);
    const std::vector<float> expected = {-5, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, 5, 4};
    ASSERT_GE(xs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(xs[i], expected[i]) << i;
}

// Going back from effect 0 wraps to 2, whose name selects Concrete, and going forward wraps to 0
// and Metal. The middle name matches no surface, so the one in use stays.
TEST_F(PackTest, TheEffectIndexWrapsAndSurfacesFollowTheName) {
    DemoScene s = Scene({"Metal sparks", "Odd one", "Concrete dust"});
    EffectsDemoController* c = s.controller;
    engine::Runtime::step();
    c->PreviousEffect();
    EXPECT_EQ(c->CurrentIndex, 2);
    EXPECT_EQ(c->CurrentSurface, "Concrete");
    auto* own = c->GetComponent<engine::Renderer>();
    EXPECT_EQ(own->sharedMaterial(), s.materials[1]);  // own materials run 2, 1, 3, 4
    // The tiles take their material from the second half of the eight: index 5 goes with index 1
    // on the controller's own renderer.
    EXPECT_EQ(c->Floor->transform()->GetChild(1)->GetComponent<engine::Renderer>()->sharedMaterial(), s.materials[5]);
    c->NextEffect();
    EXPECT_EQ(c->CurrentIndex, 0);
    EXPECT_EQ(c->CurrentSurface, "Metal");
    c->NextEffect();  // matches no rule: left as it was
    EXPECT_EQ(c->CurrentSurface, "Metal");
    EXPECT_EQ(own->sharedMaterial(), s.materials[0]);
    c->NextSurface();
    EXPECT_EQ(c->CurrentSurface, "Water");
    // Back from Water come Metal, then Concrete, the first surface; the third step wraps to the
    // last one, Plain.
    c->PreviousSurface();
    c->PreviousSurface();
    c->PreviousSurface();
    EXPECT_EQ(c->CurrentSurface, "Plain");
}

// The second check is exact on purpose: dividing the slow scale out again could leave a rounding
// error, and a time scale slightly off 1 would stay in force for the whole runtime.
TEST_F(PackTest, SlowMotionTwiceReturnsExactlyToOne) {
    EffectsDemoController* c = Scene({"Fire"}).controller;
    c->ToggleSlowMotion();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.33f);
    c->ToggleSlowMotion();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(c->SlowMotion);
}

TEST_F(PackTest, APressOnTheFloorSpawnsThereAndAMissSpawnsNothing) {
    // A delay of 1000 s leaves the line spawner at its first spawn, so later growth in the list
    // must come from a press.
    EffectsDemoController* c = Scene({"Fire"}, "1000").controller;
    engine::Runtime::step();
    ASSERT_EQ(c->spawns().size(), 1u);
    // The middle of the screen looks at the origin, where the spawn is expected.
    engine::InputInjection::SetMousePosition(Vector3(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, 0));
    engine::InputInjection::PressMouseButton(0);
    engine::Runtime::step();
    engine::InputInjection::ReleaseMouseButton(0);
    ASSERT_EQ(c->spawns().size(), 2u);
    EXPECT_LT(Vector3::Distance(c->spawns()[1]->transform()->position(), Vector3::zero), 1e-3f);
    engine::Runtime::step();
    // The collider moves with the controller's object while the pointer stays in place. The tiles
    // have no collider, so the second press hits nothing and the count must remain at 2.
    c->gameObject()->transform()->setPosition(Vector3(100, -0.5f, 0));  // the floor moves away
    engine::InputInjection::PressMouseButton(0);
    engine::Runtime::step();
    engine::InputInjection::ReleaseMouseButton(0);
    EXPECT_EQ(c->spawns().size(), 2u);
}

// The first spawn happens before the delay is needed, so one effect appears and then the spawner
// ends. Three seconds would be enough for further spawns if it fell back to a delay of 1 s. The
// error has to quote the bad text and name the object, so that the field can be found in a scene.
TEST_F(PackTest, ARepeatDelayThatIsNoNumberStopsTheSpawnerWithAnError) {
    engine::LogCapture log;
    EffectsDemoController* c = Scene({"Fire"}, "soon").controller;
    engine::Runtime::runFor(3.0f);
    EXPECT_EQ(c->spawns().size(), 1u);
    EXPECT_FALSE(c->spawnerRunning());
    EXPECT_TRUE(log.contains(engine::LogType::Error, "'soon'"));
    EXPECT_TRUE(log.contains(engine::LogType::Error, "Floor"));
}

}  // namespace
}  // namespace effects
