/*
 * Create checks its arguments and hands the new sprite to the World, which keeps it alive; the
 * constructor checks nothing and only installs the function that clones a sprite.
 */
#include "engine/render/Sprite.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"

namespace engine {

Sprite::Sprite(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit)
    : texture_(texture), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {
    cloneFunction_ = [](const Object& o) -> Object* { return new Sprite(static_cast<const Sprite&>(o)); };
}

Sprite* Sprite::Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit) {
    // The far edges may touch the texture's size: on a 64-pixel width, x 32 with width 32 passes
    // and width 33 fails. Without a texture the rectangle is not checked.
    if (texture && (rect.x < 0 || rect.y < 0 || rect.xMax() > static_cast<float>(texture->width()) ||
                    rect.yMax() > static_cast<float>(texture->height()))) {
        Debug::LogError("Sprite.Create: the rectangle lies outside the texture.");
        return nullptr;
    }
    if (pixelsPerUnit <= 0.0f) {
        Debug::LogError("Sprite.Create: pixels per unit must be positive.");
        return nullptr;
    }
    auto sprite = std::make_unique<Sprite>(texture, rect, pivot, pixelsPerUnit);
    Sprite* raw = sprite.get();
    detail::World::get().adoptAsset(std::move(sprite));
    return raw;
}

}  // namespace engine
