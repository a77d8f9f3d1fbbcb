/*
 * Start picks both cameras and the height above the target once, and Update then moves the element
 * from those cached values, so a later change of layer, collider height or the height field has no
 * effect. Awake stores the element's own transform for Update to use. Visibility is only recorded
 * here; the element itself is not hidden.
 */
#include "dialogue/ui/widgetkit/NGUIFollowTarget.h"

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/ui/widgetkit/WidgetKitUITexts.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/NGUITools.h"

namespace dialogue {

void NGUIFollowTarget::Describe(engine::reflection::ClassBuilder<NGUIFollowTarget, engine::MonoBehaviour>& c) {
    c.field("target", &NGUIFollowTarget::target);
    c.field("height", &NGUIFollowTarget::height);
    c.field("offset", &NGUIFollowTarget::offset);
}

void NGUIFollowTarget::Awake() { own_ = engine::Ref<engine::Transform>(transform()); }

void NGUIFollowTarget::Start() {
    engine::Transform* t = target.get();
    if (!t) {
        if (DialogueDebug::LogErrors())
            engine::Debug::LogError(std::string(LogPrefix) + " " + std::string(WidgetKitUITexts::NoFollowTarget) +
                                        gameObject()->name(),
                                    this);
        setEnabled(false);
        return;
    }
    uiCamera_ = engine::Ref<engine::Camera>(engine::NGUITools::FindCameraForLayer(gameObject()->layer()));
    gameCamera_ = engine::Ref<engine::Camera>(engine::NGUITools::FindCameraForLayer(t->gameObject()->layer()));
    float up = 0.0f;
    // With no positive height, controller or capsule, up stays 0 and the element sits on the
    // target's origin. A height of 2 gives the offset (0, 2, 0), replacing one set earlier.
    if (height > 0.0f)
        up = height;
    else if (auto* controller = t->GetComponent<engine::CharacterController>())
        up = controller->height();
    else if (auto* capsule = t->GetComponent<engine::CapsuleCollider>())
        up = capsule->height();
    offset = engine::Vector3(0.0f, up, 0.0f);
}

void NGUIFollowTarget::Update() {
    engine::Transform* t = target.get();
    engine::Camera* game = gameCamera_.get();
    engine::Camera* ui = uiCamera_.get();
    engine::Transform* own = own_.get();
    if (!t || !game || !ui || !own) return;
    worldPosition_ = t->position() + offset;
    const engine::Vector3 viewport = game->WorldToViewportPoint(worldPosition_);
    // z is the depth in front of the game camera. Only depth is tested, so a point off the side of
    // the screen still counts as visible.
    isVisible_ = viewport.z >= 0.0f;
    if (!isVisible_) return;
    own->setPosition(ui->ViewportToWorldPoint(viewport));
    engine::Vector3 local = own->localPosition();
    // The viewport point carried the game camera's depth along; zeroing local z keeps the element
    // in its parent's plane.
    local.z = 0.0f;
    own->setLocalPosition(local);
}

}  // namespace dialogue
