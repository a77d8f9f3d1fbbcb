// The level-of-detail demo: object and detail menus, the inspect camera's focus and statistics,
// selectable parts clicked through the mouse messages, and the level labels.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/Screen.h"
#include "engine/math/Rect.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "meshtools/simplify/LodSwitcher.h"
#include "utilities/UtilityNames.h"
#include "utilities/demo/LodDemoScene.h"

namespace utilities::testing {
namespace {

using engine::GameObject;
using engine::GUIDrawKind;
using engine::GUIDrawList;
using engine::Vector3;
using meshtools::LodSwitcher;

// Adds a named cube under a parent, with a level switcher if asked. Four meshes need three
// thresholds between them. The four levels share the cube's own mesh, so a level change shows in
// CurrentLevel while the triangle count of a part stays at 12.
GameObject* Part(const char* name, GameObject* parent, Vector3 at, bool switching) {
    GameObject* go = GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
    go->setName(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalPosition(at);
    if (switching) {
        auto* s = go->AddComponent<LodSwitcher>();
        engine::Mesh* mesh = go->GetComponent<engine::MeshFilter>()->sharedMesh();
        s->meshes.assign(4, engine::Ref<engine::Mesh>(mesh));
        s->thresholds = std::vector<float>{0.5f, 0.25f, 0.1f};
    }
    return go;
}

// Sets up the inspect camera and a switcher over three objects: a lone cube, a group of plain
// parts, and a group whose parts carry level switchers. Selecting an object activates it, hands it
// to the camera as root and carries the focus over by part name. For that purpose both groups have
// a "Wheel", while "Body" and "Roof" exist in one group each.
class LodDemoSceneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::QualitySettings::setNames({"Low", "Medium", "High"});
        // Begins at the lowest of the three levels, so that level 2 in the start test can be put
        // down to the demo raising it.
        engine::QualitySettings::SetQualityLevel(0);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->transform()->setPosition(Vector3(0, 0, -10));
        inspect = cam->AddComponent<LodInspectCamera>();

        GameObject* single = GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
        single->setName("Single");
        GameObject* grouped = GameObject::Create("Grouped");
        Part("Wheel", grouped, Vector3(-2, 0, 0), false);
        Part("Body", grouped, Vector3(2, 0, 0), false);
        switching = GameObject::Create("Switching");
        Part("Wheel", switching, Vector3(-2, 0, 0), true);
        Part("Roof", switching, Vector3(2, 0, 0), true);

        switcher = GameObject::Create("Demo")->AddComponent<LodDemoSwitcher>();
        // The order gives the indices that Select and Shown use: 0 single, 1 grouped, 2 switching.
        for (GameObject* go : {single, grouped, switching}) switcher->objects.emplace_back(go);
        engine::Runtime::step();
    }
    // The true includes inactive objects, so the switchers are found even while another object is
    // selected and this group is hidden.
    std::vector<LodSwitcher*> Switchers() const { return switching->GetComponentsInChildren<LodSwitcher>(true); }
    GameObject* Shown(int i) const { return switcher->objects[static_cast<std::size_t>(i)].get(); }

    LodInspectCamera* inspect = nullptr;
    LodDemoSwitcher* switcher = nullptr;
    GameObject* switching = nullptr;
};

TEST_F(LodDemoSceneTest, StartShowsTheFirstObjectAtTheHighestQuality) {
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(Shown(0)->activeSelf());
    EXPECT_FALSE(Shown(1)->activeSelf());
    EXPECT_FALSE(Shown(2)->activeSelf());
    EXPECT_EQ(inspect->root.get(), Shown(0));
    EXPECT_EQ(inspect->focused.get(), Shown(0));
}

TEST_F(LodDemoSceneTest, TheDetailMenuShowsOnlyForTheThirdObjectAndKeepsItsChoice) {
    // Looks up the first choice button, which stands for the whole detail menu; null means the
    // menu was not drawn. It searches again at each call, because the answer changes with the
    // frames drawn in between.
    auto detailMenu = [] { return GUIDrawList::Find(GUIDrawKind::Button, names::kLodChoices[0]); };
    EXPECT_EQ(detailMenu(), nullptr);
    switcher->Select(2);
    // The menu is drawn during a frame, so a selection shows in the draw list only after a step.
    engine::Runtime::step();
    ASSERT_NE(detailMenu(), nullptr);
    EXPECT_TRUE(detailMenu()->on);

    // Choice 0 leaves the level to the switchers, stored as -1, and choice n forces level n - 1,
    // so choice 3 gives level 2. The forced level is set at once, whereas CurrentLevel follows
    // when the switchers next update.
    switcher->SetLodChoice(3);
    for (LodSwitcher* s : Switchers()) EXPECT_EQ(s->forcedLevel, 2);
    engine::Runtime::step(12);  // past the switchers' update interval
    for (LodSwitcher* s : Switchers()) EXPECT_EQ(s->CurrentLevel(), 2);

    for (int other : {0, 1}) {
        switcher->Select(other);
        engine::Runtime::step();
        EXPECT_EQ(detailMenu(), nullptr) << other;
    }
    switcher->Select(2);
    engine::Runtime::step();
    // After two other selections the fourth button is still the one that is on, so the choice
    // belongs to the demo and is not reset when the menu disappears.
    const auto* level2 = GUIDrawList::Find(GUIDrawKind::Button, names::kLodChoices[3]);
    ASSERT_NE(level2, nullptr);
    EXPECT_TRUE(level2->on);
    EXPECT_FALSE(detailMenu()->on);

    switcher->SetLodChoice(0);
    for (LodSwitcher* s : Switchers()) EXPECT_EQ(s->forcedLevel, -1);
}

TEST_F(LodDemoSceneTest, ClicksOnTheMenusSelectTheObjectAndTheLevel) {
    auto click = [](const engine::GUIDrawCommand* entry) {
        ASSERT_NE(entry, nullptr);
        const engine::Rect r = entry->screenRect;
        engine::InputInjection::SetMousePosition(
            Vector3(r.center().x, static_cast<float>(engine::Screen::height()) - r.center().y, 0.0f));
        // Press and release fall into separate frames, so that the GUI sees the button go down and
        // then up over the same control.
        engine::InputInjection::PressMouseButton(0);
        engine::Runtime::step();
        engine::InputInjection::ReleaseMouseButton(0);
        engine::Runtime::step();
    };
    engine::Runtime::step();
    click(GUIDrawList::Find(GUIDrawKind::Button, names::kLodObjectLabels[2]));
    EXPECT_EQ(switcher->current, 2);
    EXPECT_TRUE(switching->activeSelf());
    // This lookup has to follow the first click, because the detail menu is drawn only once the
    // third object is selected.
    click(GUIDrawList::Find(GUIDrawKind::Button, names::kLodChoices[2]));
    EXPECT_EQ(switcher->lodChoice, 2);
    for (LodSwitcher* s : Switchers()) EXPECT_EQ(s->forcedLevel, 1);
}

TEST_F(LodDemoSceneTest, SwitchingObjectsKeepsTheFocusOnThePartOfTheSameName) {
    switcher->Select(1);
    GameObject* groupedWheel = Shown(1)->transform()->Find("Wheel")->gameObject();
    inspect->Focus(groupedWheel);
    // A cube has six faces of two triangles each, 12 in all.
    EXPECT_EQ(inspect->triangleCount, 12);
    EXPECT_EQ(inspect->subMeshCount, 1);
    // -1 stands for no level, as this part has no switcher.
    EXPECT_EQ(inspect->lodLevel, -1);

    switcher->Select(2);
    GameObject* switchingWheel = switching->transform()->Find("Wheel")->gameObject();
    EXPECT_EQ(inspect->root.get(), switching);
    EXPECT_EQ(inspect->focused.get(), switchingWheel);
    // No level is forced here, so the expected value is read from the switcher itself and not
    // written as a number.
    EXPECT_EQ(inspect->lodLevel, switchingWheel->GetComponent<LodSwitcher>()->CurrentLevel());
    EXPECT_EQ(inspect->StatsText().rfind("Wheel", 0), 0u);
}

TEST_F(LodDemoSceneTest, AMissingPartFocusesTheNewObjectAndItsStatisticsStillRun) {
    switcher->Select(1);
    // "Body" has no counterpart in the third object, whose parts are "Wheel" and "Roof", so the
    // focus falls back to the object itself.
    inspect->Focus(Shown(1)->transform()->Find("Body")->gameObject());
    // Opened before the selection, so errors from the change of focus are counted along with those
    // from the later refreshes.
    engine::LogCapture log;
    switcher->Select(2);
    EXPECT_EQ(inspect->focused.get(), switching);
    EXPECT_EQ(inspect->triangleCount, 24);  // both parts
    // The parts have switchers but the focused group has none of its own, so no level is reported.
    EXPECT_EQ(inspect->lodLevel, -1);
    engine::Runtime::runFor(2.5f);  // the repeating refresh
    EXPECT_EQ(log.count(engine::LogType::Error) + log.count(engine::LogType::Exception), 0);
    EXPECT_EQ(inspect->StatsText().rfind(names::kLodWholeObject, 0), 0u);
}

TEST_F(LodDemoSceneTest, TheWantedHeightNeverGoesBelowMinusOne) {
    inspect->pitch = -40.0f;  // looking down
    inspect->transform()->setRotation(engine::Quaternion::Euler(40.0f, 0.0f, 0.0f));
    engine::InputInjection::ScrollMouse(engine::Vector2(0, 50));
    for (int i = 0; i < 30; ++i) {
        engine::InputInjection::ScrollMouse(engine::Vector2(0, 5));
        engine::Runtime::step();
        // Checked after every step, so a dip below the limit that is corrected in a later frame
        // would also fail. The equality after the loop shows that the limit was really reached.
        EXPECT_GE(inspect->wantedPosition.y, -1.0f);
    }
    EXPECT_FLOAT_EQ(inspect->wantedPosition.y, -1.0f);
}

TEST_F(LodDemoSceneTest, AClickOnAPartFocusesItAndTheHighlightFollowsThePointer) {
    switcher->Select(1);
    GameObject* wheel = Shown(1)->transform()->Find("Wheel")->gameObject();
    GameObject* highlight = GameObject::Create("Highlight");
    auto* marker = highlight->AddComponent<LodLevelLabel>();  // any behaviour serves as the highlight
    auto* selectable = wheel->AddComponent<LodDemoSelectable>();
    selectable->highlight = engine::Ref<engine::Behaviour>(marker);
    // The selectable starts in this step and turns the highlight off, which the pointer then turns
    // on again.
    engine::Runtime::step();
    EXPECT_FALSE(marker->enabled());

    engine::Camera* camera = engine::Camera::main();
    // WorldToScreenPoint already measures y from the bottom like the mouse does, so no flip is
    // needed here, unlike for the menu rectangles.
    engine::InputInjection::SetMousePosition(camera->WorldToScreenPoint(wheel->transform()->position()));
    engine::Runtime::step();
    EXPECT_TRUE(marker->enabled());
    engine::InputInjection::PressMouseButton(0);
    engine::Runtime::step();
    engine::InputInjection::ReleaseMouseButton(0);
    engine::Runtime::step();
    EXPECT_EQ(inspect->focused.get(), wheel);
    EXPECT_NE(inspect->wantedPosition, inspect->startPosition);

    // The pointer stays where it is, so the same click on the same part now takes the view back to
    // its start.
    selectable->resetsView = true;
    engine::InputInjection::PressMouseButton(0);
    engine::Runtime::step();
    engine::InputInjection::ReleaseMouseButton(0);
    engine::Runtime::step();
    EXPECT_EQ(inspect->wantedPosition, inspect->startPosition);

    engine::InputInjection::SetMousePosition(Vector3(0, 0, 0));
    engine::Runtime::step();
    EXPECT_FALSE(marker->enabled());
}

TEST_F(LodDemoSceneTest, LevelLabelsWriteTheSwitcherLevelAboveVisibleObjectsOnly) {
    switcher->Select(2);
    GameObject* roof = switching->transform()->Find("Roof")->gameObject();
    auto* label = roof->AddComponent<LodLevelLabel>();
    label->switcher = engine::Ref<LodSwitcher>(roof->GetComponent<LodSwitcher>());
    // Choice 2 forces level 1, which is the digit expected in the label text.
    switcher->SetLodChoice(2);
    engine::Runtime::step(12);
    const std::string text = std::string(names::kLodLevelLabel) + "1";
    const auto* drawn = GUIDrawList::Find(GUIDrawKind::Label, text);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->alignment, engine::TextAnchor::LowerCenter);
    // The camera stands at z = -10 and looks towards positive z, so z = -20 lies behind it. A
    // label still drawn there would appear for an object that cannot be seen.
    roof->transform()->setPosition(Vector3(0, 0, -20));  // behind the camera
    engine::Runtime::step();
    EXPECT_EQ(GUIDrawList::Find(GUIDrawKind::Label, text), nullptr);
}

}  // namespace
}  // namespace utilities::testing
