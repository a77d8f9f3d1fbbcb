/*
 * Works out the names a scene object goes by and keeps its transform registered while the
 * component is enabled. The static lookups first find the component that governs a transform, then
 * fall back to the object's own name when there is none. OnEnable and OnDisable share the
 * remembered registration key, so the two must stay a matched pair.
 */
#include "dialogue/quests/OverrideActorName.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/conversation/CharacterInfo.h"
#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "engine/core/Transform.h"

namespace dialogue {

std::string OverrideActorName::GetName() const {
    const std::string name = overrideName.empty() ? gameObject()->name() : overrideName;
    if (!useLocalizedNameInDatabase) return name;
    // The database is asked by the raw name, with its tags unresolved; that same raw name is
    // returned when no localized text is found.
    const std::string field = DialogueLua::GetActorField(name, FieldTitle::Name).AsString();
    const std::string localized = CharacterInfo::GetLocalizedDisplayNameInDatabase(field);
    return localized.empty() ? name : localized;
}

std::string OverrideActorName::GetOverrideName() const { return ResolveMarkup(overrideName); }

std::string OverrideActorName::ResolveMarkup(const std::string& text) {
    // Text without either tag opener never reaches the dialogue manager or the parser.
    if (text.find(MarkupTags::VariableTagOpener) == std::string::npos &&
        text.find(MarkupTags::LuaTagOpener) == std::string::npos)
        return text;
    DialogueDatabase* database = DialogueManager::MergedDatabase();
    // Lets tags resolve with no database loaded.
    static const EmphasisSettings none{};
    return FormattedText::Parse(text, database ? database->emphasisSettings : none).text;
}

std::string OverrideActorName::GetInternalName() const {
    return internalName.empty() ? GetOverrideName() : internalName;
}

void OverrideActorName::OnEnable() {
    // Remembered apart from overrideName, which is public and may change while enabled; OnDisable
    // must take back the key used here.
    registeredName_ = overrideName;
    CharacterInfo::RegisterActorTransform(registeredName_, transform());
}

void OverrideActorName::OnDisable() {
    // Leaves alone a registration that another object took over meanwhile.
    if (!registeredName_.empty() && CharacterInfo::GetRegisteredActorTransform(registeredName_) == transform())
        CharacterInfo::UnregisterActorTransform(registeredName_, transform());
    registeredName_.clear();
}

OverrideActorName* OverrideActorName::GetOverrideActorName(engine::Transform* transform) {
    if (!transform) return nullptr;
    if (auto* own = transform->gameObject()->GetComponentInChildren<OverrideActorName>()) return own;
    // Just the immediate parent is tried, not its ancestors.
    engine::Transform* parent = transform->parent();
    return parent ? parent->gameObject()->GetComponent<OverrideActorName>() : nullptr;
}

std::string OverrideActorName::GetActorName(engine::Transform* transform) {
    if (!transform) return {};
    if (const OverrideActorName* governing = GetOverrideActorName(transform)) return governing->GetName();
    return CharacterInfo::GetLocalizedDisplayNameInDatabase(transform->gameObject()->name());
}

std::string OverrideActorName::GetDatabaseName(engine::Transform* transform) {
    if (!transform) return {};
    if (const OverrideActorName* governing = GetOverrideActorName(transform)) {
        if (!governing->internalName.empty()) return governing->internalName;
        // Returned with its tags unresolved, whereas GetInternalName resolves them.
        if (!governing->overrideName.empty()) return governing->overrideName;
    }
    return transform->gameObject()->name();
}

}  // namespace dialogue
