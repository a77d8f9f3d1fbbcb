/*
 * Combines the sizes reported by an object's enabled layout elements into one answer, and runs
 * layout passes over a subtree. A pass handles the horizontal axis completely before the vertical
 * one. On each axis sizes are first calculated from the leaves up, then set from the root down.
 * Both walks end at an object that has nothing to contribute to them, so whatever lies below such
 * an object is not visited.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Finds the components of an object that implement T, tested by cast because T is an interface and
// not a component type. A component that is not a Behaviour has no enabled state and is always
// taken. go must not be null.
template <class T>
std::vector<T*> EnabledOf(const GameObject* go) {
    std::vector<T*> out;
    for (Component* c : go->GetComponents<Component>()) {
        T* t = dynamic_cast<T*>(c);
        if (!t) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        out.push_back(t);
    }
    return out;
}

void Calculate(RectTransform* rect, bool horizontal) {
    if (!rect) return;
    std::vector<ILayoutElement*> elements = EnabledOf<ILayoutElement>(rect->gameObject());
    // A group that is not itself an element still lets the walk reach its children; an object with
    // neither ends it.
    if (elements.empty() && EnabledOf<ILayoutGroup>(rect->gameObject()).empty()) return;
    // Children first: a group's sizes come from theirs.
    for (Transform* child : rect->transform()->children())
        Calculate(child->gameObject()->GetComponent<RectTransform>(), horizontal);
    for (ILayoutElement* e : elements) {
        if (horizontal)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

void Control(RectTransform* rect, bool horizontal) {
    if (!rect) return;
    std::vector<ILayoutController*> controllers = EnabledOf<ILayoutController>(rect->gameObject());
    // Without an enabled controller here the children are not visited either, even if they have
    // controllers of their own.
    if (controllers.empty()) return;
    // An object sizes itself before it places its children, then they lay out theirs.
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    // Runs after the self controllers, so a group divides the size they have just set rather than
    // a stale one.
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    for (Transform* child : rect->transform()->children())
        Control(child->gameObject()->GetComponent<RectTransform>(), horizontal);
}

}  // namespace

// A higher priority beats a larger value: 50 and 80 at priority 0 give 80, but adding 20 at
// priority 1 gives 20. defaultValue is returned when no element gives a value, while a null rect
// gives 0 whatever the default. source, if asked for, receives the element that decided, or null.
float LayoutUtility::GetLayoutProperty(const RectTransform* rect, Property property, float defaultValue,
                                       const ILayoutElement** source) {
    if (source) *source = nullptr;
    if (!rect) return 0.0f;
    float result = defaultValue;
    int maxPriority = INT_MIN;
    for (ILayoutElement* e : EnabledOf<ILayoutElement>(rect->gameObject())) {
        int priority = e->layoutPriority();
        if (priority < maxPriority) continue;
        float value = property(*e);
        // Skipped before maxPriority is raised, so an element with no opinion does not hide those
        // of lower priority.
        if (value < 0.0f) continue;
        if (priority > maxPriority) {
            result = value;
            maxPriority = priority;
            if (source) *source = e;
        } else if (value > result) {
            result = value;
            if (source) *source = e;
        }
    }
    return result;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

// Minimum and preferred are resolved separately and may come from different elements: a minimum of
// 120 and a preferred size of 80 give 120.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (axis == 0)
        return std::max(GetLayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f),
                        GetLayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
    return std::max(GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f),
                    GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) { detail::RebuildLayout(layoutRoot); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform*) {}

namespace detail {

// Widths are already set when the heights are calculated, so an element whose height depends on
// its width can read the final one.
void RebuildLayout(RectTransform* root) {
    if (!root) return;
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

bool HasLayoutController(const GameObject* go) { return !EnabledOf<ILayoutController>(go).empty(); }
bool HasLayoutGroup(const GameObject* go) { return !EnabledOf<ILayoutGroup>(go).empty(); }

}  // namespace detail

}  // namespace engine
