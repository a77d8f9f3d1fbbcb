// Interface components: the enclosing widget sizer, the texture loader's refusals and its one
// accepted path, and the two navigation-marker demo components.

#include <vector>

#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/networking/DownloadRequest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Texture2D.h"
#include "engine/widgetkit/NavigationMarkers.h"
#include "engine/widgetkit/UITexture.h"
#include "engine/widgetkit/UIWidget.h"
#include "shell/scene/InterfaceScripts.h"
#include "engine/core/Transform.h"
#include "shell/tests/ShellFixture.h"

namespace game {
namespace {

using namespace engine;

class InterfaceTest : public testing::ShellTest {
protected:
    // Encodes a texture of one colour into real PNG bytes, so the loader under test has to decode
    // an actual image and its size and pixels can be checked afterwards.
    static std::vector<std::uint8_t> Png(int w, int h, Color colour) {
        Texture2D* t = Texture2D::Create(w, h, TextureFormat::RGBA32, false);
        t->SetPixels(std::vector<Color>(static_cast<std::size_t>(w * h), colour));
        t->Apply();
        return t->EncodeToPNG();
    }
};

TEST_F(InterfaceTest, TheSizerEnclosesTheWidgetsWithItsPadsAndRefusesItsOwnLine) {
    GameObject* parent = GameObject::Create("Panel");
    GameObject* frame = GameObject::Create("Frame");
    frame->transform()->SetParent(parent->transform());
    auto* widget = frame->AddComponent<UIWidget>();
    // Starts at 10 by 10, a size that matches neither expected result, so the sizer has to change
    // both.
    widget->setWidth(10);
    widget->setHeight(10);
    GameObject* content = GameObject::Create("Content");
    content->transform()->SetParent(parent->transform());
    auto* inner = content->AddComponent<UIWidget>();
    inner->setWidth(40);
    inner->setHeight(20);
    content->transform()->setLocalPosition(Vector3(100, 50, 0));

    auto* sizer = frame->AddComponent<EnclosingWidgetSizer>();
    sizer->targetRoot = content->transform();
    // Pads are signed offsets of the edges: a negative left or bottom pad and a positive right or
    // top pad all move their edge outwards. The height is therefore 20 + 2 + 2 = 24.
    sizer->padLeft = -4;
    sizer->padRight = 6;
    sizer->padBottom = -2;
    sizer->padTop = 2;
    Runtime::step();
    EXPECT_EQ(widget->width(), 50) << "40 wide, 4 out left and 6 out right";
    EXPECT_EQ(widget->height(), 24);

    struct Case {
        Transform* root;
        const char* error;
    };
    // Both roots contain the sizer's own widget, the first directly and the second through its
    // child, so enclosing them would mean measuring the frame by itself. The refusal has to leave
    // the size from the accepted run, 50 by 24.
    for (const Case& c : {Case{frame->transform(), "this object itself"}, Case{parent->transform(), "an ancestor"}}) {
        sizer->targetRoot = c.root;
        // A fresh capture for each case, so the first case's error cannot satisfy the second.
        LogCapture log;
        sizer->Execute();
        EXPECT_TRUE(log.contains(LogType::Error, c.error));
        EXPECT_EQ(widget->width(), 50);
        EXPECT_EQ(widget->height(), 24);
    }
}

TEST_F(InterfaceTest, TheLoaderKeepsTheOldTextureOnEveryFailure) {
    DownloadRequest::RegisterBytes("https://images.test/not-png", {1, 2, 3, 4});
    DownloadRequest::RegisterFailure("https://images.test/gone", "404 Not Found");
    DownloadRequest::RegisterStalled("https://images.test/slow");
    std::vector<std::uint8_t> huge = Png(2, 2, Color::red);
    // A valid PNG padded to one byte over the limit, so it is the size that gets it refused and
    // not its content.
    huge.resize(UrlTextureLoader::kMaxBytes + 1);
    DownloadRequest::RegisterBytes("https://images.test/huge", huge);
    // These bytes are a good image too, which leaves the plain http scheme as the only reason to
    // refuse them.
    DownloadRequest::RegisterBytes("http://images.test/plain", Png(2, 2, Color::red));
    struct Case {
        const char* url;
        const char* error;
    };
    // Half a second a frame makes the 62 steps below 31 seconds, just past the loader's 30 second
    // limit for the stalled address.
    Runtime::setFrameDelta(0.5f);
    for (const Case& c : {Case{"http://images.test/plain", "not an https address"},
                          Case{"https://images.test/gone", "404 Not Found"},
                          Case{"https://images.test/not-png", "no PNG image"},
                          Case{"https://images.test/huge", "over the limit"},
                          Case{"https://images.test/slow", "within 30 s"},
                          Case{"https://unknown.test/x.png", "Could not resolve host"}}) {
        SCOPED_TRACE(c.url);
        // A new texture for each case; the check below compares pointers, so even an identical
        // replacement would fail it.
        Texture2D* old = Texture2D::Create(3, 3, TextureFormat::RGBA32, false);
        auto* widget = GameObject::Create("Banner")->AddComponent<UITexture>();
        widget->setMainTexture(old);
        widget->gameObject()->AddComponent<UrlTextureLoader>()->url = c.url;
        LogCapture log;
        Runtime::step(62);
        EXPECT_EQ(widget->mainTexture(), old);
        EXPECT_TRUE(log.contains(LogType::Error, c.error));
    }
}

TEST_F(InterfaceTest, ThePngFromAnHttpsAddressIsShownPixelPerfectAndDestroyedWithTheLoader) {
    DownloadRequest::RegisterBytes("https://images.test/banner.png", Png(24, 12, Color::green));
    auto* widget = GameObject::Create("Banner")->AddComponent<UITexture>();
    auto* loader = widget->gameObject()->AddComponent<UrlTextureLoader>();
    loader->url = "https://images.test/banner.png";
    Runtime::step(3);
    // Held as a Ref because the last check asks whether the texture still exists, which a raw
    // pointer could not tell once it is destroyed.
    Ref<Texture> shown = widget->mainTexture();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width(), 24);
    EXPECT_EQ(widget->width(), 24) << "made pixel-perfect";
    EXPECT_EQ(widget->height(), 12);
    EXPECT_EQ(static_cast<Texture2D*>(shown.get())->GetPixel(1, 1), Color::green);
    // Just the loader component goes and the widget's object stays, so the texture's end shows
    // that the loader owns what it downloaded.
    Object::Destroy(loader);
    Runtime::step();
    EXPECT_FALSE(shown);
}

TEST_F(InterfaceTest, TabSpawnsAnElementInTheBoxWithTheDemoLook) {
    auto* styleA = NavigationIndicatorStyle::Create("A");
    auto* styleB = NavigationIndicatorStyle::Create("B");
    auto* spawner = GameObject::Create("Spawner")->AddComponent<NavigationElementSpawner>();
    spawner->choices = {styleA, styleB};
    Runtime::step();
    // The test assigned no container, so the spawner has made its own by the end of the first
    // frame.
    ASSERT_TRUE(spawner->container);
    // One tap and one frame for each element. Twenty of them give the spawner's choices of place
    // and style room to vary, which is why the checks below test ranges and membership instead of
    // exact values.
    for (int i = 0; i < 20; ++i) {
        InputInjection::TapKey(KeyCode::Tab);
        Runtime::step();
    }
    Transform* box = spawner->container->transform();
    ASSERT_EQ(box->childCount(), 20);
    for (int i = 0; i < box->childCount(); ++i) {
        Transform* t = box->GetChild(i);
        const Vector3 p = t->position();
        EXPECT_TRUE(p.x >= -25 && p.x <= 25 && p.z >= -25 && p.z <= 25 && p.y >= 0.5f && p.y <= 25) << i;
        auto* element = t->gameObject()->GetComponent<NavigationElement>();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->iconSizes, NavigationElementSpawner::kIconSizes);
        EXPECT_TRUE(element->indicatorStyle.get() == styleA || element->indicatorStyle.get() == styleB);
        // All icon colours of one element have to be the same colour, and fully opaque.
        for (const Color& c : element->iconColours) EXPECT_EQ(c, element->iconColours[0]);
        EXPECT_EQ(element->iconColours[0].a, 1.0f);
        EXPECT_TRUE(element->showIndicator && element->showDistance);
    }

    // A preset is all an element gets.
    auto* preset = NavigationElementPreset::Create("Preset");
    spawner->presetReference = preset;
    InputInjection::TapKey(KeyCode::Tab);
    Runtime::step();
    // Index 20 is the twenty-first child, the one spawned after the preset was set. It has no
    // style and no indicator flag of its own, though the spawner still has its choices.
    auto* last = box->GetChild(20)->gameObject()->GetComponent<NavigationElement>();
    EXPECT_EQ(last->preset.get(), preset);
    EXPECT_FALSE(last->indicatorStyle);
    EXPECT_FALSE(last->showIndicator);
}

TEST_F(InterfaceTest, ELooksAtAnElementAndSwitchesItsIndicatorAndItsLight) {
    auto* first = NavigationIndicatorStyle::Create("first");
    auto* second = NavigationIndicatorStyle::Create("second");
    GameObject* target = GameObject::Create("Marked");
    target->AddComponent<BoxCollider>();
    // The controller's object stays at the origin, so the marked object sits 1.5 units in front of
    // it, within reach of its ray.
    target->transform()->setPosition(Vector3(0, 0, 1.5f));
    auto* light = target->AddComponent<Light>();
    light->setEnabled(false);
    // The navigation element sits on a child while the collider and the light are on the parent,
    // so the controller has to get from the object it hits to an element below it.
    GameObject* child = GameObject::Create("Marker");
    child->transform()->SetParent(target->transform());
    auto* element = child->AddComponent<NavigationElement>();
    element->indicatorStyle = first;

    auto* controller = GameObject::Create("Eye")->AddComponent<NavigationDemoController>();
    controller->firstChoice = first;
    controller->secondChoice = second;
    GameObject* indicator = GameObject::Create("Aim");
    controller->aimIndicator = indicator->AddComponent<Light>();
    Runtime::step(2);
    EXPECT_TRUE(controller->aimIndicator->enabled());
    // The first press turns the first style into the second and lights the lamp, and the second
    // press undoes both. The state carries over between the rounds, so their order matters.
    for (auto [style, lit] : {std::pair{second, true}, std::pair{first, false}}) {
        InputInjection::TapKey(KeyCode::E);
        Runtime::step();
        EXPECT_EQ(element->indicatorStyle.get(), style);
        EXPECT_EQ(light->enabled(), lit);
    }
    // One refresh for each of the two switches; looking at the element without pressing E adds
    // none.
    EXPECT_EQ(element->refreshCount, 2);

    // Settings: one adjustment a frame, C before V; features by the number keys.
    NavigationSettings& kit = NavigationKit::settings();
    // The settings are reached by reference and outlive this step, so the zoom is compared with
    // its value beforehand and not with a fixed number.
    const float zoom = kit.radarZoom;
    InputInjection::PressKey(KeyCode::C);
    InputInjection::PressKey(KeyCode::V);
    // Both keys are held for all ten frames. If V counted as well, the zoom would not end exactly
    // 10 * 0.0175 = 0.175 higher.
    Runtime::step(10);
    InputInjection::ReleaseAll();
    EXPECT_NEAR(kit.radarZoom, zoom + 10 * 0.0175f, 1e-4f);
    // Both taps fall into the same frame: key 1 switches the radar off, and key 3 must then leave
    // the indicators on.
    InputInjection::TapKey(KeyCode::Alpha1);
    InputInjection::TapKey(KeyCode::Alpha3);
    Runtime::step();
    EXPECT_FALSE(kit.radarEnabled);
    EXPECT_TRUE(kit.indicatorsEnabled) << "only the first key that applies";

    target->transform()->setPosition(Vector3(0, 0, 5));  // beyond the ray
    Runtime::step(2);
    EXPECT_FALSE(controller->aimIndicator->enabled());
}

}  // namespace
}  // namespace game
