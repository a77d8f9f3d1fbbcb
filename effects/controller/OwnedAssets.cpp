#include "effects/controller/OwnedAssets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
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

// The holder already on the owner's object, if any.
OwnedAssets* Existing(engine::Component& owner) {
    engine::GameObject* go = owner.gameObject();
    return go ? go->GetComponent<OwnedAssets>() : nullptr;
}
}  // namespace

OwnedAssets::OwnedAssets() { Holders().push_back(this); }

OwnedAssets::OwnedAssets(const OwnedAssets& other) : engine::MonoBehaviour(other), assets_(other.assets_) {
    Holders().push_back(this);
}

OwnedAssets::~OwnedAssets() {
    // A holder that never woke hears no OnDestroy: it lets go as the engine frees it.
    LetGo();
    std::erase(Holders(), this);
}

bool OwnedAssets::Holds(const engine::Object* asset) const {
    return asset && std::any_of(assets_.begin(), assets_.end(),
                                [asset](const engine::Ref<engine::Object>& a) { return a.get() == asset; });
}

bool OwnedAssets::HeldBeside(const OwnedAssets* except, const engine::Object* asset) {
    for (const OwnedAssets* holder : Holders())
        if (holder != except && !holder->isDestroyed() && holder->Holds(asset)) return true;
    return false;
}

void OwnedAssets::LetGo() {
    std::vector<engine::Ref<engine::Object>> mine;
    mine.swap(assets_);
    for (const engine::Ref<engine::Object>& a : mine)
        if (engine::Object* asset = a.get(); asset && !HeldBeside(this, asset)) engine::Object::DestroyImmediate(asset);
}

OwnedAssets* OwnedAssets::Of(engine::Component& owner) {
    engine::GameObject* go = owner.gameObject();
    if (!go || go->isDestroyed()) return nullptr;
    OwnedAssets* assets = go->GetComponent<OwnedAssets>();
    if (!assets) {
        assets = go->AddComponent<OwnedAssets>();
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
    if (!assets->Holds(asset)) list.emplace_back(asset);
}

void OwnedAssets::Replace(engine::Component& owner, engine::Object* replaced, engine::Object* replacement) {
    Tie(owner, replacement);
    OwnedAssets* assets = Existing(owner);
    if (!assets || !replaced || replaced == replacement || !assets->Holds(replaced)) return;
    std::erase_if(assets->assets_,
                  [replaced](const engine::Ref<engine::Object>& a) { return !a || a.get() == replaced; });
    if (!HeldBeside(assets, replaced)) engine::Object::DestroyImmediate(replaced);
}

bool OwnedAssets::HeldAlone(engine::Component& owner, const engine::Object* asset) {
    const OwnedAssets* assets = Existing(owner);
    return assets && assets->Holds(asset) && !HeldBeside(assets, asset);
}

std::vector<engine::Material*> OwnedAssets::OwnInstances(engine::Renderer& renderer, bool everySlot) {
    const auto read = [&renderer, everySlot] {
        return everySlot ? renderer.materials() : std::vector<engine::Material*>{renderer.material()};
    };
    const std::vector<engine::Material*> before = renderer.sharedMaterials();
    std::vector<engine::Material*> own = read();
    // An instance the renderer made that a copy of its object draws with too is not its own. The
    // renderer copies only what it did not make, so it is handed a stand-in to copy.
    std::vector<engine::Material*> slots = renderer.sharedMaterials();
    std::vector<engine::Material*> standIns;
    for (std::size_t i = 0; i < own.size(); ++i)
        if (own[i] && i < before.size() && own[i] == before[i] && HeldBeside(Existing(renderer), own[i]))
            standIns.push_back(slots[i] = engine::Material::Create(own[i]));
    if (!standIns.empty()) {
        renderer.setSharedMaterials(slots);
        const std::vector<engine::Material*> shared = own;
        own = read();
        for (std::size_t i = 0; i < own.size(); ++i)
            if (own[i] && shared[i] && own[i] != shared[i]) own[i]->setName(shared[i]->name());
        for (engine::Material* m : standIns) engine::Object::DestroyImmediate(m);
    }
    for (engine::Material* m : own) Tie(renderer, m);
    // What the renderer no longer draws with (a copy's renderer makes its own instances of the
    // ones it shared) is let go of.
    const std::vector<engine::Material*> now = renderer.sharedMaterials();
    for (engine::Material* old : before)
        if (std::find(now.begin(), now.end(), old) == now.end()) Replace(renderer, old, nullptr);
    return own;
}

std::vector<engine::Material*> OwnedAssets::InstancesOf(engine::Renderer& renderer) {
    return OwnInstances(renderer, true);
}

engine::Material* OwnedAssets::InstanceOf(engine::Renderer& renderer) { return OwnInstances(renderer, false).front(); }

void OwnedAssets::OnDestroy() { LetGo(); }

}  // namespace effects
