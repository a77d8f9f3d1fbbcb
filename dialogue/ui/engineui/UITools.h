#pragma once
// Helpers every engine-UI dialogue user interface uses: the event system, sprites from
// textures, rich-text italics, focus, and the text-changed notice.

#include <string>

#include "dialogue/core/conversation/FormattedText.h"
#include "engine/animation/AnimatorStateInfo.h"

namespace engine {
class Selectable;
class Sprite;
class Text;
class Texture2D;
}  // namespace engine

namespace dialogue {

class UITools {
public:
    // Makes an event system object (with an input module) when the scene has none.
    static void RequireEventSystem();
    static int GetAnimatorNameHash(const engine::AnimatorStateInfo& info) { return info.fullPathHash; }
    static void ClearSpriteCache();
    // A sprite over the whole texture, pivot at its corner, made once per texture.
    static engine::Sprite* CreateSprite(engine::Texture2D* texture);
    // The plain text, in italic tags when the formatted text is italic.
    static std::string GetUIFormattedText(const FormattedText* formattedText);
    // Tells the label's nearest receiver above it (looked up per label) that its text changed.
    static void SendTextChangeMessage(engine::Text* label);
    // Selects when nothing is selected, or always with allowStealFocus.
    static void Select(engine::Selectable* selectable, bool allowStealFocus = false);
};

}  // namespace dialogue
