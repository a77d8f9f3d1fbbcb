#pragma once
// The meshes of the bolts of one bolt script. Each segment becomes a quad whose four vertices sit
// at the segment's ends and carry what the lightning shader needs to place, time and glow it:
// the segment direction with the signed half width in the tangent, the four times of the quad
// (appear, fully visible, fade-out start, end, in seconds since the level was loaded) in the
// colour, and the glow width and intensity in the second uv channel. Nothing is rewritten per
// frame; a mesh object is shown from its bolt's smallest delay until the bolt is cleaned up.

#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace effects {

class LightningBolt;
class LightningBoltScript;
struct LightningBoltSegmentGroup;

class LightningMeshObject : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LightningMeshObject, engine::MonoBehaviour>& c) {}
    static constexpr int kMaximumVertices = 65000;

    void Awake() override;

    void AddFirstLine(engine::Vector3 start, engine::Vector3 end, float halfWidth, engine::Vector4 times,
                      engine::Vector2 glow);
    void AddLine(engine::Vector3 start, engine::Vector3 end, float halfWidth, engine::Vector4 times,
                 engine::Vector2 glow);
    bool CanAdd(int segmentCount) const noexcept;
    void ApplyMesh();
    void Reset();
    engine::Material* Material() const;
    void SetMaterial(engine::Material* material);

    engine::Mesh* mesh() const { return mesh_.get(); }
    engine::MeshRenderer* meshRenderer() const { return renderer_.get(); }

    std::vector<int> indices;
    std::vector<engine::Vector2> texCoords;
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector4> tangents;
    std::vector<engine::Color> colors;
    std::vector<engine::Vector2> texCoords2;
    std::vector<engine::Vector3> normals;

private:
    void appendQuad(engine::Vector3 start, engine::Vector3 end, engine::Vector4 tangentFirst,
                    engine::Vector4 tangentSecond, engine::Vector4 tangentEnd, float halfWidth, engine::Vector4 times,
                    engine::Vector2 glow);

    engine::Ref<engine::Mesh> mesh_;
    engine::Ref<engine::MeshRenderer> renderer_;
};

class LightningMeshRenderer {
public:
    LightningMeshRenderer() = default;
    ~LightningMeshRenderer();
    LightningMeshRenderer(const LightningMeshRenderer&) = delete;
    LightningMeshRenderer& operator=(const LightningMeshRenderer&) = delete;

    void AddBolt(LightningBolt& bolt);
    void RemoveBolt(LightningBolt& bolt);
    LightningMeshObject* CreateMeshObject(LightningBolt& bolt, std::vector<engine::Ref<LightningMeshObject>>& list);
    void AddGroup(LightningBolt& bolt, const LightningBoltSegmentGroup& group, float growthMultiplier);
    void ScheduleMesh(LightningBolt& bolt);

    bool HasBolts() const noexcept;
    std::size_t PooledMeshObjects() const noexcept { return pool_.size(); }
    const std::vector<engine::Ref<LightningMeshObject>>* MeshObjectsOf(const LightningBolt& bolt) const;

    LightningBoltScript* Script = nullptr;
    engine::Ref<engine::Material> Material;
    engine::Ref<engine::Material> MaterialNoGlow;
    float GlowWidthMultiplier = 0.0f;
    float GlowIntensity = 0.0f;

private:
    // The bolt map as reusable slots (a free slot has no bolt), so a warm renderer allocates nothing.
    struct Slot {
        const LightningBolt* bolt = nullptr;
        std::vector<engine::Ref<LightningMeshObject>> objects;
    };
    Slot* slotOf(const LightningBolt& bolt);
    const Slot* slotOf(const LightningBolt& bolt) const;

    engine::Ref<LightningMeshObject> pending_;
    std::vector<Slot> bolts_;
    std::vector<engine::Ref<LightningMeshObject>> pool_;
};

}  // namespace effects
