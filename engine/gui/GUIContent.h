/*
 * Bundles the parts of a control's content as public fields; each constructor fills the parts it
 * is given and leaves the others at their defaults.
 */
#pragma once
// What a control shows: a text, an image, or both, and a tooltip.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class GUIContent {
public:
    GUIContent() = default;
    explicit GUIContent(std::string_view text) : text(text) {}
    explicit GUIContent(Texture* image) : image(image) {}
    GUIContent(std::string_view text, Texture* image) : text(text), image(image) {}
    // A second string is the tooltip, never more text.
    GUIContent(std::string_view text, std::string_view tooltip) : text(text), tooltip(tooltip) {}
    GUIContent(Texture* image, std::string_view tooltip) : image(image), tooltip(tooltip) {}
    GUIContent(std::string_view text, Texture* image, std::string_view tooltip)
        : text(text), image(image), tooltip(tooltip) {}

    // Empty content.
    static const GUIContent none;

    std::string text;
    Ref<Texture> image;
    std::string tooltip;
};

// Defined below the class because a member of the class's own type needs that type complete;
// inline lets many source files include it.
inline const GUIContent GUIContent::none{};

}  // namespace engine
