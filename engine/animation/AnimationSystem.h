#pragma once
// Internal to the animation side of the stand-in: the loop's animation step, curve application
// with weights, and event delivery.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Animation;
class AnimationClip;
class Animator;
class GameObject;
struct CurveBinding;
}  // namespace engine

namespace engine::detail {

void EnsureAnimationHooks();

struct AnimationRegistry {
    std::vector<Ref<Animation>> animations;
    std::vector<Ref<Animator>> animators;
};
AnimationRegistry& animationRegistry();

// Collects weighted curve values per binding, then writes their blend to the objects. Layers
// above take what weight they have; lower layers fill what is left, the property keeping its
// value for the rest.
class CurveBlender {
public:
    void Add(const CurveBinding& binding, float value, float weight, int layer);
    void Apply(GameObject* root);

private:
    struct Entry {
        float value;
        float weight;
        int layer;
    };
    std::map<std::tuple<std::string, std::string, std::string>, std::vector<Entry>> values_;
};

// Applies one curve value to the bound property (see AnimationClip.h for what is driven).
void ApplyCurveValue(GameObject* root, const CurveBinding& binding, float value);
// The value the bound property has now; false for a binding that drives nothing readable.
bool ReadCurveValue(GameObject* root, const CurveBinding& binding, float& out);
// Fires the clip's events passed when its time moves from `from` to `to` (seconds, unwrapped,
// either direction); from < 0 means the clip just started and events at 0 fire too.
void FireClipEvents(GameObject* go, const AnimationClip* clip, double from, double to, bool loops);

}  // namespace engine::detail
