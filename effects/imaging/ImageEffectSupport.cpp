/*
 * Answers whether a device can run an image effect, makes effect materials and keeps texture sizes
 * above zero, and tracks temporaries handed out by a pool. The support functions hold no state;
 * the warn-once flag belongs to the caller. The pool lists each texture it hands out, and that
 * list decides what it will release.
 */
#include "effects/imaging/ImageEffectSupport.h"

#include <algorithm>

#include "engine/device/SystemInfo.h"
#include "engine/log/Debug.h"

namespace effects {

using namespace engine;

// Stops at the first failed requirement, so one call logs at most one warning. It just reports:
// the caller has to switch the effect off itself.
bool ImageEffectSupport::CheckSupport(Shader* shader, bool needDepth, bool needHdr, const Object* effect) {
    const std::vector<std::string> who{effect ? effect->ToString() : std::string("an image effect")};
    if (!shader || !shader->isSupported()) {
        Debug::LogWarningFormat(effect, "The shader of {0} is missing or not supported on this device; it is switched off.", who);
        return false;
    }
    if (!SystemInfo::supportsImageEffects()) {
        Debug::LogWarningFormat(effect, "This device runs no image effects; {0} is switched off.", who);
        return false;
    }
    if (needDepth && !SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::Depth)) {
        Debug::LogWarningFormat(effect, "This device has no depth render textures; {0} is switched off.", who);
        return false;
    }
    if (needHdr && !SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf)) {
        Debug::LogWarningFormat(effect, "This device has no half-float render textures; {0} is switched off.", who);
        return false;
    }
    return true;
}

// The caller owns the result and has to destroy it, as the effects do in OnDisable; callers must
// also handle null.
Material* ImageEffectSupport::CreateMaterial(Shader* shader) {
    if (!shader || !shader->isSupported()) return nullptr;
    Material* m = Material::Create(shader);
    m->setHideFlags(HideFlags::DontSave);
    return m;
}

bool ImageEffectSupport::SupportsShaderModel5() {
    // Level 50 stands for shader model 5.0; compute support is tested as well, so both have to
    // hold.
    return SystemInfo::graphicsShaderLevel() >= 50 && SystemInfo::supportsComputeShaders();
}

bool ImageEffectSupport::AtLeastOnePixel(int& width, int& height, bool& warned, const Object* effect) {
    if (width > 0 && height > 0) return false;
    if (!warned) {
        warned = true;
        const std::vector<std::string> args{effect ? effect->ToString() : std::string("an image effect"),
                                            std::to_string(width), std::to_string(height)};
        // Logged before the sides are raised, so the message shows the size asked for: 0 x 3 is
        // reported as such and then becomes 1 x 3.
        Debug::LogWarningFormat(effect, "{0} asked for a render texture of {1} x {2}; it stops at one pixel.", args);
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    return true;
}

RenderTexture* TemporaryTexturePool::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format,
                                                  FilterMode filter) {
    RenderTexture* t = RenderTexture::GetTemporary(width, height, depthBits, format);
    // Temporaries can be reused with the settings of an earlier user, so filter, wrap mode and
    // name are set on every request.
    t->setFilterMode(filter);
    t->setWrapMode(TextureWrapMode::Clamp);
    t->setName(TextureName);
    textures_.push_back(t);
    return t;
}

void TemporaryTexturePool::Release(RenderTexture* texture) {
    if (!texture) return;
    const auto it = std::find(textures_.begin(), textures_.end(), texture);
    if (it == textures_.end()) {
        Debug::LogError("TemporaryTexturePool: '" + texture->name() + "' was not handed out by this pool; it is not released.",
                        texture);
        return;
    }
    // The entry is removed together with the release, so ReleaseAll cannot give the same texture
    // back again.
    textures_.erase(it);
    RenderTexture::ReleaseTemporary(texture);
}

// Pointers handed out earlier must not be used after this. An empty pool does nothing.
void TemporaryTexturePool::ReleaseAll() {
    for (RenderTexture* t : textures_) RenderTexture::ReleaseTemporary(t);
    textures_.clear();
}

}  // namespace effects
