// Image effects: OnRenderImage chains, recorded blits and the temporary render texture pool.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/device/Screen.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// A two-pass effect in the shape of the game's bloom: a half-size temporary in between.
struct TwoPassEffect : MonoBehaviour {
    // Filled in Awake, before the first image callback needs it. The test compares this pointer
    // with the one in the blit record.
    Ref<Material> material;
    int calls = 0;
    // The shader has to be defined before Find can look it up by name. With two of these
    // components on one camera, the same definition is registered twice.
    void Awake() override {
        ShaderDefinition shader;
        shader.name = "Test/TwoPass";
        shader.properties = {{"_Threshold", ShaderPropertyType::Float, 0.0f, {}}};
        shader.passCount = 2;
        Shader::Define(shader);
        material = Material::Create(Shader::Find("Test/TwoPass"));
    }
    // The image goes from source to the half-size texture with pass 0, then from there to
    // destination with pass 1, so each call adds two blit records.
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        ++calls;
        // Integer halves: a 640 by 480 source gives 320 by 240, and a 128 by 64 one gives 64 by
        // 32.
        RenderTexture* half = RenderTexture::GetTemporary(source->width() / 2, source->height() / 2);
        material->SetFloat("_Threshold", 0.5f);
        Graphics::Blit(source, half, material.get(), 0);
        // The same material is changed between the two blits. The first record must still show 0.5
        // afterwards, so a record has to copy the values at the time of the call, not look them up
        // later through the material.
        material->SetFloat("_Threshold", 0.9f);
        Graphics::Blit(half, destination, material.get(), 1);
        // Released only after the second blit has read it, and before returning, since a temporary
        // still held when the callback ends is reported as an error.
        RenderTexture::ReleaseTemporary(half);
    }
};

// Still passes the image on, so the missing release is all that sets it apart from a working
// effect.
struct LeakingEffect : MonoBehaviour {
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        RenderTexture::GetTemporary(16, 16);  // never given back
        Graphics::Blit(source, destination);
    }
};

// Has no OnRenderImage, so it must not be counted as the last effect in the chain, even when it is
// added last.
struct PlainScript : MonoBehaviour {
    void Update() override {}
};

class ImageEffectTest : public testing::EngineTest {
protected:
    void SetUp() override {
        testing::EngineTest::SetUp();
        // Set before the camera is created; the 640 and 320 widths expected below come from this
        // size.
        Screen::SetResolution(640, 480, true);
        cameraObject = GameObject::Create<Camera>("Camera");
    }
    GameObject* cameraObject = nullptr;
};

TEST_F(ImageEffectTest, OnRenderImageRunsOncePerFrameAndItsBlitsAreRecordedInOrder) {
    auto* effect = cameraObject->AddComponent<TwoPassEffect>();
    cameraObject->AddComponent<PlainScript>();  // after the effect: must not take the image from it
    Runtime::step(1);
    EXPECT_EQ(effect->calls, 1);
    const auto& blits = Graphics::blits();
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[0].sourceWidth, 640);
    EXPECT_EQ(blits[0].destinationWidth, 320);
    EXPECT_FALSE(blits[0].toScreen);
    EXPECT_EQ(blits[0].pass, 0);
    EXPECT_EQ(blits[0].shaderName, "Test/TwoPass");
    EXPECT_EQ(blits[0].material.get(), effect->material.get());
    // Read from the record's own copy: the material itself already holds 0.9 by now.
    EXPECT_FLOAT_EQ(blits[0].properties.floats.at(Shader::PropertyToID("_Threshold")), 0.5f);
    EXPECT_EQ(blits[1].pass, 1);
    EXPECT_FLOAT_EQ(blits[1].properties.floats.at(Shader::PropertyToID("_Threshold")), 0.9f);
    // The last effect writes to the camera's target: the screen.
    EXPECT_TRUE(blits[1].toScreen);
    EXPECT_EQ(blits[1].destinationWidth, 640);
    EXPECT_EQ(blits[1].camera, "Camera");
    EXPECT_EQ(RenderTexture::temporariesHeld(), 0);

    // Taken after the first frame, when the pool has already made the half-size texture. Two more
    // frames must leave the number as it is.
    const int created = RenderTexture::temporariesCreated();
    Runtime::step(2);
    EXPECT_EQ(effect->calls, 3);
    EXPECT_EQ(Graphics::blits().size(), 2u);  // the log holds one frame
    // Three frames of two blits each: the total runs on while blits() starts again with each
    // frame.
    EXPECT_EQ(Graphics::totalBlits(), 6);
    // The pool reuses what was given back instead of making new textures each frame.
    EXPECT_EQ(RenderTexture::temporariesCreated(), created);
}

// Records 0 and 1 belong to the first effect, 2 and 3 to the second. Record 1 therefore lands in a
// texture between the two, and only record 3 reaches the camera's target.
TEST_F(ImageEffectTest, EffectsChainAndTheLastOneWritesToTheCameraTarget) {
    RenderTexture* target = RenderTexture::Create(128, 64, 24);
    cameraObject->GetComponent<Camera>()->setTargetTexture(target);
    cameraObject->AddComponent<TwoPassEffect>();
    cameraObject->AddComponent<TwoPassEffect>();
    Runtime::step(1);
    const auto& blits = Graphics::blits();
    ASSERT_EQ(blits.size(), 4u);
    // The second effect reads what the first wrote.
    EXPECT_EQ(blits[2].source.get(), blits[1].destination.get());
    EXPECT_FALSE(blits[1].toScreen);
    EXPECT_EQ(blits[3].destination.get(), target);
    EXPECT_EQ(Graphics::cameraRenders().at(0).imageEffects, 2);
    EXPECT_EQ(RenderTexture::temporariesHeld(), 0);
}

TEST_F(ImageEffectTest, ATemporaryNotGivenBackWithinTheCallIsReported) {
    LogCapture log;
    cameraObject->AddComponent<LeakingEffect>();
    Runtime::step(1);
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_TRUE(log.contains(LogType::Error, "did not release the temporary render texture"));
    // The leak is reported but not reclaimed: the texture still counts as held after the frame.
    EXPECT_EQ(RenderTexture::temporariesHeld(), 1);
}

TEST_F(ImageEffectTest, TheTemporaryPoolCountsWhatIsHeld) {
    LogCapture log;
    RenderTexture* a = RenderTexture::GetTemporary(64, 64, 0, RenderTextureFormat::ARGBHalf);
    RenderTexture* b = RenderTexture::GetTemporary(64, 64, 0, RenderTextureFormat::ARGBHalf);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->isTemporary());
    EXPECT_EQ(RenderTexture::temporariesHeld(), 2);
    RenderTexture::ReleaseTemporary(a);
    // A released texture comes back when size, depth and format all match the request.
    EXPECT_EQ(RenderTexture::GetTemporary(64, 64, 0, RenderTextureFormat::ARGBHalf), a);   // reused
    EXPECT_NE(RenderTexture::GetTemporary(64, 64, 16, RenderTextureFormat::ARGBHalf), a);  // other depth
    // Releasing null is accepted silently, which the empty log on the next line confirms.
    RenderTexture::ReleaseTemporary(nullptr);
    EXPECT_EQ(log.count(), 0);
    RenderTexture* plain = RenderTexture::Create(8, 8, 0);
    // Two of these three releases are errors: plain did not come from the pool, and b is given
    // back twice. The first release of b is valid.
    RenderTexture::ReleaseTemporary(plain);
    RenderTexture::ReleaseTemporary(b);
    RenderTexture::ReleaseTemporary(b);
    EXPECT_EQ(log.count(LogType::Error), 2);
    // A created texture keeps its size.
    plain->Create();
    // Once created, the texture refuses a new width and logs an error, the third in the running
    // count.
    plain->setWidth(16);
    EXPECT_EQ(plain->width(), 8);
    EXPECT_EQ(log.count(LogType::Error), 3);
    // Blit makes its destination the active target.
    Graphics::Blit(plain, b);
    EXPECT_EQ(RenderTexture::active(), b);
}

TEST_F(ImageEffectTest, GLCallsAreRecorded) {
    LogCapture log;
    GL::PushMatrix();
    GL::LoadOrtho();
    GL::Begin(GL::QUADS);
    GL::Vertex3(0.0f, 0.0f, 0.0f);
    GL::End();
    GL::PopMatrix();
    // The pop without a matching push is the one error the log is expected to hold.
    GL::PopMatrix();  // one too many
    GL::setInvertCulling(true);
    EXPECT_TRUE(GL::invertCulling());
    EXPECT_EQ(GL::count("Vertex3"), 1);
    // Index 2 because PushMatrix and LoadOrtho were recorded first. Arguments are kept as floats,
    // so the mode GL::QUADS shows up as 7.
    EXPECT_EQ(GL::calls()[2].name, "Begin");
    EXPECT_EQ(GL::calls()[2].args, std::vector<float>{7.0f});
    EXPECT_EQ(log.count(LogType::Error), 1);
    Runtime::step(1);
    EXPECT_EQ(GL::count("Vertex3"), 0);  // a new frame's log
}

// Records reuse their storage from frame to frame: a later, plainer blit shows nothing of the
// one whose storage it took.
TEST_F(ImageEffectTest, AReusedBlitRecordHoldsOnlyItsOwnBlit) {
    ShaderDefinition shader;
    shader.name = "Test/Keyworded";
    shader.properties = {{"_Threshold", ShaderPropertyType::Float, 0.0f, {}},
                         {"_BaseTexture", ShaderPropertyType::Texture, 0.0f, {}}};
    Shader::Define(shader);
    Material* material = Material::Create(Shader::Find("Test/Keyworded"));
    RenderTexture* big = RenderTexture::Create(64, 32, 0);
    // At 33 characters the name is longer than common std::string implementations store inline, so
    // a reused record has real storage to carry over.
    big->setName("a render texture with a long name");
    RenderTexture* small = RenderTexture::Create(8, 4, 0);
    material->SetFloat("_Threshold", 0.25f);
    material->SetTexture("_BaseTexture", small);
    material->EnableKeyword("A_RATHER_LONG_KEYWORD_NAME");
    material->EnableKeyword("SECOND");
    // The first round fills the records and the next two overwrite them in the same order, so
    // leftovers would show from the second round on.
    for (int frame = 0; frame < 3; ++frame) {
        Graphics::ClearLog();
        Graphics::Blit(big, small, material, 0);
        // The cast picks the overload that takes a destination texture, as a bare nullptr could
        // match other pointer types. A null destination means the screen.
        Graphics::Blit(small, static_cast<RenderTexture*>(nullptr));
        const auto& blits = Graphics::blits();
        ASSERT_EQ(blits.size(), 2u);
        EXPECT_EQ(blits[0].sourceName, "a render texture with a long name");
        EXPECT_EQ(blits[0].keywords, (std::vector<std::string>{"A_RATHER_LONG_KEYWORD_NAME", "SECOND"}));
        EXPECT_FLOAT_EQ(blits[0].properties.floats.at(Shader::PropertyToID("_Threshold")), 0.25f);
        EXPECT_EQ(blits[0].properties.textures.at(Shader::PropertyToID("_BaseTexture")).get(), small);
        EXPECT_EQ(blits[1].sourceWidth, 8);
        EXPECT_TRUE(blits[1].toScreen);
        EXPECT_EQ(blits[1].destinationName, "");
        EXPECT_EQ(blits[1].material.get(), nullptr);
        EXPECT_EQ(blits[1].shaderName, "");
        EXPECT_TRUE(blits[1].properties.empty());
        EXPECT_TRUE(blits[1].keywords.empty());
    }
    // Fewer blits, then the other order: the first record now takes the plain blit's storage.
    Graphics::ClearLog();
    Graphics::Blit(small, static_cast<RenderTexture*>(nullptr));
    // Nothing is checked after this pair; it only swaps the contents, leaving the plain blit in
    // the first record and the one with material and keywords in the second.
    Graphics::Blit(big, small, material, 0);
    Graphics::ClearLog();
    // Leaves one keyword on the material, so the next record must list that one alone.
    material->DisableKeyword("SECOND");
    Graphics::Blit(nullptr, small, material, 1);
    Graphics::Blit(small, big);
    const auto& blits = Graphics::blits();
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[0].sourceName, "");
    EXPECT_EQ(blits[0].sourceWidth, 0);
    EXPECT_EQ(blits[0].pass, 1);
    EXPECT_EQ(blits[0].keywords, (std::vector<std::string>{"A_RATHER_LONG_KEYWORD_NAME"}));
    // at() throws when the key is missing, so this also shows that a null source still gets a main
    // texture entry, one that holds null.
    EXPECT_EQ(blits[0].properties.textures.at(Material::mainTexId()).get(), nullptr);
    // This record last held a threshold, a texture and two keywords, and a blit without a material
    // must clear its properties.
    EXPECT_TRUE(blits[1].properties.empty());
    EXPECT_EQ(blits[1].destinationName, "a render texture with a long name");
}

}  // namespace
}  // namespace engine
