/*
 * Builds a throwaway overlay canvas with one text under it, then leaves a coroutine on that same
 * canvas object to fill in the message, wait in real time and destroy the object. ShowMessage
 * starts Display last because Display finds its text by searching the canvas's children, so the
 * text must be parented by then. The caller gets the canvas object back, but the coroutine ends
 * its life, so the pointer must not be relied on past the display time.
 */
#include "dialogue/integration/timeline/PreviewMessageCanvas.h"

#include "dialogue/integration/IntegrationTexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dialogue {

void PreviewMessageCanvas::Describe(engine::reflection::ClassBuilder<PreviewMessageCanvas, engine::MonoBehaviour>&) {}

engine::GameObject* PreviewMessageCanvas::ShowMessage(std::string_view message, int lineOffset, float duration) {
    engine::GameObject* canvasObject = engine::GameObject::Create(std::string(timeline_texts::kPreviewCanvasName));
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    auto* preview = canvasObject->AddComponent<PreviewMessageCanvas>();
    canvasObject->setTag(std::string(timeline_texts::kPreviewCanvasTag));
    canvasObject->setHideFlags(engine::HideFlags::DontSave);
    canvas->setRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->setSortingOrder(kSortingOrder);

    engine::GameObject* textObject = engine::GameObject::Create(std::string(timeline_texts::kPreviewTextName));
    auto* text = textObject->AddComponent<engine::Text>();
    auto* rect = textObject->GetComponent<engine::RectTransform>();
    engine::Transform* t = textObject->transform();
    // Up by the offset, x and z as they are: on a rect transform that is its anchored position.
    const float up = static_cast<float>(lineOffset) * kLineHeight;
    // With 20 units a line, an offset of -2 moves the text by -40 and an offset of 1 by +20.
    if (rect) {
        rect->setAnchoredPosition(rect->anchoredPosition() + engine::Vector2(0.0f, up));
    } else {
        const engine::Vector3 at = t->localPosition();
        t->setLocalPosition(engine::Vector3(at.x, at.y + up, at.z));
    }
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    // The local offset is what places the line, so it stays as set.
    t->SetParent(canvasObject->transform(), false);
    // Anchors on the parent's corners make the rect follow the canvas size, so the line stays
    // centred apart from its offset at any resolution.
    if (rect) {
        rect->setAnchorMin(engine::Vector2(0, 0));
        rect->setAnchorMax(engine::Vector2(1, 1));
    }
    // The message is copied into a string because the coroutine can outlive the characters behind
    // the caller's view.
    preview->StartCoroutine(preview->Display(std::string(message), duration));
    return canvasObject;
}

engine::IEnumerator PreviewMessageCanvas::Display(std::string message, float duration) {
    auto* text = GetComponentInChildren<engine::Text>();
    if (!text) co_return;
    text->setText(message);
    const float shown = engine::Mathf::Approximately(duration, 0.0f) ? kDefaultDuration : duration;
    const float end = engine::Time::realtimeSinceStartup() + shown;
    while (engine::Time::realtimeSinceStartup() <= end) co_await nullptr;
    // Only an editor that is not playing destroys at once; a built game takes the first branch
    // whatever isPlaying says.
    if (!engine::Application::isEditor() || engine::Application::isPlaying())
        engine::Object::Destroy(gameObject());
    else
        engine::Object::DestroyImmediate(gameObject());
}

}  // namespace dialogue
