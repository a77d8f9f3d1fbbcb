/*
 * Makes the staging pieces that scene builders share: light, plain textures and a glowing prefab.
 * Each call creates new objects, so a builder calls these while its own scene is being built and
 * keeps the returned pointer for wiring.
 */
#include "tools/demo/showcase/ShowcaseParts.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Prefab.h"

namespace demo::showcase::stage {

void Sun() {
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->transform()->setRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->setType(engine::LightType::Directional);
    light->setColor(engine::Color(1.0f, 0.95f, 0.85f, 1.0f));
    engine::RenderSettings::setAmbientLight(engine::Color(0.35f, 0.38f, 0.45f, 1.0f));
}

engine::Texture2D* Swatch(int width, int height, engine::Color color) {
    engine::Texture2D* texture = engine::Texture2D::Create(width, height);
    // One colour per pixel, so 64 by 64 gives 4096 entries. The product is taken in int before it
    // is widened, so it must be positive and fit there.
    texture->SetPixels(std::vector<engine::Color>(static_cast<std::size_t>(width * height), color));
    texture->Apply();
    return texture;
}

engine::GameObject* Ember() {
    return engine::Prefab::Create("Ember", [](engine::GameObject& root) {
        root.AddComponent<engine::MeshFilter>()->setSharedMesh(
            engine::PrimitiveMesh(engine::PrimitiveType::Sphere));
        // An unlit shader keeps the ember equally bright whatever the scene's lights do.
        engine::Material* glow = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
        glow->setColor(engine::Color(1.0f, 0.55f, 0.1f, 1.0f));
        root.AddComponent<engine::MeshRenderer>()->setSharedMaterial(glow);
        root.transform()->setLocalScale(engine::Vector3(0.5f, 0.5f, 0.5f));
    });
}

}  // namespace demo::showcase::stage
