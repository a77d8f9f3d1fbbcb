#pragma once
// TextureSheetAnimator: a flip-book of columns × rows frames at a fixed rate on the listed
// texture properties of its material (the renderer's private instance, else a private copy of a
// projector's), frames left to right, top row first; optionally it feeds the shader the next
// frame's offset and a blend factor. Without loop it stops on its last frame.
//
// TextureScroll slides one texture property's offset at a constant speed, without wrapping.

#include <vector>

#include "effects/controller/EffectEvents.h"
#include "effects/packs/PackTexts.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Material.h"

namespace effects {

class TextureSheetAnimator : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TextureSheetAnimator, engine::MonoBehaviour>& c);
    int columns = 4;
    int rows = 4;
    int framesPerSecond = 30;
    bool loop = true;
    bool reverse = false;
    bool blendFrames = false;
    std::vector<TexturePropertyName> textureProperties{TexturePropertyName::MainTex};

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Restart();

    bool animating() const noexcept { return animating_; }
    int currentFrame() const noexcept { return currentFrame_; }
    // The offset of a shown frame.
    engine::Vector2 FrameOffset(int shown) const;

private:
    engine::Material* lookUp();
    int shownFrame(int frame) const { return reverse ? frameCount_ - frame - 1 : frame; }

    NotCopied<bool> started_;
    NotCopied<engine::Ref<engine::Material>> material_;
    float startTime_ = 0.0f;
    bool animating_ = false;
    int currentFrame_ = 0;
    int frameCount_ = 16;
    float blendTimer_ = 0.0f;
    engine::Vector2 tileSize_ = engine::Vector2(0.25f, 0.25f);
};

class TextureScroll : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TextureScroll, engine::MonoBehaviour>& c);
    engine::Vector2 scrollSpeed = engine::Vector2(1, 0);
    TexturePropertyName propertyName = TexturePropertyName::MainTex;

    void Start() override;
    void Update() override;
    engine::Vector2 offset() const noexcept { return offset_; }

private:
    engine::Vector2 offset_;
    NotCopied<engine::Ref<engine::Material>> material_;
};

// The material an effect script animates: the renderer's shared material or private instance;
// else the projector's material or its private copy; else none.
engine::Material* EffectMaterial(engine::Component& component, bool rendererShared = false,
                                 bool projectorShared = false);

}  // namespace effects
