/*
 * Keeps the shared UI registry and lays out the registered canvases twice a frame through frame
 * hooks. EnsureUIHooks installs the hooks, which call UpdateAllCanvases, and that passes each live
 * canvas to UpdateCanvas. A reset hook empties the registry.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIHooks.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {
namespace {

void LayoutRoots(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    RectTransform* rt = go->GetComponent<RectTransform>();
    Transform* parent = go->transform()->parent();
    // Under a parent with a layout group the rebuild is left to that parent, so the object is not
    // laid out a second time on its own.
    if (rt && HasLayoutController(go) && !(parent && HasLayoutGroup(parent->gameObject()))) RebuildLayout(rt);
    for (Transform* child : go->transform()->children()) LayoutRoots(child->gameObject());
}

void UpdateCanvasesHook() { UpdateAllCanvases(); }

// Assigning a fresh registry also sets nextCanvasOrder back to 0.
void ResetUI() { uiRegistry() = UIRegistry{}; }

}  // namespace

UIRegistry& uiRegistry() {
    static UIRegistry r;
    return r;
}

void EnsureUIHooks() {
    static bool registered = false;
    if (registered) return;
    // Set before the registrations, so a call made while they run returns at once and no hook is
    // added twice.
    registered = true;
    // The canvas text fields read the GUI's input events of the frame.
    EnsureGUIHooks();
    FrameHooks::Add(FramePhase::FrameStart, &UpdateCanvasesHook, 200);
    FrameHooks::Add(FramePhase::AfterLateUpdate, &UpdateCanvasesHook, 100);
    FrameHooks::AddReset(&ResetUI);
}

// Nested canvases return at the first test; their objects are reached through the root's hierarchy
// instead. The order matters: scale and placement come before the rectangles, and the layout
// controllers run last, on up-to-date rectangles.
void UpdateCanvas(Canvas* root) {
    if (!root || !root->isActiveAndEnabled() || !root->isRootCanvas()) return;
    for (CanvasScaler* s : root->GetComponents<CanvasScaler>())
        if (s->isActiveAndEnabled()) s->Handle();
    root->UpdateRootPlacement();
    root->rectTransform()->ForceUpdateRectTransforms();
    LayoutRoots(root->gameObject());
}

void UpdateAllCanvases() {
    // Alive copies the pointers out first, so a canvas registering during the updates does not
    // disturb this loop.
    for (Canvas* c : Alive(uiRegistry().canvases)) UpdateCanvas(c);
}

}  // namespace engine::detail
