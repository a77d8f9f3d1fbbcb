#pragma once
// Gives a group of renderers the lighting lookup shader and a lookup texture baked on the CPU from
// a small lighting model: a three-colour diffuse ramp (columns: light facing, rows: view facing),
// a normalised specular term in the alpha channel, a rim and a translucency term. It bakes only
// inside the editor; the built game uses the texture the level was saved with, clamped.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace game {

class LightingLookupBaker : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LightingLookupBaker, engine::MonoBehaviour>& c);
    // Defines the lookup shader once per process, so Setup's search by name finds it, with its
    // program for the frames backend.
    static void DefineShader();

    void Awake() override;
    void Start() override { Setup(); }

    virtual void Setup();
    virtual void BakePreview();
    virtual void Bake();
    // The editor's refresh of the materials; drops a generated texture no longer in use.
    virtual void Refresh();

    virtual void CollectRenderers();
    virtual void BakeSized(int w, int h);
    virtual void FillTexture(engine::Texture2D* texture);
    virtual void ApplyToMaterials(engine::Shader* shader, engine::Texture2D* texture);
    virtual engine::Color LookupColor(float u, float v);

    float intensity = 1.0f;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    engine::Ref<engine::Shader> lookupShader;
    float diffuseLevel = 1.0f;
    engine::Color litColor = Bytes(188, 158, 118);
    engine::Color midColor = Bytes(86, 91, 108);
    engine::Color shadowColor = Bytes(44, 54, 57);
    float midBand = 0.0f;
    float diffuseFalloff = 0.0f;
    float specularIntensity = 1.0f;
    float gloss = 0.078125f;
    float rimIntensity = 0.0f;
    float rimBias = 0.5f;
    engine::Color rimColor = Bytes(86, 91, 108);
    float translucency = 0.0f;
    engine::Color translucencyColor = Bytes(255, 82, 82);
    int width = 128;
    int height = 128;
    engine::Ref<engine::Texture2D> lookupTexture;
    engine::Ref<engine::Texture2D> generatedTexture;
    int renderQueueOffset = 0;
    bool includeChildren = true;

private:
    static constexpr engine::Color Bytes(int r, int g, int b) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 0.0f};
    }
};

}  // namespace game
