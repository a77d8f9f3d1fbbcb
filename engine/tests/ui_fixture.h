/*
 * Builds a small, fully wired UI scene before each test and offers helpers that put controls into
 * it at known screen positions. SetUp fixes the screen size first, then creates the event system
 * with its input module, and last the canvas with the raycaster that lets the pointer find
 * elements. Element is the base of the other helpers: Label stretches one over its parent, and
 * MakeButton adds an image, a button and a label to one. The helpers parent to the shared canvas
 * unless told otherwise, so they must be called after SetUp.
 */
#pragma once
// Shared by the canvas UI tests: an 800 x 600 screen with an overlay canvas and an event system,
// and small builders for the usual controls.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"

namespace engine::testing {

class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(800, 600, true);
        GameObject* es = GameObject::Create("EventSystem");
        eventSystem = es->AddComponent<EventSystem>();
        es->AddComponent<StandaloneInputModule>();
        GameObject* c = GameObject::Create("Canvas");
        canvas = c->AddComponent<Canvas>();
        c->AddComponent<GraphicRaycaster>();
        Canvas::ForceUpdateCanvases();
    }

    // An element under `parent` (the canvas by default), its pivot at `center` of the parent's
    // lower-left corner, `size` big.
    RectTransform* Element(std::string_view name, Vector2 center, Vector2 size, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(std::string(name));
        auto* rt = go->AddComponent<RectTransform>();
        go->transform()->SetParent(parent ? parent : canvas->transform(), false);
        // With both anchors on the parent's lower-left corner, sizeDelta is the real size and the
        // anchored position counts from that corner. In a 400 x 300 panel, {200, 150} is therefore
        // the middle.
        rt->setAnchorMin(Vector2::zero);
        rt->setAnchorMax(Vector2::zero);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(center);
        return rt;
    }

    Text* Label(std::string_view text, Transform* parent) {
        RectTransform* rt = Element("Text", Vector2::zero, Vector2::zero, parent);
        // Anchors from zero to one with no size delta make the text fill its parent, replacing the
        // corner placement Element gave it.
        rt->setAnchorMin(Vector2::zero);
        rt->setAnchorMax(Vector2::one);
        rt->setSizeDelta(Vector2::zero);
        rt->setAnchoredPosition(Vector2::zero);
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->setText(text);
        // The text lies in front of its control, so it must not be a raycast target, or it would
        // take the pointer hit itself.
        t->setRaycastTarget(false);
        return t;
    }

    Button* MakeButton(std::string_view label, Vector2 center, Vector2 size = {160, 30}, Transform* parent = nullptr) {
        RectTransform* rt = Element(label, center, size, parent);
        // The image gives the raycaster something to hit; the label cannot serve, since its
        // raycast target is off.
        rt->gameObject()->AddComponent<Image>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        Label(label, rt->transform());
        return b;
    }

    EventSystem* eventSystem = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
