#pragma once
// Preloads a fixed number of clones per prefab at scene start and hands them out in a fixed
// cycle, keyed by the prefab's instance id, whether or not a clone is still in use. One pool per
// scene, reached through static operations; a second pool replaces the first after a warning.
//
// A prefab without clones (a count of 0, or no count given) spawns null with an error naming it.

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace utilities {

class RoundRobinPool : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RoundRobinPool, engine::MonoBehaviour>& c);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Preload(engine::GameObject* prefab, int count);
    static engine::GameObject* Spawn(engine::GameObject* prefab, bool activate);
    static void Unload(engine::GameObject* prefab);
    static bool IsReady();
    static RoundRobinPool* Instance();

    void PreloadClones(engine::GameObject* prefab, int count);
    engine::GameObject* SpawnClone(engine::GameObject* prefab, bool activate);
    void UnloadClones(engine::GameObject* prefab);

    std::vector<engine::Ref<engine::GameObject>> prefabs;
    std::vector<int> counts;
    bool hideInHierarchy = false;
    bool ready = false;
    std::map<int, std::vector<engine::Ref<engine::GameObject>>> pools;
    std::map<int, int> nextIndex;
};

}  // namespace utilities
