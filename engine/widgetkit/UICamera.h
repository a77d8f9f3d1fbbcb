#pragma once
// UICamera: sits on a camera that draws widgets and turns the mouse (and touches, which the
// input simulates as the mouse) into messages to the widget objects under the pointer:
// OnHover(bool), OnPress(bool), OnSelect(bool), OnDrag(Vector2 delta), OnClick(). A widget takes
// events when its object carries an enabled collider and it is visible (not faded out, not
// clipped away by its panel); the hit test uses the widget's rectangle on screen, and the widget
// with the greatest depth wins. Only the first enabled event camera
// reads the input; the others take part in the hit test, highest camera depth first.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

class UICamera : public MonoBehaviour {
public:
    static constexpr int kMouseTouchId = -1;  // currentTouchID while the left button acts

    static void Describe(reflection::ClassBuilder<UICamera, MonoBehaviour>& c);
    UICamera() = default;
    UICamera(const UICamera&) = default;

    // Layers whose widgets receive events from this camera (besides the camera's culling mask).
    LayerMask eventReceiverMask = LayerMask(-1);
    bool useMouse = true;

    Camera* cachedCamera() const;

    // Every enabled event camera, in the order enabled.
    static std::vector<UICamera*> list();
    // The camera that reads the input: the first enabled one.
    static UICamera* eventHandler();
    // The event camera sending the current message (null outside one).
    static UICamera* current();
    // The camera the last hit was found with.
    static Camera* currentCamera();
    static int currentTouchID();

    // Screen position of the last touch or mouse event, and the world point it hit.
    static Vector2 lastTouchPosition();
    static Vector3 lastWorldPosition();
    static GameObject* hoveredObject();
    static GameObject* selectedObject();
    // Sends OnSelect(false) to the old selection and OnSelect(true) to the new one.
    static void setSelectedObject(GameObject* value);
    // The object whose widget lies under a screen point, through every event camera; null when
    // none. Sets lastWorldPosition and the camera found.
    static GameObject* Raycast(const Vector3& screenPosition);
    // Is the pointer over a widget that takes events?
    static bool isOverUI();

    // Sends a kit message to an object (no receiver required; nothing for null).
    static void Notify(GameObject* target, std::string_view message);
    static void Notify(GameObject* target, std::string_view message, const reflection::Value& argument);

    void Update() override;

protected:
    // Registration, kept out of OnEnable/OnDisable so that subclasses may override those freely.
    void onEnabled() override;
    void onDisabled() override;

private:
    void processMouse();
};

}  // namespace engine
