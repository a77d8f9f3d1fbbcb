#pragma once
// Makes a scene object's destruction (or deactivation) survive saving, loading and scene
// changes: destroyed or disabled during play, it sets a Boolean Lua variable, which the save
// text carries; when saved data is applied and the variable is true, the object removes itself
// again and leaves its replacement (rubble, say). Objects torn down by a scene change or by
// quitting are not recorded.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class GameObject;
}

namespace dialogue {

class PersistentDestructible : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PersistentDestructible, engine::MonoBehaviour>& c);

    enum class RecordOn : int { Destroy = 0, Disable = 1 };

    RecordOn recordOn = RecordOn::Destroy;
    // Unique per object; empty: the object's actor name.
    std::string variableName;
    engine::Ref<engine::GameObject> spawnWhenDestroyed;
    bool listenForOnDestroy = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnLevelWillBeUnloaded();
    void OnApplyPersistentData();

    std::string GetActualVariableName() const;

private:
    void MarkDestroyed();
    void SpawnReplacement();
};

}  // namespace dialogue
