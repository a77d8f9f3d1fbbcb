/*
 * Builds what the dialogue shows for one participant and keeps the shared map from actor names to
 * scene transforms. The constructor settles the transform before the display name, because the
 * name is read from the transform when there is one and from the Lua actor table otherwise.
 * Alternate portraits are looked up in the merged database at each call. The registry belongs to
 * no instance: the static methods share it, and its entries stay until they are unregistered or
 * Reset runs.
 */
#include "dialogue/core/conversation/CharacterInfo.h"

#include <map>

#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/quests/OverrideActorName.h"
#include "dialogue/sequencer/SequencerTools.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"

namespace dialogue {

namespace {

// Built on first use, when the second static's initializer also hands Reset to the frame hooks,
// once. std::less<> lets find take a string_view without building a string.
std::map<std::string, engine::Ref<engine::Transform>, std::less<>>& Registry() {
    static std::map<std::string, engine::Ref<engine::Transform>, std::less<>> registry;
    static const bool registered = (engine::detail::FrameHooks::AddReset(&CharacterInfo::Reset), true);
    (void)registered;
    return registry;
}

// Reads the transform unchecked, so callers must have turned null away first.
std::string Line(std::string_view opening, const engine::Transform* transform, std::string_view middle,
                 std::string_view actor, std::string_view closing) {
    std::string line(opening);
    line.append(transform->gameObject()->name()).append(middle).append(actor).append(closing);
    return line;
}

}  // namespace

CharacterInfo::CharacterInfo(int id, std::string nameInDatabase, engine::Transform* transform,
                             CharacterType characterType, engine::Texture2D* portrait)
    : id(id), nameInDatabase(std::move(nameInDatabase)), characterType(characterType), transform(transform),
      portrait(portrait) {
    // An empty name is not searched for. If nothing is found, the transform stays null and the
    // name below comes from the database.
    if (!this->transform && !this->nameInDatabase.empty())
        if (engine::GameObject* found = SequencerTools::FindSpecifier(this->nameInDatabase, true))
            this->transform = found->transform();
    name_ = this->transform ? OverrideActorName::GetActorName(this->transform.get())
                            : GetLocalizedDisplayNameInDatabase(this->nameInDatabase);
}

// With two alternates, 2 gives index 0 and 3 gives index 1; 4 gives index 2, past the end, and
// falls back to the portrait, as do an unknown id and an absent database.
engine::Texture2D* CharacterInfo::GetPicOverride(int number) const {
    if (number <= 1) return portrait.get();
    DialogueDatabase* database = DialogueManager::MergedDatabase();
    const Actor* actor = database ? database->GetActorByID(id) : nullptr;
    if (!actor) return portrait.get();
    const std::size_t index = static_cast<std::size_t>(number - 2);
    if (index >= actor->alternatePortraits.size()) return portrait.get();
    return actor->alternatePortraits[index].get();
}

std::string CharacterInfo::GetLocalizedDisplayNameInDatabase(OptionalText actorName) {
    // The text a nil result turns into. A field that reads so counts as missing, like an empty
    // one; otherwise that text could be shown as the name.
    const std::string nilText = Lua::Result(lua::LuaValue()).AsString();
    auto usable = [&](const std::string& text) { return !text.empty() && text != nilText; };
    std::string text = DialogueLua::GetLocalizedActorField(actorName, FieldTitle::DisplayName).AsString();
    if (!usable(text)) text = DialogueLua::GetLocalizedActorField(actorName, FieldTitle::Name).AsString();
    if (!usable(text)) text = std::string(actorName.value_or(""));
    // Tags are resolved last, so they also work in the fallback name.
    return FormattedText::ParseCode(text);
}

void CharacterInfo::RegisterActorTransform(OptionalText actorName, engine::Transform* transform) {
    if (!actorName || actorName->empty() || !transform) return;
    auto& registry = Registry();
    auto found = registry.find(*actorName);
    if (found != registry.end() && found->second) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(Line(RegistryOpening, transform, RegistryMiddle, *actorName, ReplacedClosing),
                                      transform);
        found->second = transform;
        return;
    }
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(Line(RegistryOpening, transform, RegistryMiddle, *actorName, RegisteredClosing), transform);
    // Also reached when the name is listed but its object is destroyed: insert_or_assign
    // overwrites that dead entry, where a plain insert would keep it.
    registry.insert_or_assign(std::string(*actorName), engine::Ref<engine::Transform>(transform));
}

void CharacterInfo::UnregisterActorTransform(OptionalText actorName, engine::Transform* transform) {
    if (!actorName || actorName->empty() || !transform) return;
    auto& registry = Registry();
    auto found = registry.find(*actorName);
    if (found == registry.end()) return;
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(Line(UnregistryOpening, transform, UnregistryMiddle, *actorName, RegisteredClosing),
                           transform);
    registry.erase(found);
}

engine::Transform* CharacterInfo::GetRegisteredActorTransform(OptionalText actorName) {
    if (!actorName) return nullptr;
    auto& registry = Registry();
    auto found = registry.find(*actorName);
    return found == registry.end() ? nullptr : found->second.get();
}

void CharacterInfo::Reset() { Registry().clear(); }

}  // namespace dialogue
