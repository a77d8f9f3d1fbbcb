#include "effects/controller/OwnedAssets.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace effects {

namespace {
// How many holders hold each asset, woken or not: a copy that has not woken yet still holds what
// it shares. Keyed by instance id; never destroyed, so a holder the world frees at exit still
// finds it.
struct Holding {
    engine::Ref<engine::Object> asset;
    int holders = 0;
};
std::unordered_map<int, Holding>& Index() {
    static auto* index = new std::unordered_map<int, Holding>;
    return *index;
}

// 0 for an asset no holder holds, or for a new one where a destroyed one was.
int HoldersOf(const engine::Object* asset) {
    if (!asset) return 0;
    auto& index = Index();
    const auto it = index.find(asset->GetInstanceID());
    if (it == index.end()) return 0;
    if (it->second.asset.get() != asset) {
        index.erase(it);
        return 0;
    }
    return it->second.holders;
}

void Count(engine::Object* asset, int change) {
    const int id = asset->GetInstanceID();
    Holding& h = Index()[id];
    if (h.asset.get() != asset) h = Holding{engine::Ref<engine::Object>(asset), 0};
    h.holders += change;
    if (h.holders <= 0) Index().erase(id);
}

void Forget(int key) {
    auto& index = Index();
    if (const auto it = index.find(key); it != index.end() && !it->second.asset) index.erase(it);
}

// The holder already on the owner's object, if any.
OwnedAssets* Existing(engine::Component& owner) {
    engine::GameObject* go = owner.gameObject();
    return go ? go->GetComponent<OwnedAssets>() : nullptr;
}
}  // namespace

OwnedAssets::OwnedAssets() = default;

OwnedAssets::OwnedAssets(const OwnedAssets& other) : engine::MonoBehaviour(other), assets_(other.assets_) {
    Prune();
    for (const Entry& e : assets_) Count(e.asset.get(), +1);
}

OwnedAssets::~OwnedAssets() {
    // A holder that never woke hears no OnDestroy: it lets go as the engine frees it.
    LetGo();
}

bool OwnedAssets::Holds(const engine::Object* asset) const {
    return asset &&
           std::any_of(assets_.begin(), assets_.end(), [asset](const Entry& e) { return e.asset.get() == asset; });
}

void OwnedAssets::Add(engine::Object* asset) {
    if (!asset || Holds(asset)) return;
    assets_.push_back(Entry{engine::Ref<engine::Object>(asset), asset->GetInstanceID()});
    Count(asset, +1);
}

void OwnedAssets::Prune() {
    std::erase_if(assets_, [](const Entry& e) {
        if (e.asset) return false;
        Forget(e.key);
        return true;
    });
}

bool OwnedAssets::HeldBeside(const OwnedAssets* except, const engine::Object* asset) {
    return HoldersOf(asset) > (except && except->Holds(asset) ? 1 : 0);
}

void OwnedAssets::LetGo() {
    std::vector<Entry> mine;
    mine.swap(assets_);
    for (const Entry& e : mine) {
        engine::Object* asset = e.asset.get();
        if (!asset) {
            Forget(e.key);
            continue;
        }
        Count(asset, -1);
        if (HoldersOf(asset) == 0) engine::Object::DestroyImmediate(asset);
    }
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
    assets->Prune();
    assets->Add(asset);
}

void OwnedAssets::Replace(engine::Component& owner, engine::Object* replaced, engine::Object* replacement) {
    Tie(owner, replacement);
    OwnedAssets* assets = Existing(owner);
    if (!assets || !replaced || replaced == replacement || !assets->Holds(replaced)) return;
    std::erase_if(assets->assets_, [replaced](const Entry& e) { return e.asset.get() == replaced; });
    Count(replaced, -1);
    if (HoldersOf(replaced) == 0) engine::Object::DestroyImmediate(replaced);
}

bool OwnedAssets::HeldAlone(engine::Component& owner, const engine::Object* asset) {
    const OwnedAssets* assets = Existing(owner);
    return assets && assets->Holds(asset) && HoldersOf(asset) == 1;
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
