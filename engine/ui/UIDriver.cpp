/*
 * Drives the UI as a user would, by injecting mouse and key input and stepping the runtime so that
 * the frames process it. Three kinds of UI are covered: immediate-mode GUI draw commands, canvas
 * graphics and the widget kit's labels and buttons. Controls are found by the text they show,
 * turned into a screen point and clicked through ClickAt, so a click takes the same path as real
 * input. The calls are synchronous: the frames have already run when they return.
 */
#include "engine/ui/UIDriver.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/gui/TextMetrics.h"
#include "engine/input/InputInjection.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGraphics.h"
#include "engine/widgetkit/NGUITools.h"
#include "engine/widgetkit/UIButton.h"
#include "engine/widgetkit/UILabel.h"

namespace engine {
namespace {

std::string Plain(const GUIDrawCommand& c) { return c.richText ? TextMetrics::StripRichText(c.text) : c.text; }

std::vector<Canvas*> SortedRootCanvases() {
    std::vector<Canvas*> out;
    // A nested canvas that overrides sorting gets its own entry, since its order is independent of
    // its parent's.
    for (Canvas* c : Canvas::allCanvases())
        if (c->isActiveAndEnabled() && (c->isRootCanvas() || c->overrideSorting())) out.push_back(c);
    // Lowest order first, so callers that want the front go through the list backwards. The stable
    // sort keeps canvases of equal order as they were listed.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return out;
}

// The widget kit's labels that show: active, enabled, not faded out; front (deepest) last.
std::vector<UILabel*> ShownKitLabels() {
    std::vector<UILabel*> out;
    for (UIWidget* w : UIWidget::list())
        if (auto* label = dynamic_cast<UILabel*>(w); label && label->isActiveAndEnabled() && label->finalAlpha() > 0.0f)
            out.push_back(label);
    std::stable_sort(out.begin(), out.end(),
                     [](UILabel* a, UILabel* b) { return a->raycastDepth() < b->raycastDepth(); });
    return out;
}

// Centre on the screen of the widget through the camera that draws its layer.
bool KitScreenCentre(const UIWidget* widget, Vector2& centre) {
    Camera* cam = NGUITools::FindCameraForLayer(widget->gameObject()->layer());
    if (!cam) return false;
    Vector3 sum;
    // Averages the projected corners: x values of 100, 100, 300 and 300 sum to 800 and give a
    // centre of 200.
    for (const Vector3& corner : widget->worldCorners()) sum = sum + cam->WorldToScreenPoint(corner);
    centre = Vector2(sum.x / 4.0f, sum.y / 4.0f);
    return true;
}

// A kit button that takes clicks and whose label reads the text, frontmost first; it is
// clicked where its own widget (else the label) shows.
bool ClickKitButton(std::string_view text) {
    std::vector<UILabel*> labels = ShownKitLabels();
    for (auto l = labels.rbegin(); l != labels.rend(); ++l) {
        if ((*l)->processedText() != text) continue;
        // The label may sit on a child of the button, so the button is sought upwards from it. A
        // label without a usable button is passed over and the search goes on behind it.
        UIButton* button = (*l)->GetComponentInParent<UIButton>();
        if (!button || !button->isActiveAndEnabled() || !button->isEnabled()) continue;
        const UIWidget* widget = button->GetComponent<UIWidget>();
        Vector2 centre;
        // Without a camera for the layer there is no screen point to click, so the next label is
        // tried.
        if (!KitScreenCentre(widget ? widget : *l, centre)) continue;
        UIDriver::ClickAt(centre);
        // Returns at once, because ClickAt has run frames and the labels gathered above may no
        // longer be current.
        return true;
    }
    return false;
}

}  // namespace

// Press and release each get a frame of their own, so the UI sees the button go down and then up.
// The pointer stays at the point afterwards.
void UIDriver::ClickAt(Vector2 screenPoint) {
    InputInjection::SetMousePosition(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    InputInjection::PressMouseButton(0);
    Runtime::step();
    InputInjection::ReleaseMouseButton(0);
    Runtime::step();
}

void UIDriver::ClickAtGUI(Vector2 guiPoint) {
    // GUI points count y from the top and screen points from the bottom: on a screen 600 high, a
    // GUI y of 100 becomes 500.
    ClickAt(Vector2(guiPoint.x, static_cast<float>(Screen::height()) - guiPoint.y));
}

// True means that the click was sent to the middle of the target's rect, not that the target
// received it: whatever lies in front there may take it. A null target or one without a
// RectTransform gives false, and no frame runs.
bool UIDriver::Click(GameObject* target) {
    RectTransform* rt = target ? target->GetComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    ClickAt(detail::ScreenRectOf(rt).center());
    return true;
}

GameObject* UIDriver::FindControl(std::string_view text) {
    // Front first: the canvas that sorts highest, then the graphic drawn last.
    std::vector<Canvas*> canvases = SortedRootCanvases();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<Graphic*> order = detail::DrawOrder(*c);
        for (auto g = order.rbegin(); g != order.rend(); ++g) {
            auto* t = dynamic_cast<Text*>(*g);
            if (!t || !t->isVisible()) continue;
            // Either form may match: what shows in the rect, or the full text without tags, so a
            // label cut short by truncation is still found by its whole text.
            if (t->visibleText() != text && TextMetrics::StripRichText(t->text()) != text) continue;
            // The control the text belongs to: the nearest selectable above it.
            Selectable* s = t->GetComponentInParent<Selectable>();
            // A text outside any usable control does not end the search; one with the same text
            // further back can still match.
            if (s && s->IsActive() && s->IsInteractable()) return s->gameObject();
        }
    }
    return nullptr;
}

// Tries the immediate-mode controls first, then the canvases, then the widget kit, and stops at
// the first match. False means that no control was found.
bool UIDriver::ClickButton(std::string_view text) {
    for (const GUIDrawCommand& c : GUIDrawList::commands()) {
        bool clickable =
            c.kind == GUIDrawKind::Button || c.kind == GUIDrawKind::RepeatButton || c.kind == GUIDrawKind::Toggle;
        if (clickable && c.enabled && Plain(c) == text) {
            // The loop must end after this click, since the frames it runs can rebuild the command
            // list being walked.
            ClickAtGUI(c.screenRect.center());
            return true;
        }
    }
    if (GameObject* go = FindControl(text)) return Click(go);
    return ClickKitButton(text);
}

void UIDriver::Type(std::string_view text) {
    InputInjection::TypeText(text);
    Runtime::step();
}

void UIDriver::PressKey(KeyCode key) {
    // Held for a frame, as a finger does: axes read keys that are held.
    InputInjection::PressKey(key);
    Runtime::step();
    InputInjection::ReleaseKey(key);
    // This second frame lets the UI see the key released, so a following press of the same key
    // counts as new.
    Runtime::step();
}

void UIDriver::MoveSelection(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left:
            PressKey(KeyCode::LeftArrow);
            break;
        case MoveDirection::Right:
            PressKey(KeyCode::RightArrow);
            break;
        case MoveDirection::Up:
            PressKey(KeyCode::UpArrow);
            break;
        case MoveDirection::Down:
            PressKey(KeyCode::DownArrow);
            break;
        case MoveDirection::None:
            // No key is pressed, but a frame still passes; a direction takes two.
            Runtime::step();
            break;
    }
}

// Lists canvas texts first, from back to front, then kit labels, then GUI commands. Duplicates are
// kept, so a text shown twice appears twice.
std::vector<std::string> UIDriver::VisibleTexts() {
    std::vector<std::string> out;
    for (Canvas* c : SortedRootCanvases())
        for (Graphic* g : detail::DrawOrder(c))
            if (auto* t = dynamic_cast<Text*>(g); t && t->isVisible())
                if (std::string shown = t->visibleText(); !shown.empty()) out.push_back(std::move(shown));
    for (UILabel* label : ShownKitLabels())
        if (std::string shown = label->processedText(); !shown.empty()) out.push_back(std::move(shown));
    for (const GUIDrawCommand& c : GUIDrawList::commands())
        if (!c.text.empty()) out.push_back(Plain(c));
    return out;
}

bool UIDriver::IsTextVisible(std::string_view text) {
    std::vector<std::string> texts = VisibleTexts();
    // Compares whole entries: "Play" does not match a text reading "Play again", and a text of
    // several lines matches only with its line breaks.
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace engine
