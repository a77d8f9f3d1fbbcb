#include "effects/controller/OwnedAssets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace effects {

OwnedAssets* OwnedAssets::Of(engine::Component& owner) {
    engine::GameObject* go = owner.gameObject();
    if (!go || go->isDestroyed()) return nullptr;
    engine::GameObject* holder = go;
    if (!go->activeInHierarchy())
        for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
            if (t->gameObject()->activeInHierarchy()) {
                holder = t->gameObject();
                break;
            }
    OwnedAssets* assets = holder->GetComponent<OwnedAssets>();
    if (!assets) {
        assets = holder->AddComponent<OwnedAssets>();
        assets->setHideFlags(engine::HideFlags::HideInInspector);
    }
    return assets;
}

void OwnedAssets::Tie(engine::Component& owner, engine::Object* asset) {
    if (!asset) return;
    OwnedAssets* assets = Of(owner);
    if (!assets) return;
    auto& list = assets->assets_.value;
    std::erase_if(list, [](const engine::Ref<engine::Object>& a) { return !a; });
    if (std::none_of(list.begin(), list.end(), [asset](const engine::Ref<engine::Object>& a) { return a.get() == asset; }))
        list.emplace_back(asset);
}

engine::Material* OwnedAssets::InstanceOf(engine::Renderer& renderer) {
    engine::Material* m = renderer.material();
    Tie(renderer, m);
    return m;
}

std::vector<engine::Material*> OwnedAssets::InstancesOf(engine::Renderer& renderer) {
    std::vector<engine::Material*> all = renderer.materials();
    for (engine::Material* m : all) Tie(renderer, m);
    return all;
}

void OwnedAssets::OnDestroy() {
    for (const engine::Ref<engine::Object>& a : assets_.value)
        if (engine::Object* asset = a.get()) engine::Object::DestroyImmediate(asset);
    assets_.value.clear();
}

}  // namespace effects
