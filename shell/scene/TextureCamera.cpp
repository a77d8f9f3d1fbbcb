/*
 * Renders a second view of the scene into a globally bound texture at a throttled rate, and
 * separately blends two textures over the frame in a blit. Two coroutines raise renderRequested_,
 * one while viewIsStatic_ is false and the other while it is true; Update sets that flag from the
 * camera's movement and turns a request into an enabled camera. With renderEveryFrame set at
 * start, no coroutine runs and Update leaves the camera alone. The image effect shares no state
 * with the camera: EnsureShader defines its shader, Start builds a material from effectShader, and
 * OnRenderImage feeds that material every time it blits.
 */
#include "shell/scene/TextureCamera.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/GLShaderTable.h"

namespace game {

using namespace engine;

// ---- Texture camera ---------------------------------------------------------------------------

void GlobalTextureCamera::Describe(reflection::ClassBuilder<GlobalTextureCamera, MonoBehaviour>& c) {
    c.field("resolutionScale", &GlobalTextureCamera::resolutionScale);
    c.field("cullingMask", &GlobalTextureCamera::cullingMask);
    c.field("movingFrameRate", &GlobalTextureCamera::movingFrameRate);
    c.field("staticFrameRate", &GlobalTextureCamera::staticFrameRate);
    c.field("renderEveryFrame", &GlobalTextureCamera::renderEveryFrame);
    c.method("ShowTextureCamera", &GlobalTextureCamera::ShowTextureCamera);
    c.method("HideTextureCamera", &GlobalTextureCamera::HideTextureCamera);
}

void GlobalTextureCamera::Start() {
    // Read once here to decide whether the loops exist, so clearing renderEveryFrame later starts
    // none of them.
    if (!renderEveryFrame) {
        movingWait_ = WaitForSeconds(1.0f / static_cast<float>(movingFrameRate));
        staticWait_ = WaitForSeconds(1.0f / static_cast<float>(staticFrameRate));
        // Raised up front so that the first Update renders without waiting for a loop. A rate of 0
        // starts no loop: with staticFrameRate 0 and a positive moving rate, the texture keeps its
        // last image while the view stands still.
        renderRequested_ = true;
        if (movingFrameRate > 0) StartCoroutine(MovingRateLoop());
        if (staticFrameRate > 0) StartCoroutine(StaticRateLoop());
    }
    textureCameraObject_ = GameObject::Create(std::string(kCameraObjectName));
    textureCamera_ = textureCameraObject_->AddComponent<Camera>();
    Ref<Camera> main = Camera::main();
    // The copy comes before the setters below, which would otherwise be overwritten by the main
    // camera's values. A main camera must exist by now, as its transform is used for the
    // parenting.
    textureCamera_->CopyFrom(main.get());
    textureCamera_->setDepth(textureCamera_->depth() + 1.0f);
    textureCamera_->setCullingMask(cullingMask);
    textureCamera_->setRenderingPath(renderingPath);
    // As a child of the main camera, this one follows its movement without any code in Update.
    textureCameraObject_->transform()->SetParent(main->transform());

    // The size is taken once: a scale of 0.5 on a 1920 by 1080 screen gives 960 by 540, and a
    // later change of screen size or scale does not resize it.
    renderTexture_ = RenderTexture::Create(Mathf::RoundToInt(resolutionScale * static_cast<float>(Screen::width())),
                                           Mathf::RoundToInt(resolutionScale * static_cast<float>(Screen::height())),
                                           16, textureFormat);
    renderTexture_->DiscardContents();
    renderTexture_->setFilterMode(filterMode);
    textureCamera_->setTargetTexture(renderTexture_.get());

    textureCameraTransform_ = textureCamera_->transform();
    lastPosition_ = textureCameraTransform_->position();
    Shader::SetGlobalTexture(kGlobalTexture, renderTexture_.get());
}

IEnumerator GlobalTextureCamera::MovingRateLoop() {
    for (;;) {
        if (!viewIsStatic_) renderRequested_ = true;
        co_await movingWait_;
    }
}

IEnumerator GlobalTextureCamera::StaticRateLoop() {
    for (;;) {
        if (viewIsStatic_) renderRequested_ = true;
        co_await staticWait_;
    }
}

void GlobalTextureCamera::Update() {
    if (renderEveryFrame || !textureCamera_) return;
    const Vector3 position = textureCameraTransform_->position();
    const Quaternion rotation = textureCameraTransform_->rotation();
    // The squared limit allows about 0.003 units of movement a frame. Since lastPosition_ is
    // refreshed every frame, a drift slower than that still counts as standing still, however far
    // it adds up.
    if ((position - lastPosition_).sqrMagnitude() <= 0.00001f && rotation == lastRotation_) {
        // With kStillFrames at 50 the count has to exceed 49, so the fiftieth still frame in a row
        // sets the flag; one moving frame starts the count again.
        if (++staticFrames_ > kStillFrames - 1) viewIsStatic_ = true;
    } else {
        staticFrames_ = 0;
        viewIsStatic_ = false;
    }
    lastPosition_ = position;
    lastRotation_ = rotation;
    // A request enables the camera for this frame, and the next Update without a new request
    // disables it again, so the texture holds its last image in between.
    if (renderRequested_) {
        if (!textureCamera_->enabled()) textureCamera_->setEnabled(true);
        // A moving rate below 1 never clears a request: the camera then renders every frame.
        if (movingFrameRate >= 1) renderRequested_ = false;
    } else if (textureCamera_->enabled()) {
        textureCamera_->setEnabled(false);
    }
}

void GlobalTextureCamera::ShowTextureCamera() {
    if (textureCameraObject_) textureCameraObject_->SetActive(true);
}

void GlobalTextureCamera::HideTextureCamera() {
    if (textureCameraObject_) textureCameraObject_->SetActive(false);
}

void GlobalTextureCamera::OnDestroy() {
    // The camera object hangs under the main camera, not under this object, so it has to be
    // destroyed by hand. It goes before the render texture it draws into, and the null checks
    // cover a component destroyed before its Start.
    if (textureCameraObject_) Object::DestroyImmediate(textureCameraObject_.get());
    textureCameraObject_ = nullptr;
    textureCamera_ = nullptr;
    if (renderTexture_) Object::DestroyImmediate(renderTexture_.get());
    renderTexture_ = nullptr;
}

// ---- Two-texture image effect -----------------------------------------------------------------

Shader* TwoTextureImageEffect::EnsureShader() {
    // Later calls skip the definition and just look the shader up. With the default numbers the
    // program averages the two textures, mixes in 10 percent of the frame and multiplies the
    // result by 1.2.
    if (!Shader::IsDefined(kShaderName)) {
        ShaderDefinition d;
        d.name = std::string(kShaderName);
        d.properties = {
            {std::string(kFirstTexture), ShaderPropertyType::Texture, 0.0f, Vector4()},
            {std::string(kSecondTexture), ShaderPropertyType::Texture, 0.0f, Vector4()},
            {std::string(kBlend), ShaderPropertyType::Float, 0.5f, Vector4()},
            {std::string(kScale), ShaderPropertyType::Float, 1.0f, Vector4()},
            {std::string(kParameterA), ShaderPropertyType::Float, 0.2f, Vector4()},
            {std::string(kParameterB), ShaderPropertyType::Float, 0.1f, Vector4()},
        };
        Shader::Define(std::move(d));
        // The two textures, tiled by the scale and blended; the frame shows through by
        // parameter B and the result is brightened by parameter A.
        gl::GLShaderTable::RegisterBlit(std::string(kShaderName), {R"(
uniform sampler2D _FirstTex;
uniform sampler2D _SecondTex;
uniform float _Blend;
uniform float _Scale;
uniform float _ParamA;
uniform float _ParamB;
void main() {
    vec2 tiled = uv * _Scale;
    vec4 pair = mix(texture(_FirstTex, tiled), texture(_SecondTex, tiled), _Blend);
    vec3 frame = texture(_MainTex, uv).rgb;
    fragColor = vec4(mix(pair.rgb, frame, clamp(_ParamB, 0.0, 1.0)) * (1.0 + _ParamA), 1.0);
}
)"});
    }
    return Shader::Find(kShaderName);
}

float TwoTextureImageEffect::BlendFactor(float blend, float rangeMin, float rangeMax) {
    // For a blend of 0.25 in a range of 0.2 to 0.6 this gives 0.2 + 0.25 * 0.4 = 0.3. A range with
    // its minimum above its maximum runs backwards, and the outer clamp holds ranges that reach
    // outside 0 to 1.
    return Mathf::Clamp01(rangeMin + Mathf::Clamp01(blend) * (rangeMax - rangeMin));
}

void TwoTextureImageEffect::Describe(reflection::ClassBuilder<TwoTextureImageEffect, MonoBehaviour>& c) {
    c.field("blend", &TwoTextureImageEffect::blend);
    c.field("scale", &TwoTextureImageEffect::scale);
    c.field("rangeMin", &TwoTextureImageEffect::rangeMin);
    c.field("rangeMax", &TwoTextureImageEffect::rangeMax);
    c.field("parameterA", &TwoTextureImageEffect::parameterA);
    c.field("parameterB", &TwoTextureImageEffect::parameterB);
    c.field("firstTexture", &TwoTextureImageEffect::firstTexture);
    c.field("secondTexture", &TwoTextureImageEffect::secondTexture);
    c.field("effectShader", &TwoTextureImageEffect::effectShader);
}

void TwoTextureImageEffect::Start() {
    effectMaterial_ = Material::Create(effectShader.get());
    // While playing, the textures are handed over just this once, so a texture field changed later
    // does not reach the material.
    effectMaterial_->SetTexture(kFirstTexture, firstTexture.get());
    effectMaterial_->SetTexture(kSecondTexture, secondTexture.get());
}

void TwoTextureImageEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!effectMaterial_) return;
    // Outside play mode the fields can be edited at any moment, so the textures are set again on
    // every blit, and a scale below 1 is raised to 1 in the field itself.
    if (!Application::isPlaying()) {
        effectMaterial_->SetTexture(kFirstTexture, firstTexture.get());
        effectMaterial_->SetTexture(kSecondTexture, secondTexture.get());
        scale = Mathf::Max(1.0f, scale);
    }
    effectMaterial_->SetFloat(kBlend, BlendFactor(blend, rangeMin, rangeMax));
    effectMaterial_->SetFloat(kScale, scale);
    effectMaterial_->SetFloat(kParameterA, parameterA);
    effectMaterial_->SetFloat(kParameterB, parameterB);
    Graphics::Blit(source, destination, effectMaterial_.get());
}

void TwoTextureImageEffect::OnDestroy() {
    // Made at run time, so destroyed by its maker.
    if (effectMaterial_) Object::Destroy(effectMaterial_.get());
}

}  // namespace game
