#pragma once
// Shadow and Outline: effects on a graphic's drawing, recorded as settings: a copy of the
// graphic offset by effectDistance in effectColor (the outline draws four, one per diagonal).

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// Base of the effects that change how a graphic draws.
class BaseMeshEffect : public UIBehaviour {
public:
    static void Describe(reflection::ClassBuilder<BaseMeshEffect, UIBehaviour>& c);
    // The graphic on the same object.
    Graphic* graphic() const;

protected:
    BaseMeshEffect() = default;
    BaseMeshEffect(const BaseMeshEffect&) = default;
};

class Shadow : public BaseMeshEffect {
public:
    Shadow() = default;
    Shadow(const Shadow&) = default;
    static void Describe(reflection::ClassBuilder<Shadow, BaseMeshEffect>& c);

    Color effectColor() const noexcept { return effectColor_; }
    void setEffectColor(Color value) noexcept { effectColor_ = value; }
    // Each axis kept within +-600.
    Vector2 effectDistance() const noexcept { return effectDistance_; }
    void setEffectDistance(Vector2 value) noexcept;
    bool useGraphicAlpha() const noexcept { return useGraphicAlpha_; }
    void setUseGraphicAlpha(bool value) noexcept { useGraphicAlpha_ = value; }
    // The offsets of the copies drawn under the graphic.
    virtual std::vector<Vector2> copyOffsets() const { return {effectDistance_}; }
    // The colour of the copies: the effect colour, with the graphic's alpha when asked.
    Color copyColor() const;

private:
    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

class Outline : public Shadow {
public:
    Outline() = default;
    Outline(const Outline&) = default;
    static void Describe(reflection::ClassBuilder<Outline, Shadow>& c);

    std::vector<Vector2> copyOffsets() const override;
};

}  // namespace engine
