// Hit overlays and decals: the appended slot and its removal, the cycling render queues, the
// overlay's life after its source turns invisible; and what they look like drawn offscreen.

#include <gtest/gtest.h>

#include "effects/controller/AppendHitMaterial.h"
#include "effects/controller/EffectShaders.h"
#include "effects/controller/EffectTexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/EngineTest.h"

namespace effects {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Runtime;
using engine::Vector3;

// The name is what Names() later reports, so it tells which material sits in which slot.
Material* Plain(const char* name) {
    Material* m = Material::Create(engine::Shader::Find("Unlit/Color"));
    m->setName(name);
    return m;
}

// Supplies cubes with two named materials and an additive overlay to append to them. The overlay
// is applied from a child object, so its life can end without the cube's.
class HitMaterialsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Makes the overlay shader available to the lookup on the next line.
        EffectShaders::Ensure();
        overlay = Material::Create(engine::Shader::Find(EffectTexts::OverlayAdditiveShader));
        overlay->setName("Glow");
    }
    // A cube with two materials, and an overlay applied under its renderer.
    GameObject* Target() {
        GameObject* cube = GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
        cube->GetComponent<engine::MeshRenderer>()->setSharedMaterials({Plain("First"), Plain("Second")});
        return cube;
    }
    // Material and lifetime are set before ApplyToObject(), which does the appending. The default
    // of 5 s outlasts the few frames of a test that does not wait for the end.
    AppendHitMaterial* Apply(GameObject* on, float lifetime = 5.0f) {
        GameObject* o = GameObject::Create("Overlay");
        o->transform()->SetParent(on->transform());
        auto* a = o->AddComponent<AppendHitMaterial>();
        a->overlayMaterial = engine::Ref<Material>(overlay);
        a->lifetime = lifetime;
        a->ApplyToObject(on);
        return a;
    }
    // Returns the names in slot order, so comparing the list checks both which materials are there
    // and where.
    static std::vector<std::string> Names(GameObject* cube) {
        std::vector<std::string> names;
        for (Material* m : cube->GetComponent<engine::MeshRenderer>()->sharedMaterials()) names.push_back(m->name());
        return names;
    }
    Material* overlay = nullptr;
};

TEST_F(HitMaterialsTest, AnOverlayIsOneMoreSlotUntilItIsDestroyed) {
    GameObject* cube = Target();
    AppendHitMaterial* a = Apply(cube, 1.0f);
    // The appended slot holds an instance of the overlay, as its name shows, and comes after the
    // cube's own two materials.
    EXPECT_EQ(Names(cube), (std::vector<std::string>{"First", "Second", "Glow (Instance)"}));
    EXPECT_EQ(a->RenderQueue(), engine::RenderQueue::Transparent);  // -1 keeps the shader's queue
    // Passing the lifetime destroys the overlay, and its slot goes with it; the first two slots
    // must be left as they were.
    Runtime::runFor(1.1f);  // its lifetime
    EXPECT_EQ(Names(cube), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(HitMaterialsTest, AnOverlayAtAHitCarriesTheHitMatrix) {
    GameObject* cube = Target();
    GameObject* o = GameObject::Create("Overlay");
    o->transform()->SetParent(cube->transform());
    auto* a = o->AddComponent<AppendHitMaterial>();
    a->overlayMaterial = engine::Ref<Material>(overlay);
    a->projectAtHit = true;
    // Chosen before the hit is applied; the appended material has to take it over.
    a->SetRenderQueue(3100);
    engine::RaycastHit hit;
    // The ray runs along z into a unit cube at the origin and meets its front face at z = -0.5.
    // The hit matrix must therefore carry the zero point to (0, 0, -0.5).
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(0, 0, -5), Vector3::forward, hit));
    a->ApplyAtHit(hit);
    EXPECT_EQ(a->RenderQueue(), 3100);
    const engine::Matrix4x4 m = a->appendedMaterial()->GetMatrix(EffectTexts::HitMatrixProperty);
    EXPECT_EQ(m.MultiplyPoint(Vector3::zero), Vector3(0, 0, -0.5f));

    // A hit without a transform changes nothing.
    auto* none = GameObject::Create("None")->AddComponent<AppendHitMaterial>();
    none->overlayMaterial = engine::Ref<Material>(overlay);
    // An empty hit has no transform, so nothing may be appended even though an overlay material is
    // set.
    none->ApplyAtHit(engine::RaycastHit());
    EXPECT_EQ(none->appendedMaterial(), nullptr);
}

TEST_F(HitMaterialsTest, DecalPlacerQueuesCycleFrom3001Through4001) {
    GameObject* cube = Target();
    auto* placer = cube->AddComponent<HitDecalPlacer>();
    placer->overlayPrefab = engine::Ref<GameObject>(engine::Prefab::Create("Overlay", [this](GameObject& o) {
        o.AddComponent<AppendHitMaterial>()->overlayMaterial = engine::Ref<Material>(overlay);
    }));
    CollisionInfo info;
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(0, 0, -5), Vector3::forward, info.Hit));
    std::vector<int> queues;
    // The cycle has 1001 values, 3001 to 4001, so 1002 placements are needed to see it start
    // again: the index 1000 gets 4001 and the index 1001 gets 3001.
    for (int i = 0; i < 1002; ++i) {
        placer->OnCollision(info);
        if (i < 2 || i >= 999) {
            // No frame runs inside the loop, so no overlay has expired and the last one found is
            // the one just placed.
            std::vector<AppendHitMaterial*> all = cube->GetComponentsInChildren<AppendHitMaterial>();
            queues.push_back(all.back()->RenderQueue());
        }
    }
    EXPECT_EQ(queues, (std::vector<int>{3001, 3002, 4000, 4001, 3001}));
    // Without a hit surface nothing is placed and the counter stays.
    placer->OnCollision(CollisionInfo());
    // The last placement used 3001, so 3002 is next; the empty collision must not have used it up.
    EXPECT_EQ(placer->nextRenderQueue, 3002);
}

TEST_F(HitMaterialsTest, AnInfiniteOverlayLivesWhileItsSourceIsVisibleAndLifetimeAfter) {
    GameObject* source = GameObject::Create("Source");
    auto* c = source->AddComponent<EffectController>();
    GameObject* cube = Target();
    GameObject* o = GameObject::Create("Overlay");
    o->transform()->SetParent(cube->transform());
    auto* a = o->AddComponent<AppendHitMaterial>();
    a->overlayMaterial = engine::Ref<Material>(overlay);
    a->infinite = true;
    a->lifetime = 1.0f;
    a->visibilitySource = engine::Ref<EffectController>(c);
    a->ApplyToObject(cube);
    engine::Ref<GameObject> alive(o);
    // Three times the lifetime passes while the source is visible, and the overlay must still be
    // there.
    Runtime::runFor(3.0f);
    ASSERT_TRUE(alive);
    c->isVisible = false;
    Runtime::runFor(0.7f);
    c->isVisible = true;  // back within the lifetime: the count starts again
    // The overlay needs a frame in which the source is visible; without it the field would go true
    // and false again unnoticed and the count would run on.
    Runtime::step();
    c->isVisible = false;
    // Hidden for 1.4 s in all but for 0.7 s in a row, so the overlay lives. The 0.4 s below bring
    // the unbroken stretch to 1.1 s, past the lifetime.
    Runtime::runFor(0.7f);
    EXPECT_TRUE(alive);
    Runtime::runFor(0.4f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Names(cube), (std::vector<std::string>{"First", "Second"}));
}

// ---- pixels -------------------------------------------------------------------------------------

constexpr int kWidth = 64, kHeight = 48;

// Draws the overlays offscreen and reads pixels back. Where OpenGL cannot be had the tests are
// skipped: a skip in SetUp() keeps the test body from running, while TearDown() still runs.
class HitMaterialPixelsTest : public HitMaterialsTest {
protected:
    void SetUp() override {
        HitMaterialsTest::SetUp();
        if (!engine::gl::Rendering::EnableOffscreen())
            GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
        // The screen has the size of the texture that Frame() reads into, so one texel stands for
        // one screen pixel.
        engine::Screen::SetResolution(kWidth, kHeight, false);
        GameObject* eye = GameObject::Create("Main");
        eye->transform()->setPosition(Vector3(0, 0, -3));
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->setClearFlags(engine::CameraClearFlags::SolidColor);
        // On a black background, the brightness of a pixel comes from what was drawn there.
        camera->setBackgroundColor(Color::black);
    }
    void TearDown() override {
        engine::gl::Rendering::Disable();
        HitMaterialsTest::TearDown();
    }
    // Draws one more frame and returns its pixels, so each call also moves the clock on by a
    // frame.
    static std::vector<Color> Frame() {
        Runtime::step();
        // With no render texture active, ReadPixels() reads the screen and not a target left over
        // from rendering.
        engine::RenderTexture::setActive(nullptr);
        engine::Texture2D* t = engine::Texture2D::Create(kWidth, kHeight, engine::TextureFormat::RGBA32, false);
        t->ReadPixels(engine::Rect(0, 0, kWidth, kHeight), 0, 0);
        return t->GetPixels();
    }
    // Pixels are stored row by row: the centre (32, 24) is at 24 * 64 + 32 = 1568. Coordinates are
    // not checked against the size.
    static Color At(const std::vector<Color>& pixels, int x, int y) {
        return pixels[static_cast<std::size_t>(y * kWidth + x)];
    }
};

TEST_F(HitMaterialPixelsTest, ARedAdditiveOverlayBrightensTheRedOfAGreyCubeUntilItGoes) {
    GameObject* cube = GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
    Material* grey = Plain("Grey");
    grey->setColor(Color(0.4f, 0.4f, 0.4f, 1.0f));
    cube->GetComponent<engine::MeshRenderer>()->setSharedMaterial(grey);
    overlay->SetColor(EffectTexts::ColorProperties[0], Color(0.25f, 0.0f, 0.0f, 0.5f));

    // The baseline has to be taken before the overlay is applied; the last checks compare against
    // it.
    const Color before = At(Frame(), kWidth / 2, kHeight / 2);
    EXPECT_NEAR(before.r, 0.4f, 0.02f);
    AppendHitMaterial* a = Apply(cube);
    const Color lit = At(Frame(), kWidth / 2, kHeight / 2);
    // The overlay adds 0.5 to the red of 0.4. Its tint has no green or blue, so those two stay at
    // the grey's level.
    EXPECT_NEAR(lit.r, 0.9f, 0.03f);  // twice the tint, at its alpha, added
    EXPECT_NEAR(lit.g, 0.4f, 0.02f);
    EXPECT_NEAR(lit.b, 0.4f, 0.02f);
    engine::Object::Destroy(a->gameObject());
    // Destroy() takes effect at the end of a frame, so one has to pass before the frame that is
    // compared.
    Runtime::step();
    const Color after = At(Frame(), kWidth / 2, kHeight / 2);
    EXPECT_NEAR(after.r, before.r, 0.01f);
    EXPECT_NEAR(after.g, before.g, 0.01f);
}

TEST_F(HitMaterialPixelsTest, ABeamsLineShowsLitPixelsBetweenItsEndsOnly) {
    GameObject* beam = GameObject::Create("Beam");
    auto* line = beam->AddComponent<engine::LineRenderer>();
    Material* m = Material::Create(engine::Shader::Find(EffectTexts::BeamShader));
    m->SetColor(EffectTexts::ColorProperties[0], Color(0.5f, 0.5f, 0.0f, 0.5f));
    line->setSharedMaterial(m);
    line->setWidthMultiplier(0.2f);
    // The line is level and centred on the view, which is why the window below lies around the
    // middle row.
    const Vector3 ends[] = {Vector3(-0.8f, 0, 0), Vector3(0.8f, 0, 0)};
    line->SetPositions(ends);
    const std::vector<Color> pixels = Frame();
    int litOnTheLine = 0, litElsewhere = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color c = At(pixels, x, y);
            // Skips the background and faint edge pixels, so that a soft border does not count as
            // lit.
            if (c.r + c.g < 0.5f) continue;
            const bool between = x > 18 && x < 46 && y > kHeight / 2 - 4 && y < kHeight / 2 + 4;
            // The conditional picks one of the two counters and the increment applies to that one.
            // The window covers columns 19 to 45 and rows 21 to 27, 189 pixels, of which more than
            // 40 must be lit.
            ++(between ? litOnTheLine : litElsewhere);
        }
    EXPECT_GT(litOnTheLine, 40);
    EXPECT_EQ(litElsewhere, 0);
    const Color middle = At(pixels, kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.r, 0.4f);
    // Low blue beside high red shows that the beam has its yellow tint and is not simply white.
    EXPECT_LT(middle.b, 0.1f);
}

}  // namespace
}  // namespace effects
