#pragma once
// The flash at a muzzle: a quad with an additive material and an optional light, driven by the
// shooter's messages. Each Shoot shows the mesh at half opacity with a random roll and lights
// the light at full intensity; both fade out within about a tenth of a second.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace fp {

class fp_MuzzleFlash : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_MuzzleFlash, engine::MonoBehaviour>& c);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Messages.
    void Shoot() { Flash(true); }
    void ShootLightOnly() { Flash(false); }
    void SetFadeSpeed(float fadeSpeed) { FadeSpeed = fadeSpeed; }
    void Flash(bool withMesh);

    float Opacity() const noexcept { return FlashColor.a; }

    float FadeSpeed = 0.075f;
    bool ForceShow = false;
    engine::Color FlashColor{1, 1, 1, 0};
    float LightIntensity = 0.0f;

private:
    engine::Ref<engine::Light> light_;
    engine::Ref<engine::Renderer> renderer_;
    engine::Ref<engine::Material> material_;
};

}  // namespace fp
