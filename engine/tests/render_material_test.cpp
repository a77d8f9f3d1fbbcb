// Materials, shaders, property blocks and renderers' material instances.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using MaterialTest = testing::EngineTest;

// Checks that materials, shaders, property blocks, lights and render settings give back the values
// set on them, and what they fall back to when nothing is set. The tests build objects through
// static Create calls, change them with setters and read the result through getters. Shader
// keywords, global floats and render settings belong to no single object, so the tests that set
// them call Runtime::reset and check that they are gone. Where an error is expected, a LogCapture
// counts it.
TEST_F(MaterialTest, RendererMaterialIsAPrivateCopyOfTheSharedOne) {
    Material* shared = Material::Create(Shader::Find("Standard"));
    shared->setName("Shared");
    shared->setColor(Color::red);
    GameObject* a = CreatePrimitive(PrimitiveType::Cube);
    GameObject* b = CreatePrimitive(PrimitiveType::Cube);
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    ra->setSharedMaterial(shared);
    rb->setSharedMaterial(shared);

    Material* instance = ra->material();
    ASSERT_NE(instance, shared);
    EXPECT_EQ(instance->name(), "Shared (Instance)");
    EXPECT_EQ(ra->material(), instance);  // made once
    // Reading material() also put the instance in the renderer's shared slot, so both getters now
    // return it, while rb still holds the original.
    EXPECT_EQ(ra->sharedMaterial(), instance);
    instance->setColor(Color::blue);
    EXPECT_EQ(shared->color(), Color::red);
    EXPECT_EQ(rb->sharedMaterial(), shared);

    // A copy of the object shares the instance until it reads its own.
    GameObject* copy = Object::Instantiate(a);
    auto* rc = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(rc->sharedMaterial(), instance);
    // This call is what makes rc's own copy, so the sharedMaterial() check has to come before it.
    EXPECT_NE(rc->material(), instance);
    EXPECT_EQ(rc->material()->color(), Color::blue);

    // Assigning a material hands it over as shared; the next read copies it again.
    ra->setMaterial(shared);
    // Read sharedMaterial() first: the material() call on the next line replaces it with a new
    // instance.
    EXPECT_EQ(ra->sharedMaterial(), shared);
    EXPECT_NE(ra->material(), shared);
}

TEST_F(MaterialTest, PropertiesFallBackToTheShaderAndTheQueueFollowsIt) {
    Material* m = Material::Create(Shader::Find("Particles/Additive"));
    EXPECT_TRUE(m->HasProperty("_TintColor"));
    EXPECT_FALSE(m->HasProperty("_NoSuch"));
    // Nothing has been set on m yet, so this value is the shader's own default for the property.
    EXPECT_EQ(m->GetColor("_TintColor"), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(m->renderQueue(), RenderQueue::Transparent);
    m->setRenderQueue(3100);
    EXPECT_EQ(m->renderQueue(), 3100);
    // A queue of -1 removes the override of 3100, and the material follows its shader's queue
    // again.
    m->setRenderQueue(-1);
    EXPECT_EQ(m->renderQueue(), RenderQueue::Transparent);
    EXPECT_EQ(m->GetTag("RenderType", false), "Transparent");
    EXPECT_EQ(m->GetTag("Missing", false, "none"), "none");

    // Values by name and by id are the same store; colours and vectors share it.
    const int id = Shader::PropertyToID("_Custom");
    EXPECT_EQ(Shader::PropertyToID("_Custom"), id);
    m->SetVector("_Custom", Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    // The vector's x, y, z and w come back as r, g, b and a, read by id although they were written
    // by name.
    EXPECT_EQ(m->GetColor(id), Color(1.0f, 2.0f, 3.0f, 4.0f));
    m->SetTextureOffset("_MainTex", Vector2(0.25f, 0.5f));
    EXPECT_EQ(m->mainTextureOffset(), Vector2(0.25f, 0.5f));
    // Setting the offset leaves the texture's scale at its default of one.
    EXPECT_EQ(m->mainTextureScale(), Vector2::one);
    Texture2D* tex = Texture2D::Create(2, 2);
    m->setMainTexture(tex);
    EXPECT_EQ(m->GetTexture("_MainTex"), tex);
    Object::DestroyImmediate(tex);
    EXPECT_EQ(m->mainTexture(), nullptr);  // a destroyed texture reads null

    m->EnableKeyword("SOFT_ON");
    // Enabling a keyword twice must leave a single entry, so that one DisableKeyword is enough to
    // remove it.
    m->EnableKeyword("SOFT_ON");
    EXPECT_EQ(m->shaderKeywords(), std::vector<std::string>{"SOFT_ON"});
    m->DisableKeyword("SOFT_ON");
    EXPECT_FALSE(m->IsKeywordEnabled("SOFT_ON"));
}

TEST_F(MaterialTest, CopyAndLerpWorkOnTheValues) {
    Material* a = Material::Create(Shader::Find("Standard"));
    Material* b = Material::Create(Shader::Find("Standard"));
    a->SetFloat("_Glossiness", 0.0f);
    a->setColor(Color::black);
    b->SetFloat("_Glossiness", 1.0f);
    b->setColor(Color::white);
    b->EnableKeyword("K");
    b->setRenderQueue(2100);

    Material* mix = Material::Create(a);
    mix->Lerp(a, b, 0.25f);
    EXPECT_FLOAT_EQ(mix->GetFloat("_Glossiness"), 0.25f);
    // Black to white at 0.25 gives 0 + (1 - 0) * 0.25 = 0.25 in each colour channel; alpha is 1 at
    // both ends and stays 1.
    EXPECT_EQ(mix->color(), Color(0.25f, 0.25f, 0.25f, 1.0f));
    mix->Lerp(a, b, 7.0f);  // clamped
    // A factor of 7 is cut to 1, so the result is b's value of 1 and not an extrapolated 7.
    EXPECT_FLOAT_EQ(mix->GetFloat("_Glossiness"), 1.0f);

    Material* other = Material::Create(Shader::Find("Unlit/Color"));
    // The copy brings over values, enabled keywords and the queue override, but the target keeps
    // its own shader.
    other->CopyPropertiesFromMaterial(b);
    EXPECT_EQ(other->shader()->name(), "Unlit/Color");
    EXPECT_FLOAT_EQ(other->GetFloat("_Glossiness"), 1.0f);
    EXPECT_TRUE(other->IsKeywordEnabled("K"));
    EXPECT_EQ(other->renderQueue(), 2100);
    EXPECT_THROW(other->CopyPropertiesFromMaterial(nullptr), NullReferenceException);
}

TEST_F(MaterialTest, ShadersAreFoundByDefinedNameAndGlobalsReset) {
    EXPECT_EQ(Shader::Find("No/Such Shader"), nullptr);
    Shader* standard = Shader::Find("Standard");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(Shader::Find("Standard"), standard);
    ShaderDefinition unsupported;
    unsupported.name = "Test/Unsupported";
    unsupported.isSupported = false;
    Shader::Define(unsupported);
    // Support is a flag on the shader and not a condition for finding it: Find still returns an
    // unsupported one.
    EXPECT_FALSE(Shader::Find("Test/Unsupported")->isSupported());

    Shader::EnableKeyword("WATER_MODE_REFLECTIVE");
    Shader::SetGlobalFloat("_WaveScale", 2.0f);
    EXPECT_TRUE(Shader::IsKeywordEnabled("WATER_MODE_REFLECTIVE"));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_WaveScale"), 2.0f);
    standard->setMaximumLOD(301);
    // The id is taken before the reset so that the last check can compare it with the one given
    // afterwards.
    const int id = Shader::PropertyToID("_WaveScale");
    Runtime::reset();
    EXPECT_FALSE(Shader::IsKeywordEnabled("WATER_MODE_REFLECTIVE"));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_WaveScale"), 0.0f);
    // The shader is looked up again by name instead of through the pointer from before the reset;
    // its LOD limit is back at -1, meaning the 301 did not carry over.
    EXPECT_EQ(Shader::Find("Standard")->maximumLOD(), -1);
    EXPECT_EQ(Shader::PropertyToID("_WaveScale"), id);  // ids outlive the reset
}

TEST_F(MaterialTest, PropertyBlocksAreKeptPerRenderer) {
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    auto* r = cube->GetComponent<MeshRenderer>();
    EXPECT_FALSE(r->HasPropertyBlock());
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::green);
    block.SetFloat("_Cutoff", 0.3f);
    r->SetPropertyBlock(block);
    // Clearing the caller's block after handing it over shows that the renderer keeps its own copy
    // of the values.
    block.Clear();
    MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::green);
    EXPECT_FLOAT_EQ(read.GetFloat("_Cutoff"), 0.3f);
    EXPECT_TRUE(block.isEmpty());
    EXPECT_EQ(r->sharedMaterial()->color(), Color::white);  // the material is untouched
}

TEST_F(MaterialTest, ANullShaderIsReported) {
    LogCapture log;
    // The cast picks the overload that takes a shader; Create also accepts a Material*, so a bare
    // nullptr would be ambiguous.
    Material* m = Material::Create(static_cast<Shader*>(nullptr));
    EXPECT_EQ(log.count(LogType::Error), 1);
    // The material still exists without a shader and can be queried: it has no properties and no
    // passes, and SetPass reports failure.
    EXPECT_FALSE(m->HasProperty("_Color"));
    EXPECT_EQ(m->passCount(), 0);
    EXPECT_FALSE(m->SetPass(0));
}

TEST_F(MaterialTest, LightsAndRenderSettingsKeepTheirValuesForTheRun) {
    GameObject* lamp = GameObject::Create<Light>("Lamp");
    auto* light = lamp->GetComponent<Light>();
    EXPECT_EQ(light->type(), LightType::Point);
    EXPECT_FLOAT_EQ(light->intensity(), 1.0f);
    EXPECT_FLOAT_EQ(light->range(), 10.0f);
    light->setIntensity(-2.0f);
    // Negative intensities are raised to zero, so -2 reads back as 0.
    EXPECT_FLOAT_EQ(light->intensity(), 0.0f);
    light->setShadows(LightShadows::Soft);
    EXPECT_EQ(Light::GetLights(LightType::Point, 0), std::vector<Light*>{light});
    light->setEnabled(false);
    // Disabling the component is enough to take the light out of the query; its object stays
    // alive.
    EXPECT_TRUE(Light::GetLights(LightType::Point, 0).empty());

    Material* sky = Material::Create(Shader::Find("Skybox/Procedural"));
    RenderSettings::setSkybox(sky);
    RenderSettings::setFog(true);
    RenderSettings::setAmbientLight(Color::red);
    EXPECT_EQ(RenderSettings::skybox(), sky);
    Runtime::reset();
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
    EXPECT_FALSE(RenderSettings::fog());
    // Only the loss of the red is checked, so the default ambient colour can change without
    // breaking this test.
    EXPECT_NE(RenderSettings::ambientLight(), Color::red);
}

}  // namespace
}  // namespace engine
