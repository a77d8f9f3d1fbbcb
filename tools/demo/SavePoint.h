#pragma once
// The level's save point: when the player walks into its trigger it saves the game through the
// game saver into its slot, once per visit. A game loaded from a save made here puts the player
// back inside it, which is no visit.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"

namespace demo {

class DemoLog;

class SavePoint : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SavePoint, engine::MonoBehaviour>& c);
    int slot = 0;
    DemoLog* log = nullptr;
    // Set when saving would write over something that must be kept: the reason, and no save.
    std::string refusal;

    void OnEnable() override;
    void OnDisable() override;
    // The save service's apply message: notes whether the player now stands inside.
    void OnApplyPersistentData();
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    int saves() const { return saves_; }
    int failures() const { return failures_; }

private:
    bool inside_ = false;
    int saves_ = 0;
    int failures_ = 0;
};

}  // namespace demo
