/*
 * Keeps the render registry's list of lights in step with which are enabled, and searches it by
 * type and layer.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::onEnabled() {
    detail::EnsureRenderHooks();
    detail::renderRegistry().lights.emplace_back(this);
}

void Light::onDisabled() {
    std::erase_if(detail::renderRegistry().lights, [this](const Ref<Light>& l) { return !l || l.get() == this; });
}

// A layer outside 0 to 31 skips the mask test; layer 3 needs the mask bit worth 8.
std::vector<Light*> Light::GetLights(LightType type, int layer) {
    std::vector<Light*> out;
    for (const Ref<Light>& ref : detail::renderRegistry().lights)
        if (Light* l = ref.get())
            if (l->type_ == type && (layer < 0 || layer > 31 || (l->cullingMask_ & (1 << layer)) != 0))
                out.push_back(l);
    return out;
}

}  // namespace engine
