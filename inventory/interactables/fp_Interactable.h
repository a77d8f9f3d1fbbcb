#pragma once
// Base component of the objects the first-person player can use. The player's Interactable
// value holds the one in use or in view; the interaction manager reads the fields below to
// focus it, and starts and ends the use through TryInteract and FinishInteraction. A trigger
// interactable is used by walking into it; a bump one by running into its loose body.
//
// The player hub's header includes this one: name the hubs here by forward declaration only.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"

namespace fp {

class fp_FirstPersonEventHandler;
class fp_PlayerEventHandler;
class fp_FirstPersonController;
class fp_FirstPersonCamera;

class fp_Interactable : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_Interactable, engine::MonoBehaviour>& c);

    static constexpr int Use = 0;
    static constexpr int Trigger = 1;
    static constexpr int Bump = 2;

    // 0: used by looking at it and pressing interact; 1: a trigger; 2: used by running into it.
    int InteractType = Use;
    // Tags that may set off a trigger; empty at Start takes the player tag.
    std::vector<std::string> RecipientTags;
    // World units; 0 takes the interaction manager's reach.
    float InteractDistance = 0.0f;
    // Shown as the crosshair while in focus; none leaves the crosshair.
    engine::Ref<engine::Texture> InteractCrosshair;
    // Shown on the HUD while in focus, after InteractTextDelay seconds; empty shows nothing.
    std::string InteractText;
    float InteractTextDelay = 2.0f;

    engine::Ref<engine::Transform> Transform;
    // The using player's parts, filled by subclasses when an interaction starts.
    engine::Ref<fp_FirstPersonController> Controller;
    engine::Ref<fp_FirstPersonCamera> Camera;
    // The hub of the player using the object; stays set after the use ends.
    engine::Ref<fp_PlayerEventHandler> Player;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Trigger interactables only: the first tag equal to the entering object's, then its hub.
    void OnTriggerEnter(engine::Collider* other) override;

    // True when the interaction has begun. An interactable that stays in use makes itself the
    // player's Interactable value.
    virtual bool TryInteract(fp_FirstPersonEventHandler* player);
    virtual void FinishInteraction() {}

protected:
    // Whether the tag is one of RecipientTags (exact).
    bool IsRecipient(const std::string& tag) const;
    // The player as the first-person hub, or null.
    fp_FirstPersonEventHandler* FirstPersonPlayer() const;
};

}  // namespace fp
