#include "effects/controller/OwnedAssets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace effects {

namespace {
// Every holder alive, woken or not: a copy that has not woken yet still holds what it shares.
// Never destroyed, so a holder the world frees at exit still finds it.
std::vector<const OwnedAssets*>& Holders() {
    static auto* holders = new std::vector<const OwnedAssets*>;
    return *holders;
}
}  // namespace

OwnedAssets::OwnedAssets() { Holders().push_back(this); }

OwnedAssets::OwnedAssets(const OwnedAssets& other) : engine::MonoBehaviour(other), assets_(other.assets_) {
    Holders().push_back(this);
}

OwnedAssets::~OwnedAssets() { std::erase(Holders(), this); }

bool OwnedAssets::HeldElsewhere(const engine::Object* asset) const {
    for (const OwnedAssets* holder : Holders()) {
        if (holder == this || holder->isDestroyed()) continue;
        for (const engine::Ref<engine::Object>& a : holder->assets_)
            if (a.get() == asset) return true;
    }
    return false;
}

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
    auto& list = assets->assets_;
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
    std::vector<engine::Ref<engine::Object>> mine;
    mine.swap(assets_);
    for (const engine::Ref<engine::Object>& a : mine)
        if (engine::Object* asset = a.get(); asset && !HeldElsewhere(asset)) engine::Object::DestroyImmediate(asset);
}

}  // namespace effects
