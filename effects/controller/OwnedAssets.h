#pragma once
// OwnedAssets: what an effect makes for an object (a renderer's material instance, a private
// copy of a material, a copy of a mesh) lives as long as that object. The engine frees none of
// these by itself, so an effect played over and over would leave one behind each time; a hidden
// component on the object destroys them when the object is destroyed.
//
// Each object holds what its own components use, active or not. A woken holder lets go when it
// is told of its end; one that never woke (an inactive object, a copy made under an inactive
// parent) lets go when the engine frees it, so its assets do not outlive it either.
//
// A copy of the object shares what the original had made (its renderers keep the same material
// instances), so a copy's holder holds those assets too: each one goes with the last holder that
// holds it, and a copy keeps its look when the original is gone. A shared asset is no one's own:
// an effect that changes it in place first takes a copy for its object (HeldAlone, Replace).

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace effects {

class OwnedAssets final : public engine::MonoBehaviour {
public:
    // Ties the asset to the owner's object; an asset tied already is kept once. Null, or an owner
    // being destroyed, ties nothing.
    static void Tie(engine::Component& owner, engine::Object* asset);
    // Ties `replacement` in place of `replaced`: the owner's object lets go of the replaced asset,
    // which is destroyed when no other holder holds it.
    static void Replace(engine::Component& owner, engine::Object* replaced, engine::Object* replacement);
    // Whether the owner's object holds the asset and no other live holder does.
    static bool HeldAlone(engine::Component& owner, const engine::Object* asset);
    // The renderer's private instance of its first material (made on first read), tied to it.
    static engine::Material* InstanceOf(engine::Renderer& renderer);
    // Every material of the renderer as its private instance, each tied to it.
    static std::vector<engine::Material*> InstancesOf(engine::Renderer& renderer);

    OwnedAssets();
    OwnedAssets(const OwnedAssets& other);
    OwnedAssets& operator=(const OwnedAssets&) = delete;
    ~OwnedAssets() override;

    void OnDestroy() override;

private:
    static OwnedAssets* Of(engine::Component& owner);
    // The renderer's instances (every slot, or the first), each its own and tied to it.
    static std::vector<engine::Material*> OwnInstances(engine::Renderer& renderer, bool everySlot);
    bool Holds(const engine::Object* asset) const;
    // Whether a holder other than `except` holds the asset.
    static bool HeldBeside(const OwnedAssets* except, const engine::Object* asset);
    // Destroys each asset no other holder holds, and holds nothing from then on.
    void LetGo();

    void Add(engine::Object* asset);
    // Drops the entries of assets destroyed by others.
    void Prune();

    struct Entry {
        engine::Ref<engine::Object> asset;
        int key;  // the asset's instance id, to forget its count once it is gone
    };
    std::vector<Entry> assets_;
};

}  // namespace effects
