#pragma once
// A scene object standing for one item: a plain item, a unit bank or a number of loose units.
// A collider entering its trigger gets the item through the inventory found above it (the
// inventory's target events, sent upwards), so any actor with an fp_Inventory can take it. On
// success it sounds, hides, reports and deactivates once its sound has ended; a refusal sounds
// once per contact and reports each time. A lying pickup whose body has come to rest is frozen.
//
// The collider-to-inventory cache keeps only inventories found (an actor touching a pickup before
// its inventory woke is served later), is keyed by collider instance id and empties on each scene
// load. A malformed message text is shown as written.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Renderer.h"
#include "framework/time/fp_Timer.h"
#include "inventory/items/fp_Inventory.h"
#include "inventory/items/fp_InventoryNames.h"
#include "inventory/items/fp_ItemType.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_ItemPickup : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_ItemPickup, engine::MonoBehaviour>& c);

    struct ItemSection {
        engine::Ref<fp_ItemType> Type;
    };
    struct RecipientSection {
        std::vector<std::string> Tags;  // empty accepts any object
    };
    struct SoundSection {
        engine::Ref<engine::AudioClip> PickupSound;
        bool PickupSoundSlomo = true;
        engine::Ref<engine::AudioClip> FailSound;
        bool FailSoundSlomo = true;
    };
    struct MessageSection {
        std::string SuccessSingle{inventory_names::kSuccessSingle};
        std::string SuccessMultiple{inventory_names::kSuccessMultiple};
        std::string FailSingle{inventory_names::kFailSingle};
        std::string FailMultiple{inventory_names::kFailMultiple};
    };

    int ID = 0;
    int Amount = 0;
    ItemSection Item;
    RecipientSection Recipient;
    SoundSection Sounds;
    MessageSection Messages;
    std::string Note{inventory_names::kItemPickupNote};

    bool Depleted = false;
    int PickedUpAmount = 0;
    bool AlreadyFailed = false;

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    virtual void OnSuccess(engine::Transform* recipient);
    virtual void Die();
    virtual void OnFail(engine::Transform* recipient);
    // Without an item it gives nothing and warns.
    void TryGiveTo(engine::Collider* collider);
    void Freeze();

    // The item's class: the run-time class of Item.Type's description, null without a type.
    const engine::reflection::ClassInfo* ItemClass() const;
    // Forgets every inventory found; also done on each scene load and by the engine's reset.
    static void ClearInventoryCache();

private:
    engine::AudioSource* Audio();
    std::string FormatMessage(const std::string& format, int amount) const;
    // Whether the item's class or its direct base is fp_UnitBankType.
    bool IsBankItem() const;

    fp_Uncopied<engine::Ref<engine::AudioSource>> audio_;
    fp_Uncopied<fp_Timer::Callback> freeze_;
};

}  // namespace fp
