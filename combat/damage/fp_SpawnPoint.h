#pragma once
// A place where respawned objects may appear, optionally chosen by tag, with a random yaw, a
// random offset within a radius and a snap to the ground. The list of spawn points is built on
// first use from the scene and dropped when a scene has been loaded (and by the engine's reset).

#include <memory>
#include <string>
#include <vector>

#include "combat/damage/fp_Placement.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_SpawnPoint : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_SpawnPoint, engine::MonoBehaviour>& c);

    void OnLevelWasLoaded(int level) override;

    // Every spawn point of the scene, in the order the scene search gave them.
    static std::vector<engine::Ref<fp_SpawnPoint>>& SpawnPoints();
    static void ClearSpawnPoints();
    static fp_SpawnPoint* GetRandomSpawnPoint();
    static fp_SpawnPoint* GetRandomSpawnPoint(const std::string& tag);
    // Null when there is no spawn point (or the chosen one is gone, with an error), or when a
    // free spot cannot be found within the radius; the colliders of `self` never obstruct.
    static std::shared_ptr<fp_Placement> GetRandomPlacement();
    static std::shared_ptr<fp_Placement> GetRandomPlacement(float physicsCheckRadius);
    static std::shared_ptr<fp_Placement> GetRandomPlacement(const std::string& tag);
    static std::shared_ptr<fp_Placement> GetRandomPlacement(const std::string& tag, float physicsCheckRadius,
                                                            const engine::Transform* self = nullptr);

    bool RandomDirection = false;
    float Radius = 0.0f;
    float GroundSnapThreshold = 2.5f;
};

}  // namespace fp
