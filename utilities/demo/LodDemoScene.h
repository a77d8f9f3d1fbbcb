#pragma once
// The level-of-detail demo scene: a switcher showing one of three objects through a GUI menu (and,
// for the third, a menu forcing a detail level on its switchers), an inspect camera that frames the
// focused object and reports its mesh statistics, selectable parts that highlight under the mouse
// and take the focus when clicked, and labels writing a switcher's level above its object.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace meshtools {
class LodSwitcher;
}  // namespace meshtools

namespace utilities {

class LodDemoSwitcher : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LodDemoSwitcher, engine::MonoBehaviour>& c);
    // The object whose switchers the detail menu drives.
    static constexpr int kSwitchingObject = 2;

    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<std::string> objectLabels;
    int current = 0;
    int lodChoice = 0;

    LodDemoSwitcher();
    void Start() override;
    void OnGUI() override;
    // Out-of-range indexes are refused with a logged error.
    void Select(int index);
    void SetLodChoice(int choice);
};

class LodInspectCamera : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LodInspectCamera, engine::MonoBehaviour>& c);

    float moveSpeed = 0.15f;
    float zoomSpeed = 2.0f;
    float yawSpeed = 4.0f;
    float pitchSpeed = 4.0f;
    float minPitch = -40.0f;
    float maxPitch = 40.0f;
    float rotationSmoothing = 40.0f;
    engine::Vector3 startPosition;
    engine::Vector3 wantedPosition;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> focused;
    int triangleCount = 0;
    int subMeshCount = 0;
    int lodLevel = -1;
    float yaw = 0.0f;
    float pitch = 0.0f;

    void Start() override;
    void Update() override;
    void OnGUI() override;
    // Keeps the focus on the new root's part of the focused part's name; the root itself when it
    // has none.
    void SetRoot(engine::GameObject* newRoot);
    // Null resets the view.
    void Focus(engine::GameObject* target);
    void RefreshStats();
    // The statistics label's text.
    std::string StatsText() const;
    void ResetView();
};

class LodDemoSelectable : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LodDemoSelectable, engine::MonoBehaviour>& c);
    engine::Ref<engine::Behaviour> highlight;
    bool resetsView = false;

    void Start() override;
    void OnMouseEnter() override;
    void OnMouseExit() override;
    void OnMouseUp() override;
};

class LodLevelLabel : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LodLevelLabel, engine::MonoBehaviour>& c);
    engine::Ref<meshtools::LodSwitcher> switcher;
    float heightOffset = 2.0f;
    void OnGUI() override;
};

}  // namespace utilities
