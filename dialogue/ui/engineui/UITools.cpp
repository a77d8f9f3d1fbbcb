/*
 * Gives the dialogue user interfaces helpers that act on engine objects. The one thing kept
 * between calls is the sprite cache, which CreateSprite fills and ClearSpriteCache empties. A null
 * argument ends a helper early with null, an empty string or no effect, so callers can pass
 * optional references unchecked.
 */
#include "dialogue/ui/engineui/UITools.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/ui/engineui/EngineUITexts.h"
#include "dialogue/ui/engineui/SpriteCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"

namespace dialogue {

void UITools::RequireEventSystem() {
    if (engine::Object::FindObjectOfType<engine::EventSystem>()) return;
    // The log setting decides only about the warning; the object is made either way.
    if (DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(std::string(LogPrefix) +
                                  " The scene is missing an EventSystem. Adding one with a StandaloneInputModule.");
    engine::GameObject* go = engine::GameObject::Create(std::string(EngineUITexts::EventSystemObjectName));
    go->AddComponent<engine::EventSystem>();
    go->AddComponent<engine::StandaloneInputModule>();
}

void UITools::ClearSpriteCache() { SpriteCache::Clear(); }

engine::Sprite* UITools::CreateSprite(engine::Texture2D* texture) {
    if (!texture) return nullptr;
    // A texture seen before gives back the same sprite, so its users share one object. A new 64 by
    // 32 texture gets the rectangle 0, 0, 64, 32.
    if (engine::Sprite* cached = SpriteCache::GetSprite(texture)) return cached;
    engine::Sprite* sprite = engine::Sprite::Create(
        texture, engine::Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        engine::Vector2(0.0f, 0.0f));
    SpriteCache::Add(texture, sprite);
    return sprite;
}

std::string UITools::GetUIFormattedText(const FormattedText* formattedText) {
    if (!formattedText) return {};
    if (!formattedText->italic) return formattedText->text;
    return std::string(RichText::ItalicOpen) + formattedText->text + std::string(RichText::ItalicClose);
}

void UITools::SendTextChangeMessage(engine::Text* label) {
    if (!label) return;
    // Each label tells its own receiver: a receiver cached from another label would be the wrong one.
    for (engine::Transform* t = label->transform()->parent(); t; t = t->parent()) {
        for (engine::MonoBehaviour* b : t->gameObject()->GetComponents<engine::MonoBehaviour>()) {
            // The nearest ancestor with a behaviour that has this method gets the message, and the
            // return below ends the climb, so receivers higher up hear nothing. The label's own
            // object is not asked.
            if (!engine::reflection::ClassOf(*b).findMethod(EngineUITexts::TextChangedMessage)) continue;
            t->gameObject()->SendMessage(EngineUITexts::TextChangedMessage, engine::reflection::Value(label),
                                         engine::SendMessageOptions::DontRequireReceiver);
            return;
        }
    }
}

void UITools::Select(engine::Selectable* selectable, bool allowStealFocus) {
    engine::EventSystem* eventSystem = engine::EventSystem::current();
    if (!eventSystem || !selectable) return;
    if (eventSystem->currentSelectedGameObject() && !allowStealFocus) return;
    eventSystem->SetSelectedGameObject(selectable->gameObject());
    selectable->Select();
    engine::BaseEventData none(eventSystem);
    selectable->OnSelect(none);
}

engine::GameObject* UITools::CounterpartInCopy(const engine::GameObject* target, const engine::GameObject* original,
                                              engine::GameObject* copy) {
    if (!target || !original || !copy) return nullptr;
    std::vector<int> path;
    const engine::Transform* t = target->transform();
    // Indices are gathered from the target upwards and read back in reverse. For the second child
    // of the root's first child the path is 1, 0, and the walk down takes child 0, then child 1.
    // If the target is the original itself, the path stays empty and the result is the copy's
    // root.
    for (; t && t != original->transform(); t = t->parent()) path.push_back(t->GetSiblingIndex());
    if (!t) return nullptr;
    engine::Transform* at = copy->transform();
    for (auto index = path.rbegin(); index != path.rend(); ++index) {
        // Too few children give null, but children reordered in the copy would lead to the wrong
        // object, so call this before rearranging it.
        if (*index >= at->childCount()) return nullptr;
        at = at->GetChild(*index);
    }
    return at->gameObject();
}

}  // namespace dialogue
