#pragma once
// LODGroup: levels of detail. Each level names renderers and the screen-relative height (the
// group's size over the view's height, times QualitySettings::lodBias) above which it is used;
// below the last level the group is culled. The render step shows only the chosen level's
// renderers to each camera.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Renderer;

struct LOD {
    float screenRelativeTransitionHeight = 0.0f;
    float fadeTransitionWidth = 0.0f;
    std::vector<Renderer*> renderers;

    LOD() = default;
    LOD(float height, std::vector<Renderer*> renderers_)
        : screenRelativeTransitionHeight(height), renderers(std::move(renderers_)) {}
};

enum class LODFadeMode { None = 0, CrossFade = 1, SpeedTree = 2 };

class LODGroup final : public Component {
public:
    LODGroup() = default;
    LODGroup(const LODGroup& other) = default;

    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool value);
    // Levels from the most detailed; heights should fall from level to level.
    void SetLODs(const std::vector<LOD>& lods);
    std::vector<LOD> GetLODs() const;
    int lodCount() const noexcept { return static_cast<int>(lods_.size()); }
    // Size and reference point from the renderers' boxes, in the group's local space.
    void RecalculateBounds();
    float size() const noexcept { return size_; }
    void setSize(float value) noexcept { size_ = value; }
    Vector3 localReferencePoint() const noexcept { return localReferencePoint_; }
    void setLocalReferencePoint(Vector3 value) noexcept { localReferencePoint_ = value; }
    // A level to show whatever the distance; -1 returns to choosing by size.
    void ForceLOD(int index) noexcept { forced_ = index; }
    int forcedLOD() const noexcept { return forced_; }
    LODFadeMode fadeMode() const noexcept { return fadeMode_; }
    void setFadeMode(LODFadeMode value) noexcept { fadeMode_ = value; }
    bool animateCrossFading() const noexcept { return animateCrossFading_; }
    void setAnimateCrossFading(bool value) noexcept { animateCrossFading_ = value; }

    // The level this camera sees (-1: culled), and the relative height it is chosen by.
    int ActiveLOD(const Camera* camera) const;
    float RelativeHeight(const Camera* camera) const;
    // Whether the renderer belongs to some level of the group.
    bool Contains(const Renderer* renderer) const;
    bool ContainsAtLevel(const Renderer* renderer, int level) const;

protected:
    bool lifecycleEnabled() const noexcept override { return enabled_; }
    void onEnabled() override;
    void onDisabled() override;

private:
    struct Level {
        float height = 0.0f;
        float fadeWidth = 0.0f;
        std::vector<Ref<Renderer>> renderers;
    };
    std::vector<Level> lods_;
    Vector3 localReferencePoint_;
    float size_ = 1.0f;
    int forced_ = -1;
    LODFadeMode fadeMode_ = LODFadeMode::None;
    bool animateCrossFading_ = false;
    bool enabled_ = true;
};

}  // namespace engine
