/*
 * Holds the marks and the four fade numbers in one static State that the members reach through
 * Static(). Add puts a mark at the back of the list and calls FadeOldest, which lowers the alpha
 * of the entries at the front. Both setters end in Recalculate, which derives the solid count and
 * the fade step, so the four numbers stay in step with each other. How far a mark has faded is
 * kept nowhere but in the alpha of its own material.
 */
#include "combat/impacts/fp_DecalManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/FrameHooks.h"
#include "framework/utility/fp_3DUtility.h"
#include "framework/utility/fp_Utility.h"

namespace fp {

namespace {

// The defaults agree with what Recalculate would derive: 100 - 20 = 80 solid marks and a step of 1
// / 20 = 0.05.
struct State {
    std::vector<engine::Ref<engine::GameObject>> decals;
    float capacity = 100.0f;
    float fadingCount = 20.0f;
    float solidCount = 80.0f;
    float fadeStep = 0.05f;
};

State& Static() {
    // The initializer runs once, on first use, so the reset hook is added once; Reset assigns over
    // the state and does not run it again.
    static State state = [] {
        engine::detail::FrameHooks::AddReset(&fp_DecalManager::Reset);
        return State{};
    }();
    return state;
}

// The mark's own copy of its material, which goes with the mark.
engine::Material* MaterialOf(engine::GameObject* decal) {
    return fp_3DUtility::OwnMaterial(decal ? decal->GetComponent<engine::Renderer>() : nullptr);
}

}  // namespace

fp_DecalManager& fp_DecalManager::Instance() {
    static fp_DecalManager instance;
    return instance;
}

const std::vector<engine::Ref<engine::GameObject>>& fp_DecalManager::Decals() { return Static().decals; }
float fp_DecalManager::Capacity() { return Static().capacity; }
float fp_DecalManager::FadingCount() { return Static().fadingCount; }
float fp_DecalManager::SolidCount() { return Static().solidCount; }
float fp_DecalManager::FadeStep() { return Static().fadeStep; }

void fp_DecalManager::setCapacity(float value) {
    if (!std::isfinite(value)) {
        engine::Debug::LogError(kCountError);
        return;
    }
    Static().capacity = value;
    Recalculate();
}

void fp_DecalManager::setFadingCount(float value) {
    State& s = Static();
    // A negative span would put the solid count above the capacity.
    if (!std::isfinite(value) || value < 0.0f) {
        engine::Debug::LogError(kCountError);
        return;
    }
    if (value > s.capacity) {
        engine::Debug::LogError(kFadingCountError);
        return;
    }
    s.fadingCount = value;
    Recalculate();
}

void fp_DecalManager::Recalculate() {
    State& s = Static();
    // The fading count wins: asking for a capacity of 10 with a fading count of 20 gives a
    // capacity of 20 and a solid count of 0.
    if (s.capacity < s.fadingCount) s.capacity = s.fadingCount;
    s.solidCount = s.capacity - s.fadingCount;
    // 1 / FadingCount, as the capacity cancels out. With a capacity of 0, a span of 0 or one too
    // narrow to divide by, a mark past the solid count fades out in one step: a step that is not
    // a number would keep every mark for good.
    float step = s.capacity / s.fadingCount / s.capacity;
    // Covers a capacity / fadingCount that overflows while 1 / fadingCount is still a finite
    // number.
    if (!std::isfinite(step)) step = 1.0f / s.fadingCount;
    s.fadeStep = std::isfinite(step) && step > 0.0f ? step : 1.0f;
}

void fp_DecalManager::Reset() { Static() = State{}; }

void fp_DecalManager::Add(engine::GameObject* decal) {
    if (!decal) return;
    auto& decals = Static().decals;
    // A mark added again moves to the back as the newest; listed twice, it could fade twice per
    // call.
    auto it = std::find_if(decals.begin(), decals.end(), [decal](const auto& d) { return d.get() == decal; });
    if (it != decals.end()) decals.erase(it);
    // A reused mark may come back faded, and FadeOldest judges by alpha, so it starts opaque.
    if (engine::Material* m = MaterialOf(decal)) {
        engine::Color c = m->color();
        c.a = 1.0f;
        m->setColor(c);
    }
    decals.emplace_back(decal);
    FadeOldest();
}

void fp_DecalManager::FadeOldest() {
    State& s = Static();
    auto& decals = s.decals;
    const float n = static_cast<float>(decals.size());
    if (n > s.solidCount) {
        // Entries 0 up to n - solidCount fade: with 81 marks and a solid count of 80 only entry 0,
        // with 100 marks entries 0 to 19. At a step of 0.05 a mark lasts about 20 further
        // additions.
        for (int i = 0; static_cast<float>(i) < n - s.solidCount; ++i) {
            if (engine::Material* m = MaterialOf(decals[static_cast<std::size_t>(i)].get())) {
                engine::Color c = m->color();
                c.a -= s.fadeStep;
                m->setColor(c);
            }
        }
    }
    if (decals.empty()) return;
    engine::GameObject* oldest = decals.front().get();
    // An entry that reads null uses up this call's one removal; one further back still counts in n
    // until it reaches the front.
    if (!oldest) {
        decals.erase(decals.begin());
        return;
    }
    engine::Material* m = MaterialOf(oldest);
    if (m && m->color().a <= 0.0f) {
        decals.erase(decals.begin());
        fp_Utility::Destroy(oldest);
    }
}

void fp_DecalManager::LogCounts() {
    int solid = 0, fading = 0;
    for (const auto& d : Static().decals) {
        engine::Material* m = MaterialOf(d.get());
        if (!m) continue;
        // The exact comparison works because Add writes exactly 1. Marks without a material count
        // only in the total, so the two numbers may add up to less.
        if (m->color().a == 1.0f)
            ++solid;
        else
            ++fading;
    }
    engine::Debug::Log("Decals: " + std::to_string(Static().decals.size()) + ", solid: " + std::to_string(solid) +
                       ", fading: " + std::to_string(fading));
}

}  // namespace fp
