#pragma once
// UIAtlas: a named set of sprites (their names and pixel sizes) that sprite widgets draw from.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MonoBehaviour.h"

namespace engine {

class UIAtlas : public MonoBehaviour {
public:
    struct SpriteData {
        std::string name;
        int width = 0;
        int height = 0;
    };

    static void Describe(reflection::ClassBuilder<UIAtlas, MonoBehaviour>& c);
    UIAtlas() = default;
    UIAtlas(const UIAtlas&) = default;

    std::vector<SpriteData> spriteList;

    void AddSprite(std::string name, int width, int height);
    // Null when the atlas has no sprite of that name.
    const SpriteData* GetSprite(std::string_view name) const;
};

}  // namespace engine
