/*
 * The click mask keeps its Image from Start, then answers a raycast by mapping the screen point
 * into the rectangle, from there into the sprite's part of the texture, and comparing the sampled
 * alpha with the threshold. The event system guard searches once per component and builds the
 * object in code when the search finds nothing. The reload button polls its virtual button in
 * Update. The three components share no state.
 */
#include "utilities/scene/SceneUiTools.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/StandaloneInputModule.h"
#include "utilities/UtilityNames.h"
#include "utilities/input/VirtualInputManager.h"

namespace utilities {

using engine::Vector2;

void SpriteAlphaClickMask::Describe(engine::reflection::ClassBuilder<SpriteAlphaClickMask, engine::MonoBehaviour>&) {}

void SpriteAlphaClickMask::Start() {
    image_ = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    engine::Sprite* sprite = image_ ? image_->sprite() : nullptr;
    engine::Texture2D* texture = sprite ? sprite->texture() : nullptr;
    if (texture) {
        // GetPixels is called just to see whether it throws; the pixels are dropped. A
        // TextureException is logged with its own text and then falls through to the general
        // message below.
        try {
            (void)texture->GetPixels();
            return;
        } catch (const engine::TextureException& e) {
            engine::Debug::LogError(e.what(), this);
        }
    }
    engine::Debug::LogError(names::kClickMaskNoTexture, this);
}

bool SpriteAlphaClickMask::IsRaycastLocationValid(Vector2 screenPoint, engine::Camera* eventCamera) {
    engine::Image* image = image_.get();
    engine::Sprite* sprite = image ? image->sprite() : nullptr;
    engine::Texture2D* texture = sprite ? sprite->texture() : nullptr;
    // An empty image_, as before Start has run, also ends here and leaves the image clickable.
    // Width and height are tested because they are divisors further down.
    if (!texture || !texture->isReadable() || texture->width() <= 0 || texture->height() <= 0) return true;
    Vector2 local;
    engine::RectTransform* rt = image->rectTransform();
    if (!rt || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, eventCamera, local))
        return false;
    const engine::Rect r = rt->rect();
    if (r.width == 0.0f || r.height == 0.0f) return false;
    // From the rectangle's lower-left corner, whatever the pivot.
    const Vector2 n((local.x - r.xMin()) / r.width, (local.y - r.yMin()) / r.height);
    // The sprite's rectangle is in texture pixels, so a sprite may fill just part of its texture.
    // With s.x 64, s.width 32, n.x 0.5 and a texture 256 wide, u is (64 + 16) / 256 = 0.3125.
    const engine::Rect& s = sprite->rect();
    const float u = (s.x + n.x * s.width) / static_cast<float>(texture->width());
    const float v = (s.y + n.y * s.height) / static_cast<float>(texture->height());
    return texture->GetPixelBilinear(u, v).a > kAlphaThreshold;
}

void EventSystemEnsurer::Describe(engine::reflection::ClassBuilder<EventSystemEnsurer, engine::MonoBehaviour>&) {}

void EventSystemEnsurer::OnEnable() {
    if (checked_) return;
    // Set before the search, so enabling the component again neither searches nor creates a second
    // object.
    checked_ = true;
    if (engine::Object::FindObjectOfType<engine::EventSystem>()) return;
    engine::GameObject* go = engine::GameObject::Create(std::string(names::kEventSystemObject));
    go->AddComponent<engine::EventSystem>();
    go->AddComponent<engine::StandaloneInputModule>()->setForceModuleActive(true);
}

void SceneReloadButton::Describe(engine::reflection::ClassBuilder<SceneReloadButton, engine::MonoBehaviour>&) {}

void SceneReloadButton::Update() {
    if (!VirtualInputManager::GetButtonDown(names::kReloadButton)) return;
    if (engine::SceneManager::sceneCount() == 0) return;
    engine::SceneManager::LoadScene(engine::SceneManager::GetSceneAt(0).name(), engine::LoadSceneMode::Single);
}

}  // namespace utilities
