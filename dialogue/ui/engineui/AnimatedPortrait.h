#pragma once
// On an actor: the animator controller that runs the actor's animated portrait. It should
// animate an Image, not a sprite renderer.

#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace dialogue {

class AnimatedPortrait : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RuntimeAnimatorController> animatorController;
};

}  // namespace dialogue
