#pragma once
// Marks an object the player's selectors can target and use: the name they show for it, an
// optional use message, and the farthest distance it can be used from.

#include <string>

#include "engine/core/MonoBehaviour.h"

namespace dialogue {

class Usable : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Usable, engine::MonoBehaviour>& c);

    std::string overrideName;  // may hold dialogue markup
    std::string overrideUseMessage;
    float maxUseDistance = 5.0f;

    // Takes an actor-name override of the object or a child when it has no name of its own.
    void Start() override;
    // The override name (its variable and Lua tags resolved on every call), else the object's name.
    std::string GetName() const;
};

}  // namespace dialogue
