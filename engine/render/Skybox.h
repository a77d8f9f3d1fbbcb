#pragma once
// Skybox: a camera's own sky material, drawn instead of RenderSettings.skybox (recorded only).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

class Skybox final : public Behaviour {
public:
    Skybox() = default;
    Skybox(const Skybox&) = default;

    Material* material() const noexcept { return material_.get(); }
    void setMaterial(Material* value) noexcept { material_ = Ref<Material>(value); }

private:
    Ref<Material> material_;
};

}  // namespace engine
