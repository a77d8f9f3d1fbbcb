/*
 * Animates an effect's material by moving texture coordinates, either stepping through the tiles
 * of a sheet or sliding the texture steadily. The sheet animator derives its frame from the time
 * since Restart, so a slow frame skips tiles rather than delaying the animation. Both find their
 * material through one helper, but the animator looks it up on each update while the scroller
 * keeps the one found in Start.
 */
#include "effects/packs/TextureSheetAnimator.h"

#include <algorithm>
#include <cmath>

#include "effects/controller/OwnedAssets.h"
#include "effects/packs/ColorHueUtility.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"

namespace effects {

// A renderer takes precedence over a projector on the same object. The flags choose between the
// shared material and one of the component's own, and the result is null when neither component
// exists.
engine::Material* EffectMaterial(engine::Component& component, bool rendererShared, bool projectorShared) {
    if (auto* r = component.GetComponent<engine::Renderer>()) return rendererShared ? r->sharedMaterial() : OwnedAssets::InstanceOf(*r);
    if (auto* p = component.GetComponent<engine::Projector>())
        return projectorShared ? p->material() : ColorHueUtility::GetPrivateProjectorMaterial(p);
    return nullptr;
}

void TextureSheetAnimator::Describe(engine::reflection::ClassBuilder<TextureSheetAnimator, engine::MonoBehaviour>& c) {
    c.field("columns", &TextureSheetAnimator::columns);
    c.field("rows", &TextureSheetAnimator::rows);
    c.field("framesPerSecond", &TextureSheetAnimator::framesPerSecond);
    c.field("loop", &TextureSheetAnimator::loop);
    c.field("reverse", &TextureSheetAnimator::reverse);
    c.field("blendFrames", &TextureSheetAnimator::blendFrames);
    c.field("textureProperties", &TextureSheetAnimator::textureProperties);
}

engine::Material* TextureSheetAnimator::lookUp() {
    engine::Material* m = EffectMaterial(*this);
    material_ = engine::Ref<engine::Material>(m);
    return m;
}

void TextureSheetAnimator::Start() {
    Restart();
    started_ = true;
}

void TextureSheetAnimator::OnEnable() {
    // The first OnEnable runs before Start, which does the first Restart itself. Later enables
    // replay the sheet from frame 0.
    if (started_) Restart();
}

void TextureSheetAnimator::Restart() {
    engine::Material* m = lookUp();
    // A sheet of no frames would divide by zero: at least one column and one row.
    const int cols = std::max(columns, 1), rws = std::max(rows, 1);
    // The frame count and tile size are worked out only here, so call Restart after changing
    // columns or rows.
    frameCount_ = cols * rws;
    currentFrame_ = 0;
    animating_ = true;
    tileSize_ = engine::Vector2(1.0f / static_cast<float>(cols), 1.0f / static_cast<float>(rws));
    startTime_ = engine::Time::time();
    if (!m) return;
    for (TexturePropertyName p : textureProperties) {
        m->SetTextureScale(Name(p), tileSize_);
        m->SetTextureOffset(Name(p), engine::Vector2(0, 0));
    }
}

// Frame 0 is the top left tile, and v counts up from the bottom. On a 4 by 2 sheet, frame 5 is
// column 1, row 1: x is 0.25 and y is 1 - 0.5 - 0.5 = 0.
engine::Vector2 TextureSheetAnimator::FrameOffset(int shown) const {
    const int cols = std::max(columns, 1);
    return engine::Vector2(tileSize_.x * static_cast<float>(shown % cols),
                           1.0f - tileSize_.y - tileSize_.y * static_cast<float>(shown / cols));
}

void TextureSheetAnimator::Update() {
    if (!animating_) return;
    engine::Material* m = lookUp();
    const int n = static_cast<int>((engine::Time::time() - startTime_) * static_cast<float>(framesPerSecond));
    // The second remainder handles a negative frame rate: with 8 frames, n = -1 gives -1, then 7.
    const int frame = ((n % frameCount_) + frameCount_) % frameCount_;
    // A lower index than last time means the sheet has wrapped. Returning before any write leaves
    // the last frame on show.
    if (!loop && frame < currentFrame_) {
        animating_ = false;
        return;
    }
    if (blendFrames && frame != currentFrame_) blendTimer_ = 0.0f;
    currentFrame_ = frame;
    if (!m) return;
    const engine::Vector2 offset = FrameOffset(shownFrame(frame));
    for (TexturePropertyName p : textureProperties) {
        m->SetTextureScale(Name(p), tileSize_);
        m->SetTextureOffset(Name(p), offset);
    }
    if (blendFrames) {
        blendTimer_ += engine::Time::deltaTime();
        // The last frame blends into itself, not into frame 0.
        const int next = currentFrame_ == frameCount_ - 1 ? currentFrame_ : currentFrame_ + 1;
        const engine::Vector2 nextOffset = FrameOffset(shownFrame(next));
        m->SetVector(PackTexts::SheetNextFrame, engine::Vector4(tileSize_.x, tileSize_.y, nextOffset.x, nextOffset.y));
        // The blend reaches 1 after one frame's duration: at 10 frames per second, 0.05 seconds
        // gives 0.5.
        m->SetFloat(PackTexts::SheetFrameBlend,
                    engine::Mathf::Clamp01(blendTimer_ * static_cast<float>(framesPerSecond)));
    }
}

void TextureScroll::Describe(engine::reflection::ClassBuilder<TextureScroll, engine::MonoBehaviour>& c) {
    c.field("scrollSpeed", &TextureScroll::scrollSpeed);
    c.field("propertyName", &TextureScroll::propertyName);
}

void TextureScroll::Start() { material_ = engine::Ref<engine::Material>(EffectMaterial(*this)); }

void TextureScroll::Update() {
    // The offset builds up even while there is no material to write it to.
    offset_ = offset_ + scrollSpeed * engine::Time::deltaTime();
    if (engine::Material* m = material_.value.get()) m->SetTextureOffset(Name(propertyName), offset_);
}

}  // namespace effects
