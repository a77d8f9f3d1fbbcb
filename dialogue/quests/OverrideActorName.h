#pragma once
// Gives a scene object the actor name it has in conversations, a separate name for saved data,
// and optionally the localized display name from the database. While enabled, its transform is
// registered under the override name, so conversations and sequences find it by actor name.

#include <string>

#include "engine/core/MonoBehaviour.h"

namespace dialogue {

class OverrideActorName : public engine::MonoBehaviour {
public:
    std::string overrideName;
    std::string internalName;
    bool useLocalizedNameInDatabase = false;

    std::string GetName() const;
    // The override name with its variable and Lua tags resolved (on every call).
    std::string GetOverrideName() const;
    std::string GetInternalName() const;
    // The text with its variable and Lua tags resolved; text without them as it stands.
    static std::string ResolveMarkup(const std::string& text);

    void OnEnable() override;
    void OnDisable() override;

    // The component that governs a transform: the first active one in its object or children,
    // else the one on its parent object.
    static OverrideActorName* GetOverrideActorName(engine::Transform* transform);
    static std::string GetActorName(engine::Transform* transform);
    // internalName, else overrideName, else the object's name.
    static std::string GetDatabaseName(engine::Transform* transform);

private:
    std::string registeredName_;
};

}  // namespace dialogue
