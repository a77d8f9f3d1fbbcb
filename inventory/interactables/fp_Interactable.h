#pragma once
// Base component of the objects the first-person player can use. The player's Interactable
// value holds the one in use or in view; the interaction manager reads the fields below to
// focus it, and starts and ends the use through TryInteract and FinishInteraction.
//
// The player hub's header includes this one: name the hubs here by forward declaration only.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"

namespace fp {

class fp_FirstPersonEventHandler;

class fp_Interactable : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_Interactable, engine::MonoBehaviour>& c);

    // 0: used by looking at it and pressing interact; 1: a trigger; 2: used by running into it.
    int InteractType = 0;
    // World units; 0 takes the interaction manager's reach.
    float InteractDistance = 0.0f;
    // Shown as the crosshair while in focus; none leaves the crosshair.
    engine::Ref<engine::Texture> InteractCrosshair;
    // Shown on the HUD while in focus, after InteractTextDelay seconds; empty shows nothing.
    std::string InteractText;
    float InteractTextDelay = 2.0f;

    // True when the interaction has begun. An interactable that stays in use makes itself the
    // player's Interactable value.
    virtual bool TryInteract(fp_FirstPersonEventHandler* player);
    virtual void FinishInteraction() {}
};

}  // namespace fp
