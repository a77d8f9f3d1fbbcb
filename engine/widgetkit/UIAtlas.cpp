/*
 * Keeps sprite records in a plain list and looks them up by exact name.
 */
#include "engine/widgetkit/UIAtlas.h"

#include "engine/reflection/ClassBuilder.h"

namespace engine {

void UIAtlas::Describe(reflection::ClassBuilder<UIAtlas, MonoBehaviour>&) {}

void UIAtlas::AddSprite(std::string name, int width, int height) {
    spriteList.push_back({std::move(name), width, height});
}

const UIAtlas::SpriteData* UIAtlas::GetSprite(std::string_view name) const {
    // The first match wins; the pointer returned is good only until spriteList changes.
    for (const SpriteData& s : spriteList)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace engine
