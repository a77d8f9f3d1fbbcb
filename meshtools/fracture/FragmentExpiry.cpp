/*
 * Start looks up the companion components once, and Update then adds up frame time until the
 * fragment may be destroyed.
 */
#include "meshtools/fracture/FragmentExpiry.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Time.h"
#include "meshtools/fracture/MeshFracture.h"

namespace meshtools {

void FragmentExpiry::Describe(engine::reflection::ClassBuilder<FragmentExpiry, engine::MonoBehaviour>& c) {
    c.field("minGeneration", &FragmentExpiry::minGeneration);
    c.field("delay", &FragmentExpiry::delay);
    c.field("onlyWhenInvisible", &FragmentExpiry::onlyWhenInvisible);
}

// Copies the settings but not the elapsed time or the companion references, so a copy begins its
// own clock at 0 and finds its own components in Start.
FragmentExpiry::FragmentExpiry(const FragmentExpiry& other)
    : engine::MonoBehaviour(other),
      minGeneration(other.minGeneration),
      delay(other.delay),
      onlyWhenInvisible(other.onlyWhenInvisible) {}

void FragmentExpiry::Start() {
    fracture_ = GetComponent<MeshFracture>();
    renderer_ = GetComponent<engine::Renderer>();
}

void FragmentExpiry::Update() {
    // Following a missing companion raises the engine's null-reference error for this frame.
    if (fracture_->Generation() < minGeneration) return;
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ < delay) return;
    // The elapsed time is kept, so a visible fragment goes in the first later frame that finds it
    // unseen.
    if (onlyWhenInvisible && renderer_->isVisible()) return;
    engine::Object::Destroy(gameObject());
}

}  // namespace meshtools
