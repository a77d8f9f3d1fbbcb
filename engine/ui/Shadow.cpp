/*
 * Computes the placement and colour of the copies that a shadow or outline adds to a graphic, from
 * settings held in Shadow.
 */
#include "engine/ui/Shadow.h"

#include <algorithm>

#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/Graphic.h"

namespace engine {

void BaseMeshEffect::Describe(reflection::ClassBuilder<BaseMeshEffect, UIBehaviour>&) {}
void Shadow::Describe(reflection::ClassBuilder<Shadow, BaseMeshEffect>&) {}
void Outline::Describe(reflection::ClassBuilder<Outline, Shadow>&) {}

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void Shadow::setEffectDistance(Vector2 value) noexcept {
    effectDistance_ = Vector2(std::clamp(value.x, -600.0f, 600.0f), std::clamp(value.y, -600.0f, 600.0f));
}

Color Shadow::copyColor() const {
    Color c = effectColor_;
    // The two alphas multiply, so the copies fade with the graphic: 0.5 on both gives 0.25. With
    // no graphic on the object, the effect's own alpha stands.
    if (useGraphicAlpha_)
        if (Graphic* g = graphic()) c.a *= g->color().a;
    return c;
}

std::vector<Vector2> Outline::copyOffsets() const {
    Vector2 d = effectDistance();
    return {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)};
}

}  // namespace engine
