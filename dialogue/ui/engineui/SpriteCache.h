#pragma once
// Sprites made from textures, one per texture for the whole run, keyed by the texture's
// instance id; emptied by the stand-in's reset.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace dialogue {

class SpriteCache {
public:
    // The sprite made for the texture, or null.
    static engine::Sprite* GetSprite(const engine::Texture2D* texture);
    // False (and nothing changes) when the texture already has one, or either is missing.
    static bool Add(const engine::Texture2D* texture, engine::Sprite* sprite);
    static int Count();
    static void Clear();
};

}  // namespace dialogue
