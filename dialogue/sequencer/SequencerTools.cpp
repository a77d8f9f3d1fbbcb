#include "dialogue/sequencer/SequencerTools.h"

#include "dialogue/core/conversation/CharacterInfo.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/text/StringCompare.h"

namespace dialogue {

engine::GameObject* SequencerTools::FindSpecifier(std::string_view specifier, bool onlyActiveObjects) {
    if (engine::Transform* registered = CharacterInfo::GetRegisteredActorTransform(specifier))
        return registered->gameObject();
    if (engine::GameObject* found = engine::GameObject::Find(specifier)) return found;
    if (onlyActiveObjects) return nullptr;
    if (engine::GameObject* found = Tools::GameObjectHardFind(specifier)) return found;
    for (engine::GameObject* candidate : engine::Resources::FindObjectsOfTypeAll<engine::GameObject>())
        if (candidate && engine::StringCompare::Compare(candidate->name(), specifier, true) == 0) return candidate;
    return nullptr;
}

}  // namespace dialogue
