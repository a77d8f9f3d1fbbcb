#pragma once
// OwnedAssets: what an effect makes for an object (a renderer's material instance, a private
// copy of a material, a copy of a mesh) lives as long as that object. The engine frees none of
// these by itself, so an effect played over and over would leave one behind each time; a hidden
// component on the object destroys them when the object is destroyed.
//
// An inactive object never wakes, and the engine tells only woken components of their end: the
// assets of an inactive object go with its nearest active ancestor (which takes the object with
// it), or with the object itself when the whole tree is inactive.
//
// A copy of the object shares what the original had made (its renderers keep the same material
// instances), so a copy's holder holds those assets too: each one goes with the last holder that
// holds it, and a copy keeps its look when the original is gone.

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
    // Whether a live holder other than this one still holds the asset.
    bool HeldElsewhere(const engine::Object* asset) const;

    std::vector<engine::Ref<engine::Object>> assets_;
};

}  // namespace effects
