// The sprite-alpha click mask, the event-system guard, the reload button and the animated
// widget adapters.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/widgetkit/UIPanel.h"
#include "engine/widgetkit/UIWidget.h"
#include "utilities/UtilityNames.h"
#include "utilities/input/VirtualInputManager.h"
#include "utilities/scene/AnimatedWidgetAdapters.h"
#include "utilities/scene/SceneUiTools.h"

namespace utilities::testing {
namespace {

using engine::GameObject;
using engine::Vector2;

// Tests small components that sit on interface objects, each built in a bare scene and read after
// a stepped frame. The click mask is asked directly about screen points, with a helper that makes
// an image of known alpha. Problems it reports are collected by a log capture that lasts as long
// as its block. The guard and reload tests count objects and scene builds, to show that something
// happens once and not twice. The adapters are given field values and have to pass them on within
// one frame.
class SceneUiToolsTest : public engine::testing::EngineTest {};

// A 100 x 100 image at (200, 200) whose sprite is opaque to `alpha` on its left half and clear on
// its right half.
SpriteAlphaClickMask* MaskedImage(float alpha, Vector2 pivot, bool readable = true) {
    // Float channels keep the alpha as given. In 8 bits, 0.1 would be stored as 26 / 255, about
    // 0.102, and land on the other side of the threshold.
    auto* tex = engine::Texture2D::Create(8, 8, engine::TextureFormat::RGBAFloat, false);
    tex->setWrapMode(engine::TextureWrapMode::Clamp);
    std::vector<engine::Color> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pixels.emplace_back(1.0f, 1.0f, 1.0f, x < 4 ? alpha : 0.0f);
    tex->SetPixels(pixels);
    // Set after the pixels are written, since writing them needs a readable texture.
    tex->setIsReadable(readable);
    GameObject* go = GameObject::Create("Masked");
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->setPivot(pivot);
    rt->setSizeDelta(Vector2(100, 100));
    go->transform()->setPosition(engine::Vector3(200, 200, 0));
    auto* image = go->AddComponent<engine::Image>();
    image->setSprite(engine::Sprite::Create(tex, engine::Rect(0, 0, 8, 8), Vector2(0.5f, 0.5f)));
    // Added last, when the image already has its sprite for the mask to look at.
    return go->AddComponent<SpriteAlphaClickMask>();
}

TEST_F(SceneUiToolsTest, ClickMaskCatchesOnlyAboveTheThresholdForAnyPivot) {
    struct Case {
        float alpha;
        bool caught;
    };
    // The limit itself does not count: 0.1 lets the click through and 0.11 catches it.
    const Case alphas[] = {{0.0f, false}, {0.1f, false}, {0.11f, true}, {1.0f, true}};
    const Vector2 pivots[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (const Vector2 pivot : pivots) {
        for (const Case& c : alphas) {
            SCOPED_TRACE("pivot " + pivot.ToString() + " alpha " + std::to_string(c.alpha));
            SpriteAlphaClickMask* mask = MaskedImage(c.alpha, pivot);
            // The mask has to start before it can answer, so a frame passes first.
            engine::Runtime::step();
            // A quarter in from the left edge, halfway up: the opaque half.
            const Vector2 lowerLeft(200 - 100 * pivot.x, 200 - 100 * pivot.y);
            // The tested spot stays the same within the image while the pivot moves the image:
            // pivot (0, 0) puts it at (225, 250), pivot (1, 1) at (125, 150). A mask that ignored
            // the pivot would sample the wrong half or miss the image.
            EXPECT_EQ(mask->IsRaycastLocationValid(lowerLeft + Vector2(25, 50), nullptr), c.caught);
            // A quarter in from the right edge: always clear.
            EXPECT_FALSE(mask->IsRaycastLocationValid(lowerLeft + Vector2(75, 50), nullptr));
            // Clears the image away so that the next case has the scene to itself.
            engine::Object::DestroyImmediate(mask->gameObject());
        }
    }
}

TEST_F(SceneUiToolsTest, ClickMaskLogsWhenItCannotReadItsSprite) {
    {
        engine::LogCapture log;
        // Two errors are expected, in this order: one for the texture that cannot be read, then
        // the mask's own message. The count is asserted first because both are fetched by index.
        MaskedImage(1.0f, Vector2(0.5f, 0.5f), false);
        engine::Runtime::step();
        const auto errors = log.messages(engine::LogType::Error);
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_NE(errors[0].find("not readable"), std::string::npos);
        EXPECT_EQ(errors[1], names::kClickMaskNoTexture);
    }
    {
        // A new capture for the new block, so the errors above are not counted again. Without a
        // sprite there is no texture to read, and only the mask's own message remains.
        engine::LogCapture log;
        GameObject* go = GameObject::Create("No sprite");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>();
        go->AddComponent<SpriteAlphaClickMask>();
        engine::Runtime::step();
        EXPECT_EQ(log.messages(engine::LogType::Error), std::vector<std::string>{std::string(names::kClickMaskNoTexture)});
    }
    engine::LogCapture quiet;
    MaskedImage(1.0f, Vector2(0.5f, 0.5f));
    engine::Runtime::step();
    // Counts messages of any type. The two failing masks are still in the scene, so this also
    // shows that they complain once and not in each frame.
    EXPECT_EQ(quiet.count(), 0);
}

TEST_F(SceneUiToolsTest, EventSystemIsMadeOnlyWhenTheSceneHasNone) {
    {
        auto* existing = GameObject::Create("Existing")->AddComponent<engine::EventSystem>();
        GameObject::Create("Guard")->AddComponent<EventSystemEnsurer>();
        engine::Runtime::step();
        auto systems = engine::Object::FindObjectsOfType<engine::EventSystem>();
        ASSERT_EQ(systems.size(), 1u);
        // Comparing the pointer as well as the number shows that the system already there was
        // kept, not replaced.
        EXPECT_EQ(systems[0], existing);
        // Empties the scene, so the second half begins without an event system.
        engine::Runtime::reset();
    }
    GameObject::Create("Guard")->AddComponent<EventSystemEnsurer>();
    engine::Runtime::step();
    auto systems = engine::Object::FindObjectsOfType<engine::EventSystem>();
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(systems[0]->gameObject()->name(), names::kEventSystemObject);
    auto* module = systems[0]->GetComponent<engine::StandaloneInputModule>();
    // Asserted before it is used on the next line, as a missing module would be a null pointer.
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->forceModuleActive());

    // A second guard, and the first one enabled again, find that one.
    GameObject::Create("Second guard")->AddComponent<EventSystemEnsurer>();
    auto* first = engine::Object::FindObjectOfType<EventSystemEnsurer>();
    // Switching it off and on runs the guard's enabling again, which must find the system made
    // earlier and not add another.
    first->setEnabled(false);
    first->setEnabled(true);
    engine::Runtime::step();
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::EventSystem>().size(), 1u);
}

TEST_F(SceneUiToolsTest, ReloadButtonLoadsTheFirstSceneAgainOnAPress) {
    // Counts how often the scene is built; the builder captures it by reference, so it has to
    // outlive the loads below.
    int builds = 0;
    engine::SceneManager::RegisterScene("Reloadable", [&builds] {
        ++builds;
        GameObject::Create("Reloader")->AddComponent<SceneReloadButton>();
        GameObject::Create("Marker");
    });
    engine::SceneManager::LoadScene("Reloadable");
    engine::Runtime::step(3);
    EXPECT_EQ(builds, 1);
    // Marks the objects of the first build: a real reload brings back a fresh Marker and drops the
    // renamed one.
    GameObject::Find("Marker")->setName("Changed");
    VirtualInputManager::PressButton(names::kReloadButton);
    // The button stays down for two frames, and yet one further build is expected, so it is the
    // press that counts and not the holding.
    engine::Runtime::step(2);
    VirtualInputManager::ReleaseButton(names::kReloadButton);
    engine::Runtime::step();
    EXPECT_EQ(builds, 2);
    EXPECT_NE(GameObject::Find("Marker"), nullptr);
    EXPECT_EQ(GameObject::Find("Changed"), nullptr);
}

TEST_F(SceneUiToolsTest, WidgetAdaptersCopyTheirFieldsEveryLateUpdate) {
    GameObject* sized = GameObject::Create("Sized");
    auto* widget = sized->AddComponent<engine::UIWidget>();
    auto* size = sized->AddComponent<AnimatedWidgetSize>();
    struct Case {
        float value;
        int pixels;
    };
    // Halves go to the even neighbour: 99.5 and 100.5 both become 100. Plain rounding up would
    // give 101 for the second.
    for (const Case c : {Case{99.5f, 100}, Case{99.4f, 99}, Case{100.5f, 100}, Case{12.6f, 13}}) {
        size->width = c.value;
        size->height = c.value;
        // The fields are copied during the frame, not when they are set, so each case needs its
        // own step.
        engine::Runtime::step();
        EXPECT_EQ(widget->width(), c.pixels) << c.value;
        EXPECT_EQ(widget->height(), c.pixels) << c.value;
    }

    GameObject* coloured = GameObject::Create("Coloured");
    auto* tinted = coloured->AddComponent<engine::UIWidget>();
    coloured->AddComponent<AnimatedWidgetColor>()->color = engine::Color::red;
    engine::Runtime::step();
    EXPECT_EQ(tinted->color(), engine::Color::red);

    // A panel without a widget: only the panel changes, and nothing breaks.
    GameObject* paneled = GameObject::Create("Panel only");
    auto* panel = paneled->AddComponent<engine::UIPanel>();
    auto* alpha = paneled->AddComponent<AnimatedWidgetAlpha>();
    alpha->alpha = 0.25f;
    engine::Runtime::step();
    EXPECT_FLOAT_EQ(panel->alpha(), 0.25f);

    GameObject* both = GameObject::Create("Both");
    auto* bothWidget = both->AddComponent<engine::UIWidget>();
    auto* bothPanel = both->AddComponent<engine::UIPanel>();
    // One field drives both the widget and the panel when the object has the two.
    both->AddComponent<AnimatedWidgetAlpha>()->alpha = 0.5f;
    engine::Runtime::step();
    EXPECT_FLOAT_EQ(bothWidget->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(bothPanel->alpha(), 0.5f);
}

}  // namespace
}  // namespace utilities::testing
