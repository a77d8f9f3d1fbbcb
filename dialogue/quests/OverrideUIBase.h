#pragma once
// Per-object overrides of the dialogue UI or the display settings for the conversations the
// object takes part in. When both participants have one, the higher priority wins; equal
// priorities go to the conversant.

#include <memory>

#include "dialogue/core/manager/DisplaySettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace dialogue {

class OverrideUIBase : public engine::MonoBehaviour {
public:
    int priority = 0;

    // The first enabled override in the object or its children; an OverrideDialogueUI counts only
    // with its ui set.
    static OverrideUIBase* FindOverride(engine::Transform* participant);
    // Of the two participants' overrides: the only one, or the conversant's unless the actor's
    // priority is higher.
    static OverrideUIBase* FindHighestPriorityOverride(engine::Transform* actor, engine::Transform* conversant);

protected:
    OverrideUIBase() = default;
    OverrideUIBase(const OverrideUIBase&) = default;
    // Whether this override has what it overrides with.
    virtual bool IsUsable() const { return true; }
};

class OverrideDialogueUI : public OverrideUIBase {
public:
    engine::Ref<engine::GameObject> ui;

protected:
    bool IsUsable() const override { return static_cast<bool>(ui); }
};

class OverrideDisplaySettings : public OverrideUIBase {
public:
    // Shared: the controller swaps this very object in for the conversation.
    std::shared_ptr<DisplaySettings> displaySettings = std::make_shared<DisplaySettings>();
};

}  // namespace dialogue
