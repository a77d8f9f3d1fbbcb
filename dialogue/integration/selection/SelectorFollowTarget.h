#pragma once
// Draws the target's name and use hint floating above it, and the reticle over its middle, in
// place of the selectors' own drawing at the top of the screen: while enabled it switches their
// built-in GUI off (giving each its earlier setting back when disabled) and reads what it draws
// from them on every pass. A Selector on the object wins over a ProximitySelector.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace dialogue {

class ProximitySelector;
class Selector;
class Usable;

class SelectorFollowTarget : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SelectorFollowTarget, engine::MonoBehaviour>& c);

    // Screen pixels added to the projected label position.
    engine::Vector3 offset;
    engine::Ref<Selector> selector;
    engine::Ref<ProximitySelector> proximitySelector;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

private:
    bool previousSelectorUseDefaultGUI_ = true;
    bool previousProximityUseDefaultGUI_ = true;
    engine::Ref<Usable> lastUsable_;
    std::string heading_;
    std::string useMessage_;
    float usableHeight_ = 0.0f;
    engine::Vector2 headingSize_;
    engine::Vector2 useMessageSize_;
};

}  // namespace dialogue
