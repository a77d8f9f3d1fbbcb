#pragma once
// ImageEffectSupport: whether the device can run an image effect, and its hidden material.
// TemporaryTexturePool: temporaries handed out and given back by one owner.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace effects {

// The inspector's lower bound of a float field.
struct MinValueAttribute {
    float min = 0.0f;
};

class ImageEffectSupport {
public:
    // False, with a warning naming the effect, for a missing or unsupported shader, a device
    // without image effects, or without the depth or half-float formats asked for.
    static bool CheckSupport(engine::Shader* shader, bool needDepth, bool needHdr, const engine::Object* effect);
    // A hidden material on the shader; null for a missing or unsupported one.
    static engine::Material* CreateMaterial(engine::Shader* shader);
    static bool SupportsShaderModel5();
    // The sides of a texture an effect asks for, raised to one pixel where they fell to 0 or
    // below (a chain halving past its source, a size set to nothing): a texture of no size is
    // never made, and the first raise of each flag warns once, naming the effect. True when raised.
    static bool AtLeastOnePixel(int& width, int& height, bool& warned, const engine::Object* effect);
};

class TemporaryTexturePool {
public:
    static constexpr const char* TextureName = "Image effect temporary";
    engine::RenderTexture* GetTemporary(int width, int height, int depthBits, engine::RenderTextureFormat format,
                                        engine::FilterMode filter);
    // Null is ignored; a texture the pool did not hand out is kept, and an error names it.
    void Release(engine::RenderTexture* texture);
    void ReleaseAll();
    std::size_t held() const noexcept { return textures_.size(); }

private:
    std::vector<engine::RenderTexture*> textures_;
};

}  // namespace effects
