// The lighting lookup: its colour formula at known texels, the bake sizes and which textures it
// may destroy, where it runs, and what the materials get.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "levels/LevelNames.h"
#include "levels/sequences/LightingLookupBaker.h"
#include "levels/tests/LevelFixture.h"

namespace game::testing {
namespace {

using engine::Color;
using engine::Material;
using engine::Ref;
using engine::Runtime;
using engine::Texture2D;
namespace names = level_names;

// Exercises a baker that writes a lighting formula into a texture and hands that texture to the
// materials of its renderers. The formula tests call LookupColor on a baker that was never started
// and compare single points with worked values. The others activate the baker, step one frame, and
// follow the texture through preview, full bake and hand-set replacement. Ref handles reveal which
// textures were destroyed, since a handle turns false once its object is gone. The editor flag is
// global state that decides whether the baker touches renderers and materials at all, so it must
// be set before the baker starts.
void ExpectColor(Color actual, Color expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
}

// Runs with the editor flag on, as the baking paths need it; the test for the other case turns it
// off itself before building its baker. The members are filled by Baker(), so that must be called
// before All() or the materials are used.
class LightingLookupTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Comes after the base set-up and is undone in TearDown, because the flag is static and
        // would otherwise carry over into later tests.
        engine::Application::setIsEditor(true);
        plain = engine::Shader::Find("Unlit/Color");
    }
    void TearDown() override {
        engine::Application::setIsEditor(false);
        LevelTest::TearDown();
    }
    // A baker on a renderer with two materials and a child renderer with one; not started.
    LightingLookupBaker* Baker() {
        engine::GameObject* root = Make("Lit", false);
        // Each material starts on the plain shader, so a later change of shader or ramp texture
        // can be put down to the baker.
        own = {Material::Create(plain), Material::Create(plain)};
        root->AddComponent<engine::MeshRenderer>()->setSharedMaterials(own);
        engine::GameObject* child = Make("Child", false);
        child->transform()->SetParent(root->transform());
        childMaterial = Material::Create(plain);
        child->AddComponent<engine::MeshRenderer>()->setSharedMaterial(childMaterial);
        // The baker goes on last, when the root already has its renderer and its child, so a
        // collection at any later point finds both.
        return root->AddComponent<LightingLookupBaker>();
    }
    // Activates the baker's object and runs one frame, which lets its start-up code run. Anything
    // that start-up should see, such as a hand-set lookupTexture or the editor flag, has to be in
    // place before this call.
    static void Start(LightingLookupBaker* baker) {
        baker->gameObject()->SetActive(true);
        Runtime::step();
    }
    // Indexes own directly, so it needs the two materials that Baker() creates.
    std::vector<Material*> All() const { return {own[0], own[1], childMaterial}; }
    engine::Shader* plain = nullptr;
    std::vector<Material*> own;
    Material* childMaterial = nullptr;
};

TEST_F(LightingLookupTest, TheColourAtKnownTexels) {
    LightingLookupBaker* b = Baker();
    const Color shadow = b->shadowColor;
    const Color mid = b->midColor;
    const Color lit = b->litColor;
    struct Case {
        std::string what;
        float midBand, u, v;
        Color expected;
    };
    // midBand moves the column where the mid colour sits. At 0 that column is u = 0.5 and the
    // upper half blends mid to lit, so u = 0.999 gives (0.999 - 0.5) * 2 = 0.998 of the way. At -1
    // the blend from shadow to mid takes the whole width, so u itself is the blend factor. The
    // specular term shows up in alpha alone and grows with v.
    const Case cases[] = {
        {"the dark corner", 0, 0, 0, shadow},
        {"the specular peak: N", 0, 0, 1, Color(shadow.r, shadow.g, shadow.b, 0.66637f)},
        {"specular at 0.9", 0, 0, 0.9f, Color(shadow.r, shadow.g, shadow.b, 0.23235f)},
        {"specular at 0.5", 0, 0, 0.5f, Color(shadow.r, shadow.g, shadow.b, 0.00065f)},
        {"the middle column is the mid colour", 0, 0.5f, 0, mid},
        {"the lit side", 0, 0.999f, 0, Color::Lerp(mid, lit, 0.998f)},
        {"midBand -1: the lit colour never shows", -1, 0.999f, 0, Color::Lerp(shadow, mid, 0.999f)},
        {"midBand -1: the middle column", -1, 0.5f, 0, Color::Lerp(shadow, mid, 0.5f)},
    };
    for (const Case& c : cases) {
        b->midBand = c.midBand;
        Color e = c.expected;
        // Alpha holds the specular term, which is 0 at v = 0, whatever alpha the expected ramp
        // colour or blend brought along.
        if (c.v == 0) e.a = 0;
        ExpectColor(b->LookupColor(c.u, c.v), e, 1e-5f, c.what);
    }
}

// Isolates one term at a time on a single baker. Each block first resets the term before it, so
// the order of the assignments matters: a term left on would be added to the next expected colour.
TEST_F(LightingLookupTest, TheOtherTermsAndTheIntensity) {
    LightingLookupBaker* b = Baker();
    b->specularIntensity = 0;
    b->rimIntensity = 1;
    b->rimColor = Color(1, 0, 0, 0);
    // The rim's value facing the viewer runs from 0.3 to -1 as the bias goes from 0 to 1; at 0.5
    // it is 0.3 - 1.3 * 0.5 = -0.35. At v = 0 the full remainder is added back, -0.35 + 1.35 = 1,
    // so the red channel gains exactly 1.
    const float f0 = 0.3f + (-1.0f - 0.3f) * 0.5f;  // rimBias 0.5
    ExpectColor(b->LookupColor(0, 0), b->shadowColor + Color(f0 + (1 - f0), 0, 0, 0), 1e-5f, "rim at the edge");
    // Near v = 1 the negative starting value wins, and without the clamp at 0 red would be taken
    // away from the shadow colour.
    ExpectColor(b->LookupColor(0, 0.9f), b->shadowColor, 1e-5f, "rim below 0 is cut");
    b->rimIntensity = 0;
    b->translucency = 2;
    b->translucencyColor = Color(0, 1, 0, 0);
    // With strength 2 at v = 0.5 the green gain is 2 * 0.5 * 0.5 = 0.5.
    ExpectColor(b->LookupColor(0, 0.5f), b->shadowColor + Color(0, 2 * 0.5f * 0.5f, 0, 0), 1e-5f, "translucency");
    b->translucency = 0;
    b->intensity = 2;
    // An intensity of 2 therefore scales the colour by 2 * 2 = 4, not by 2.
    ExpectColor(b->LookupColor(0, 0), b->shadowColor * 4.0f, 1e-5f, "the diffuse takes the intensity twice");
    b->intensity = 1;
    b->diffuseFalloff = 1;  // D = 1.25 * max(0, 1 - (1 - v)), a = u * v
    // At v = 0.5 the falloff gives 1.25 * 0.5 = 0.625, and the ramp is read at 1 * 0.5 = 0.5,
    // which is the mid colour. Reading the ramp at plain u would give the lit colour instead.
    ExpectColor(b->LookupColor(1, 0.5f), b->midColor * 0.625f, 1e-5f, "falloff");
}

TEST_F(LightingLookupTest, TheEditorPreviewThenTheFullBakeReplacingIt) {
    LightingLookupBaker* baker = Baker();
    Start(baker);
    // A Ref rather than a bare pointer, so that the destruction of the preview can be observed
    // after the bake.
    Ref<Texture2D> preview = baker->lookupTexture;
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->width(), 32);
    EXPECT_EQ(preview->height(), 64);
    EXPECT_EQ(preview->format(), engine::TextureFormat::ARGB32);
    EXPECT_EQ(preview->mipmapCount(), 1);
    EXPECT_EQ(preview->wrapMode(), engine::TextureWrapMode::Clamp);
    // generatedTexture marks the texture the baker made itself and may therefore destroy; here it
    // is the same object as the one in use.
    EXPECT_EQ(baker->generatedTexture.get(), preview.get());
    engine::Shader* lookup = engine::Shader::Find(names::kLightingLookupShader);
    ASSERT_NE(lookup, nullptr);
    // Changing the offset alone does not reach the materials: they still read 2000 in the loop
    // below and get 2000 + 7 = 2007 from the next bake.
    baker->renderQueueOffset = 7;
    for (Material* m : All()) {
        EXPECT_EQ(m->shader(), lookup);
        EXPECT_EQ(m->GetTexture(names::kLightingLookupRamp), preview.get());
        EXPECT_EQ(m->renderQueue(), 2000);
    }

    baker->Bake();
    EXPECT_FALSE(preview) << "the preview is destroyed";
    Ref<Texture2D> full = baker->lookupTexture;
    ASSERT_TRUE(full);
    EXPECT_EQ(full->width(), 128);
    EXPECT_EQ(full->height(), 128);
    EXPECT_EQ(full->applyCount(), 1) << "uploaded once";
    for (Material* m : All()) {
        EXPECT_EQ(m->GetTexture(names::kLightingLookupRamp), full.get());
        EXPECT_EQ(m->renderQueue(), 2007);
    }
    // Texel x maps to u = 64 / 128 = 0.5 and y to v = 115 / 128, with no half-texel shift. The
    // tolerance of 1/255 is one step of an 8-bit channel.
    const Color texel = full->GetPixel(64, 115);
    ExpectColor(texel, baker->LookupColor(0.5f, 115.0f / 128.0f), 1.0f / 255.0f, "a texel is its lookup");

    // A changed parameter makes the refill visible, since the pointer stays the same; the second
    // apply shows that the new pixels were uploaded too.
    baker->gloss = 0.5f;
    baker->Bake();
    EXPECT_EQ(baker->lookupTexture.get(), full.get()) << "the same size is refilled in place";
    EXPECT_EQ(full->applyCount(), 2);
    ExpectColor(full->GetPixel(64, 115), baker->LookupColor(0.5f, 115.0f / 128.0f), 1.0f / 255.0f, "refilled");
}

TEST_F(LightingLookupTest, AHandSetTextureIsNeverDestroyed) {
    LightingLookupBaker* baker = Baker();
    // It has the size of a full bake on purpose: a baker that judged by size alone would refill
    // this texture in place and overwrite the user's pixels.
    Ref<Texture2D> mine = Texture2D::Create(128, 128, engine::TextureFormat::RGBA32, false);
    baker->lookupTexture = mine;
    Start(baker);
    EXPECT_EQ(baker->lookupTexture.get(), mine.get()) << "no preview over a set texture";
    EXPECT_EQ(mine->wrapMode(), engine::TextureWrapMode::Clamp);
    baker->Bake();
    EXPECT_TRUE(mine);
    EXPECT_NE(baker->lookupTexture.get(), mine.get()) << "baked into a texture of its own";

    // Set by hand again after a bake: the refresh drops the generated one it no longer uses.
    Ref<Texture2D> generated = baker->generatedTexture;
    // From here generatedTexture and lookupTexture differ, which is what tells the refresh that
    // the baked one is no longer in use.
    baker->lookupTexture = mine;
    baker->Refresh();
    EXPECT_FALSE(generated);
    EXPECT_TRUE(mine);
    EXPECT_EQ(own[0]->GetTexture(names::kLightingLookupRamp), mine.get());
}

TEST_F(LightingLookupTest, OutsideTheEditorOnlyTheWrapModeIsSet) {
    // Has to precede Start, as SetUp turned the flag on and the start-up would otherwise collect
    // renderers and assign the shader.
    engine::Application::setIsEditor(false);
    LightingLookupBaker* baker = Baker();
    Ref<Texture2D> saved = Texture2D::Create(4, 4, engine::TextureFormat::RGBA32, false);
    baker->lookupTexture = saved;
    Start(baker);
    EXPECT_EQ(saved->wrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_EQ(baker->lookupTexture.get(), saved.get());
    EXPECT_FALSE(baker->generatedTexture);
    EXPECT_TRUE(baker->renderers.empty());
    for (Material* m : All()) {
        EXPECT_EQ(m->shader(), plain);
        EXPECT_EQ(m->GetTexture(names::kLightingLookupRamp), nullptr);
    }
    baker->Refresh();
    EXPECT_EQ(own[0]->GetTexture(names::kLightingLookupRamp), nullptr) << "the refresh is the editor's";
}

TEST_F(LightingLookupTest, WithoutTheShaderTheMaterialsKeepTheirsAndGetTheRest) {
    LightingLookupBaker* baker = Baker();
    Start(baker);
    // Start has already assigned the lookup shader, so the plain one is put back to let the check
    // below show that a bake without a shader leaves it alone.
    for (Material* m : All()) m->setShader(plain);
    baker->lookupShader = nullptr;  // as when the name is not found
    baker->renderQueueOffset = -50;
    baker->includeChildren = false;
    baker->Bake();
    EXPECT_EQ(own[0]->shader(), plain);
    EXPECT_EQ(own[1]->GetTexture(names::kLightingLookupRamp), baker->lookupTexture.get());
    // A negative offset is added as it stands: 2000 - 50 = 1950.
    EXPECT_EQ(own[1]->renderQueue(), 1950);
    // The child received the preview during Start, before includeChildren was cleared, so the
    // check is for a texture other than the new bake and not for null.
    EXPECT_NE(childMaterial->GetTexture(names::kLightingLookupRamp), baker->lookupTexture.get())
        << "the child is left out";
}

TEST_F(LightingLookupTest, AMissingRendererLogsAndKeepsWhatWasDone) {
    LightingLookupBaker* baker = Baker();
    baker->includeChildren = false;
    Start(baker);
    // Removes the root's renderer after start-up, so the next collections meet an object that has
    // lost it: searching the children still finds one, while looking on the object itself finds
    // none.
    engine::Object::DestroyImmediate(baker->GetComponent<engine::MeshRenderer>());
    baker->includeChildren = true;
    baker->CollectRenderers();
    ASSERT_EQ(baker->renderers.size(), 1u) << "only the child's";
    baker->includeChildren = false;
    engine::LogCapture log;
    // Sent as a message so that the failure arrives as a logged exception that the capture can
    // count; the capture must exist before the message is sent.
    baker->gameObject()->SendMessage("Bake");
    EXPECT_GE(log.count(engine::LogType::Exception), 1);
}

}  // namespace
}  // namespace game::testing
