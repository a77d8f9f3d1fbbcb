#pragma once
// The model showcase scene: a flipbook that animates a mesh through the meshes of a source's
// children, a controller that shows one prefab at a time and cycles skyboxes and behaviours by keys
// or 3D buttons, and a 3D-text frame-rate counter.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Behaviour;
class GameObject;
class Material;
class MeshFilter;
class Renderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace utilities {

class MeshFlipbook : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MeshFlipbook, engine::MonoBehaviour>& c);

    std::vector<engine::Ref<engine::MeshFilter>> frameFilters;
    engine::Ref<engine::Transform> builtFrom;
    engine::Ref<engine::Transform> frameSource;
    float frameRate = 1.0f;
    float rateVariation = 0.0f;
    bool rerollRateOnLoop = false;
    float currentRate = 0.0f;
    float frame = 0.0f;
    int frameCount = 0;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::Renderer> meshRenderer;
    float startStagger = 0.05f;
    bool randomRotationX = false;
    bool randomRotationY = false;
    bool randomRotationZ = false;
    bool randomStartFrame = true;
    bool rerollRotationOnLoop = false;
    bool loop = true;
    bool pingPong = false;
    bool delayedStart = true;
    engine::Vector2 startDelayRange{0.0f, 0.0f};
    float startDelay = 0.0f;
    float elapsed = 0.0f;
    bool ascending = false;
    float stepTime = 0.0f;
    // Shared by every flipbook so that instances started together spread out.
    static inline float sharedStagger = 0.0f;

    void Start() override;
    void Update() override;
    // A stopped flipbook is hidden too.
    void OnDisable() override;
    void RebuildIfChanged();
    void BuildFrames();
    void Begin();
    void RollRate();
    void RollRotation();
    void Step();
    // The frame shown for the current position: 0..frameCount-1, or -1 without frames.
    int ShownFrame() const;

private:
    // True when the advance wrapped or turned.
    bool Advance();
    void OnLoop();
    void ShowFrame();
    engine::Ref<engine::Transform> cached_;
};

class ShowcaseController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ShowcaseController, engine::MonoBehaviour>& c);

    std::vector<engine::Ref<engine::GameObject>> prefabs;
    std::vector<engine::Ref<engine::Material>> skyboxes;
    std::vector<engine::Ref<engine::Behaviour>> toggledBehaviours;
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> previousButton;
    engine::Ref<engine::GameObject> skyboxButton;
    engine::Ref<engine::GameObject> toggleButton;
    engine::Ref<engine::GameObject> previewObject;
    engine::Ref<engine::GameObject> shown;
    int index = 0;
    int skyboxIndex = 0;
    int toggleIndex = 0;
    engine::Ref<engine::TextMesh> nameLabel;

    void Start() override;
    void Update() override;
    void Show();
    void Next();
    void Previous();
    void NextSkybox();
    void NextToggle();
    void ToggleControls();
};

class TextMeshFpsCounter : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TextMeshFpsCounter, engine::MonoBehaviour>& c);
    float interval = 0.5f;
    float accumulated = 0.0f;
    int frameTally = 0;
    float remaining = 0.0f;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::TextMesh> text_;
};

}  // namespace utilities
