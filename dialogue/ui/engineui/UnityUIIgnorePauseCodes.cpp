/*
 * Strips the codes from a text in two passes, one frame apart, started only when the code prefix
 * is found; Awake must have cached the text before CheckText can do anything.
 */
#include "dialogue/ui/engineui/UnityUIIgnorePauseCodes.h"

#include "dialogue/ui/engineui/EngineUITexts.h"
#include "dialogue/ui/engineui/UnityUITypewriterEffect.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void UnityUIIgnorePauseCodes::Describe(engine::reflection::ClassBuilder<UnityUIIgnorePauseCodes, engine::MonoBehaviour>& c) {
    c.method("CheckText", &UnityUIIgnorePauseCodes::CheckText);
}

void UnityUIIgnorePauseCodes::Awake() { text_ = engine::Ref<engine::Text>(GetComponent<engine::Text>()); }

void UnityUIIgnorePauseCodes::CheckText() {
    engine::Text* t = text_.get();
    if (t && t->text().find(EngineUITexts::CodePrefix) != std::string::npos) StartCoroutine(Clean());
}

engine::IEnumerator UnityUIIgnorePauseCodes::Clean() {
    if (engine::Text* t = text_.get()) t->setText(UnityUITypewriterEffect::StripRPGMakerCodes(t->text()));
    co_await nullptr;
    // Fetched again rather than kept from the first pass, because the text may be destroyed during
    // the wait.
    if (engine::Text* t = text_.get()) t->setText(UnityUITypewriterEffect::StripRPGMakerCodes(t->text()));
}

}  // namespace dialogue
