#pragma once
// Internal to the UI canvas system: the registries of enabled canvases, raycasters, event
// systems and selectables, and the canvas update, which lays out every canvas at the start of a
// frame (so input in Update meets this frame's layout) and after LateUpdate (so what the frame
// shows is laid out), as the engine lays its canvases out before drawing.

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class BaseRaycaster;
class Canvas;
class EventSystem;
class GameObject;
class Selectable;
class RectTransform;
}  // namespace engine

namespace engine::detail {

struct UIRegistry {
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<BaseRaycaster>> raycasters;
    std::vector<Ref<EventSystem>> eventSystems;
    std::vector<Ref<Selectable>> selectables;
    int nextCanvasOrder = 0;
};

UIRegistry& uiRegistry();
void EnsureUIHooks();

template <class T>
void RegisterIn(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    for (const Ref<T>& r : list)
        if (r.get() == item) return;
    list.emplace_back(item);
}

template <class T>
void UnregisterFrom(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
}

template <class T>
std::vector<T*> Alive(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const Ref<T>& r : list)
        if (T* t = r.get()) out.push_back(t);
    return out;
}

// Lays out one root canvas: its scaler, its placement, every RectTransform and layout group.
void UpdateCanvas(Canvas* root);
void UpdateAllCanvases();
// Runs the layout controllers below a RectTransform (the layout rebuild).
void RebuildLayout(RectTransform* root);
bool HasLayoutController(const GameObject* go);
bool HasLayoutGroup(const GameObject* go);

}  // namespace engine::detail
