/*
 * Collects the layer transforms and controls afresh while playing, but outside play only fills
 * lists that are still empty.
 */
#include "player/input/fp_WidgetTouchUIManager.h"

#include "engine/device/Application.h"

namespace fp {

void fp_WidgetTouchUIManager::Init() {
    const bool playing = engine::Application::isPlaying();
    if (playing || LayerTransforms.empty()) CollectLayerTransforms();
    if (playing || Controls.empty()) CollectControls();
    if (!UICamera) UICamera = GetUICamera(transform());
    FindPlayer();
}

}  // namespace fp
