/*
 * Plays a grid of tiles by shifting texture offsets from a coroutine. Start finds the target,
 * ResetAnimation sets tile size and counters, and Stepping then calls StepFrame once per interval.
 * The listed Materials take precedence, then the single material, then the renderer's instance.
 * playing_ asks the coroutine to go on and running_ tells that one exists; the visibility and
 * enabling callbacks work through these two flags.
 */
#include "effects/packs/UvTileAnimator.h"

#include <limits>

#include "effects/controller/EffectTexts.h"
#include "effects/controller/OwnedAssets.h"
#include "effects/packs/ColorHueUtility.h"
#include "engine/math/Random.h"
#include "engine/render/Projector.h"

namespace effects {

void UvTileAnimator::Describe(engine::reflection::ClassBuilder<UvTileAnimator, engine::MonoBehaviour>& c) {
    using C = UvTileAnimator;
    c.field("Materials", &C::Materials);
    c.field("Rows", &C::Rows);
    c.field("Columns", &C::Columns);
    c.field("Fps", &C::Fps);
    c.field("FrameOffset", &C::FrameOffset);
    c.field("Tiling", &C::Tiling);
    c.field("Loop", &C::Loop);
    c.field("Reverse", &C::Reverse);
    c.field("RandomOffset", &C::RandomOffset);
    c.field("AnimateTexture2", &C::AnimateTexture2);
    c.field("AnimateTexture3", &C::AnimateTexture3);
    c.field("AnimateTexture4", &C::AnimateTexture4);
}

// Column and row as a texture offset, rows counted downwards from 1. In a grid of 4 by 4, frame 6
// has q = 1 and gives x = 1.5 - 1 = 0.5 and y = 1 - 0.25 = 0.75.
engine::Vector2 UvTileAnimator::TileOffset(int frame) const {
    const int q = frame / columns();
    return engine::Vector2(static_cast<float>(frame) / static_cast<float>(columns()) - static_cast<float>(q),
                           1.0f - static_cast<float>(q) / static_cast<float>(rows()));
}

// A null scale leaves the tiling as it is, which is how StepFrame moves the offset alone. The
// first texture property is always written, the others only when their flag is set.
void UvTileAnimator::apply(engine::Material& m, const engine::Vector2* scale, engine::Vector2 offset) const {
    const bool flags[4] = {true, AnimateTexture2, AnimateTexture3, AnimateTexture4};
    for (int i = 0; i < 4; ++i) {
        if (!flags[i]) continue;
        const std::string_view property = EffectTexts::TileTextureProperties[static_cast<std::size_t>(i)];
        if (scale) m.SetTextureScale(property, *scale);
        m.SetTextureOffset(property, offset);
    }
}

void UvTileAnimator::Start() {
    // Must come before ResetAnimation, which writes to the target found here.
    InitializeMaterial();
    ResetAnimation();
    started_ = true;
    playing_ = true;
    startStepping();
}

// A projector is considered only when the object has no renderer.
void UvTileAnimator::InitializeMaterial() {
    if (engine::Renderer* r = GetComponent<engine::Renderer>()) {
        renderer_ = engine::Ref<engine::Renderer>(r);
    } else if (engine::Projector* p = GetComponent<engine::Projector>()) {
        if (engine::Material* m = ColorHueUtility::GetPrivateProjectorMaterial(p)) single_ = engine::Ref<engine::Material>(m);
    }
}

void UvTileAnimator::ResetAnimation() {
    totalFrames_ = rows() * columns();
    index_ = columns() - 1;
    stepCount_ = 0;
    // With Fps at zero the wait is infinite, so the animation stays on the tile set by its first
    // step.
    interval_ = Fps == 0.0f ? std::numeric_limits<float>::infinity() : 1.0f / Fps;
    const engine::Vector2 start = TileOffset(columns() - 1);
    // The public field itself is overwritten, either by a random frame or by its own remainder: 18
    // becomes 2 with 16 frames.
    FrameOffset = RandomOffset ? engine::Random::Range(0, totalFrames_) : FrameOffset % totalFrames_;
    // A Tiling of zero on both axes means one tile fills the surface: 4 by 4 gives a scale of 0.25
    // each way.
    const engine::Vector2 scale = (Tiling.x == 0.0f && Tiling.y == 0.0f)
                                      ? engine::Vector2(1.0f / static_cast<float>(columns()), 1.0f / static_cast<float>(rows()))
                                      : Tiling;
    if (!Materials.empty()) {
        for (const auto& ref : Materials)
            if (engine::Material* m = ref.get()) apply(*m, &scale, engine::Vector2(0, 0));
    } else if (engine::Material* m = single_.value.get()) {
        apply(*m, &scale, start);
    } else if (engine::Renderer* r = renderer_.value.get()) {
        if (engine::Material* own = OwnedAssets::InstanceOf(*r)) apply(*own, &scale, start);
    }
}

void UvTileAnimator::StepFrame() {
    if (!renderer_.value && !single_.value && Materials.empty()) return;
    // Counts steps since the reset whatever the direction; without Loop, this count and not the
    // frame index ends the run.
    ++stepCount_;
    index_ += Reverse ? -1 : 1;
    if (index_ >= totalFrames_) index_ = 0;
    if (!Materials.empty()) {
        for (std::size_t i = 0; i < Materials.size(); ++i) {
            engine::Material* m = Materials[i].get();
            if (!m) continue;
            // Each listed material runs ahead by a further FrameOffset. With an offset of 3, index
            // 5 and 16 frames, the first three show frames 8, 11 and 14.
            const int f = (FrameOffset * static_cast<int>(i + 1) + index_) % totalFrames_;
            apply(*m, nullptr, TileOffset(f));
        }
        return;
    }
    // For a single target the offset counts only when it was drawn at random.
    const int f = index_ + (RandomOffset ? FrameOffset : 0);
    if (engine::Material* m = single_.value.get())
        apply(*m, nullptr, TileOffset(f));
    else if (engine::Renderer* r = renderer_.value.get())
        if (engine::Material* own = OwnedAssets::InstanceOf(*r)) apply(*own, nullptr, TileOffset(f));
}

engine::IEnumerator UvTileAnimator::Stepping() {
    running_ = true;
    for (;;) {
        if (!playing_) break;
        // Tested before the step as well, because OnBecameVisible may start the coroutine again
        // after a finished run. The test after the step ends the run without one more wait.
        if (!Loop && stepCount_ == totalFrames_) break;
        StepFrame();
        if (!Loop && stepCount_ == totalFrames_) break;
        co_yield engine::WaitForSeconds(interval_);
    }
    running_ = false;
}

// Starts a coroutine only if none is alive. An object that leaves view and returns within one
// interval thus keeps its old one.
void UvTileAnimator::startStepping() {
    if (!running_) StartCoroutine(Stepping());
}

void UvTileAnimator::OnEnable() {
    if (!started_) return;
    ResetAnimation();
    playing_ = true;
    startStepping();
}

void UvTileAnimator::OnDisable() {
    playing_ = false;
    // Cleared here because a stopped coroutine never reaches its own last line; left true, it
    // would block the next start.
    running_ = false;
    StopAllCoroutines();
}

void UvTileAnimator::OnBecameVisible() {
    playing_ = true;
    startStepping();
}

void UvTileAnimator::OnBecameInvisible() { playing_ = false; }

// The second argument is ignored. The new material shows only while Materials is empty, and the
// animation begins again from its starting frame.
void UvTileAnimator::SetMaterial(engine::Material* material, engine::Vector2) {
    single_ = engine::Ref<engine::Material>(material);
    ResetAnimation();
}

}  // namespace effects
