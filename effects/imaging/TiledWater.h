/*
 * Splits tiled water into small components that meet in the root's material and in global shader
 * keywords. Tiles forward each draw to the reflection and the surface they refer to, while the
 * specular component writes a light direction into the same material every update. The
 * displacement component only switches keywords, and MeshSnapshot works apart from the rest on a
 * single mesh.
 */
#pragma once
// Tiled water with a planar reflection: a root WaterSurface holds the material and quality; its
// WaterReflection renders the mirrored view at most once per camera a frame, when any of the
// root's WaterTileRenderer tiles is about to be drawn, and hands it to the material.

#include <map>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace effects {

// UpdateShader turns these into shader LOD caps of 201, 301 and 501.
enum class WaterSurfaceQuality { Low = 0, Medium = 1, High = 2 };

namespace WaterTexts {
// Keywords come in opposing pairs: whoever enables one must disable its partner, or both variants
// are requested at once.
inline constexpr const char* ModeSimple = "WATER_MODE_SIMPLE";
inline constexpr const char* ModeReflective = "WATER_MODE_REFLECTIVE";
inline constexpr const char* ModeRefractive = "WATER_MODE_REFRACTIVE";
inline constexpr const char* DisplacementOn = "WATER_DISPLACEMENT_ON";
inline constexpr const char* DisplacementOff = "WATER_DISPLACEMENT_OFF";
inline constexpr const char* EdgeBlendOn = "WATER_EDGE_BLEND_ON";
inline constexpr const char* EdgeBlendOff = "WATER_EDGE_BLEND_OFF";
inline constexpr const char* ReflectionTexture = "_ReflectionTexture";
inline constexpr const char* RefractionTexture = "_RefractionTexture";
inline constexpr const char* SpecularDirection = "_SpecularLightDirection";
inline constexpr const char* WaterLayer = "Water";
// Joins the names of the root and the first viewer: "Lake" and "Main" give "Lake reflection for
// Main".
inline constexpr const char* ReflectionInfix = " reflection for ";
inline constexpr const char* TiledShader = "Effects/Water/Tiled";
inline constexpr const char* ReflectiveShader = "Effects/Water/Reflective";
}  // namespace WaterTexts

class WaterSurface final : public engine::MonoBehaviour {
public:
    // May be null, in which case Update leaves the shader and keywords alone.
    engine::Ref<engine::Material> material;
    WaterSurfaceQuality quality = WaterSurfaceQuality::High;
    bool softEdges = true;

    void Update() override;
    void UpdateShader();
    void OnTileRendered(engine::Transform* tile, engine::Camera* camera);
};

class WaterReflection final : public engine::MonoBehaviour {
public:
    // The default of 0 selects no layers, so the mirrored view shows only its background until
    // this is set.
    int reflectedLayers = 0;
    bool clearWithSkybox = false;
    engine::Color fillColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    std::string reflectionProperty = WaterTexts::ReflectionTexture;
    // Lifts both the mirror plane and the clip plane along the surface normal, in world units.
    float clipOffset = 0.07f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnTileRendered(engine::Transform* tile, engine::Camera* camera);
    void RenderForCamera(engine::Camera* camera);
    void CreateReflectionCamera(engine::Camera* camera);

    engine::Camera* reflectionCamera() const noexcept { return reflectionCamera_.get(); }
    // Counts finished renders over the component's life; skipped ones do not add to it.
    int reflectionRenders() const noexcept { return renders_; }

private:
    void renderReflection(engine::Camera* camera);
    int mask() const;

    // Taken from the surface once in Start, so a material swapped in later is not picked up here.
    engine::Ref<engine::Material> material_;
    // Made for the first viewer and then shared by all, so its texture holds the latest viewer's
    // reflection.
    engine::Ref<engine::Camera> reflectionCamera_;
    bool warnedSize_ = false;
    std::map<int, bool> rendered_;  // by camera instance id, this frame
    // Stays false until the first non-null camera arrives, so LateUpdate has nothing to clear
    // before then.
    bool haveMap_ = false;
    int renders_ = 0;
};

class WaterTileRenderer final : public engine::MonoBehaviour {
public:
    engine::Ref<WaterReflection> reflection;
    engine::Ref<WaterSurface> surface;
    void Start() override;
    void OnWillRenderObject() override;
};

class WaterSpecular final : public engine::MonoBehaviour {
public:
    // While this is null, the material keeps the last direction written.
    engine::Ref<engine::Transform> lightSource;
    void Start() override;
    void Update() override;

private:
    engine::Ref<WaterSurface> surface_;
};

class WaterVertexDisplacement final : public engine::MonoBehaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// Has no state or behaviour; only its presence on an object carries meaning.
class WaterDisplacementMarker final : public engine::MonoBehaviour {};

// A mesh's vertices and normals as they were, to write back.
class MeshSnapshot {
public:
    explicit MeshSnapshot(engine::Mesh* mesh);
    void Apply();
    engine::Ref<engine::Mesh> mesh;
    // Own copies, so later edits to the mesh do not reach them.
    std::vector<engine::Vector3> vertices, normals;
};

}  // namespace effects
