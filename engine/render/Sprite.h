#pragma once
// A rectangle of a texture with a pivot, as UI images and portraits draw it. The engine owns
// sprites made with Create.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture2D;

class Sprite final : public Object {
public:
    // `rect` in pixels of the texture; `pivot` relative to the rect (0.5, 0.5 is its centre).
    static Sprite* Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit = 100.0f);

    Texture2D* texture() const noexcept { return texture_.get(); }
    const Rect& rect() const noexcept { return rect_; }
    const Rect& textureRect() const noexcept { return rect_; }
    // The pivot in pixels from the rect's lower-left corner, as the engine reports it.
    Vector2 pivot() const noexcept { return Vector2(pivot_.x * rect_.width, pivot_.y * rect_.height); }
    float pixelsPerUnit() const noexcept { return pixelsPerUnit_; }

    Sprite(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit);

private:
    Ref<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
