#pragma once
// Three small scene components: a raycast filter that lets a UI image react only where its sprite
// is opaque, a guard that makes sure the scene has a UI event system, and a virtual button that
// reloads the first loaded scene.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Camera;
class Image;
}  // namespace engine

namespace utilities {

class SpriteAlphaClickMask : public engine::MonoBehaviour, public engine::ICanvasRaycastFilter {
public:
    static void Describe(engine::reflection::ClassBuilder<SpriteAlphaClickMask, engine::MonoBehaviour>& c);
    // Alpha at or below this lets the pointer through.
    static constexpr float kAlphaThreshold = 0.1f;

    void Start() override;
    // Samples the sprite under the point; without a readable sprite texture the whole rectangle
    // answers, as a plain image would.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;

private:
    engine::Ref<engine::Image> image_;
};

class EventSystemEnsurer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EventSystemEnsurer, engine::MonoBehaviour>& c);
    void OnEnable() override;

private:
    bool checked_ = false;
};

class SceneReloadButton : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SceneReloadButton, engine::MonoBehaviour>& c);
    void Update() override;
};

}  // namespace utilities
