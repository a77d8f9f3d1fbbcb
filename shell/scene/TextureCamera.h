#pragma once
// GlobalTextureCamera renders a copy of the main camera's view into a render texture that every
// shader can sample by a global name, at a rate that follows movement: 40 renders a second while
// the view moves, 20 once it has stood still for 50 frames. TwoTextureImageEffect blits the frame
// through a material fed with two textures and four numbers.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/coroutines/Waits.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace game {

class GlobalTextureCamera : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<GlobalTextureCamera, engine::MonoBehaviour>& c);
    static constexpr std::string_view kGlobalTexture = "_GlobalViewTexture";
    static constexpr std::string_view kCameraObjectName = "Global Texture Camera";
    // Still frames after which the view counts as standing still.
    static constexpr int kStillFrames = 50;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ShowTextureCamera();
    void HideTextureCamera();

    float resolutionScale = 1.0f;
    engine::RenderTextureFormat textureFormat = engine::RenderTextureFormat::ARGB32;
    engine::FilterMode filterMode = engine::FilterMode::Point;
    engine::LayerMask cullingMask{-17};  // every layer but 4
    engine::RenderingPath renderingPath = engine::RenderingPath::VertexLit;
    int movingFrameRate = 40;
    int staticFrameRate = 20;
    bool renderEveryFrame = false;

    engine::RenderTexture* renderTexture() const noexcept { return renderTexture_.get(); }
    engine::Camera* textureCamera() const noexcept { return textureCamera_.get(); }
    engine::GameObject* textureCameraObject() const noexcept { return textureCameraObject_.get(); }
    bool viewIsStatic() const noexcept { return viewIsStatic_; }
    int staticFrames() const noexcept { return staticFrames_; }

private:
    engine::IEnumerator MovingRateLoop();
    engine::IEnumerator StaticRateLoop();

    engine::Ref<engine::RenderTexture> renderTexture_;
    engine::Ref<engine::Camera> textureCamera_;
    engine::Ref<engine::GameObject> textureCameraObject_;
    engine::Vector3 lastPosition_;
    engine::Quaternion lastRotation_{0.0f, 0.0f, 0.0f, 0.0f};  // equals no rotation: the first frame moves
    engine::Ref<engine::Transform> textureCameraTransform_;
    bool renderRequested_ = false;
    bool viewIsStatic_ = false;
    engine::WaitForSeconds movingWait_{0.0f};
    engine::WaitForSeconds staticWait_{0.0f};
    int staticFrames_ = 0;
};

class TwoTextureImageEffect : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TwoTextureImageEffect, engine::MonoBehaviour>& c);
    static constexpr std::string_view kShaderName = "Hidden/Two Texture Blend";
    static constexpr std::string_view kFirstTexture = "_FirstTex";
    static constexpr std::string_view kSecondTexture = "_SecondTex";
    static constexpr std::string_view kBlend = "_Blend";
    static constexpr std::string_view kScale = "_Scale";
    static constexpr std::string_view kParameterA = "_ParamA";
    static constexpr std::string_view kParameterB = "_ParamB";
    // Defines the shader and its blit program (once for the process); the shader for effectShader.
    static engine::Shader* EnsureShader();
    // The blend factor the material gets: blend clamped, into the range, clamped again.
    static float BlendFactor(float blend, float rangeMin, float rangeMax);

    void Start() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    void OnDestroy() override;

    float blend = 0.5f;
    float scale = 1.0f;
    float rangeMin = 0.0f;
    float rangeMax = 1.0f;
    float parameterA = 0.2f;
    float parameterB = 0.1f;
    engine::Ref<engine::Texture> firstTexture;
    engine::Ref<engine::Texture> secondTexture;
    engine::Ref<engine::Shader> effectShader;

    engine::Material* effectMaterial() const noexcept { return effectMaterial_.get(); }

private:
    engine::Ref<engine::Material> effectMaterial_;
};

}  // namespace game
