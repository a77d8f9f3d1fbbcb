#pragma once
// Helpers every engine-UI dialogue user interface uses: the event system, sprites from
// textures, rich-text italics, focus, and the text-changed notice.

#include <string>

#include "dialogue/core/conversation/FormattedText.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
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
    // The object of `copy` at the place `target` has under `original` (same child indices), or
    // null when the target is not in that tree. Points a copy's references that Instantiate
    // cannot reach (those inside plain records) at the copy's own objects.
    static engine::GameObject* CounterpartInCopy(const engine::GameObject* target, const engine::GameObject* original,
                                                 engine::GameObject* copy);
    template <class T>
    static void RetargetToCopy(engine::Ref<T>& ref, const engine::GameObject* original, engine::GameObject* copy) {
        T* target = ref.get();
        if (!target) return;
        engine::GameObject* counterpart = CounterpartInCopy(target->gameObject(), original, copy);
        if (counterpart) ref = engine::Ref<T>(counterpart->template GetComponent<T>());
    }
};

}  // namespace dialogue
