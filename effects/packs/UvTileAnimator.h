#pragma once
// UvTileAnimator: a texture-sheet animation over Rows × Columns tiles. The texture scale is one
// tile and the offset steps from tile to tile, Fps times a second, on the object's own renderer
// material, on a private copy of a projector's material, on a material handed over with
// SetMaterial, or on each material of `Materials` (shifted FrameOffset × (i + 1) frames). Up to
// three further texture slots move in step. Frame f shows the tile at
// (f / Columns − q, 1 − q / Rows) with q = f ÷ Columns (integer division toward zero); the start
// shows frame Columns − 1. Rows and Columns below 1 count as 1.

#include <vector>

#include "effects/controller/EffectEvents.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace effects {

class UvTileAnimator : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UvTileAnimator, engine::MonoBehaviour>& c);

    std::vector<engine::Ref<engine::Material>> Materials;
    int Rows = 4;
    int Columns = 4;
    float Fps = 20.0f;
    int FrameOffset = 0;
    engine::Vector2 Tiling = engine::Vector2(0, 0);
    bool Loop = true;
    bool Reverse = false;
    bool RandomOffset = false;
    bool AnimateTexture2 = false;
    bool AnimateTexture3 = false;
    bool AnimateTexture4 = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    // The hit's texture coordinate is not used.
    void SetMaterial(engine::Material* material, engine::Vector2 textureCoord);

    void InitializeMaterial();
    void ResetAnimation();
    void StepFrame();

    // The offset of frame f.
    engine::Vector2 TileOffset(int frame) const;

    int index() const noexcept { return index_; }
    int stepCount() const noexcept { return stepCount_; }
    bool playing() const noexcept { return playing_; }
    bool running() const noexcept { return running_; }
    engine::Material* singleMaterial() const noexcept { return single_.value.get(); }

private:
    engine::IEnumerator Stepping();
    void startStepping();
    int rows() const noexcept { return Rows < 1 ? 1 : Rows; }
    int columns() const noexcept { return Columns < 1 ? 1 : Columns; }
    // Scale and offset onto the main texture and each flagged slot.
    void apply(engine::Material& m, const engine::Vector2* scale, engine::Vector2 offset) const;

    NotCopied<bool> started_;
    int index_ = 0;
    int totalFrames_ = 16;
    int stepCount_ = 0;
    float interval_ = 0.05f;
    NotCopied<bool> playing_;
    NotCopied<bool> running_;
    NotCopied<engine::Ref<engine::Renderer>> renderer_;
    NotCopied<engine::Ref<engine::Material>> single_;
};

}  // namespace effects
