/*
 * Hands one item to the inventory above whatever touches the pickup, then plays out the result. A
 * trigger contact on the master leads to TryGiveTo, which finds the inventory, picks the give
 * event by the item's class and ends in OnSuccess or OnFail. Depleted carries a success over to
 * Update, which waits for the sound to end and then sends the message that deactivates the object.
 * Enabling the object again makes it available once more. The collider cache is shared by all
 * pickups.
 */
#include "inventory/items/fp_ItemPickup.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/FormatException.h"
#include "engine/text/StringFormat.h"
#include "framework/events/fp_GlobalEvent.h"
#include "framework/events/fp_TargetEvent.h"
#include "framework/motion/fp_Gameplay.h"
#include "framework/utility/fp_Utility.h"

namespace fp {

namespace in = inventory_names;
using engine::reflection::ClassInfo;
using engine::reflection::ClassOf;

namespace {

struct Cache {
    std::unordered_map<int, engine::Ref<fp_Inventory>> byCollider;
    bool listening = false;
};

// The reset hook is added once per process. It clears listening along with the map, so the next
// pickup to wake subscribes to scene loads again.
Cache& TheCache() {
    static Cache cache;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::detail::FrameHooks::AddReset([] {
            TheCache().byCollider.clear();
            TheCache().listening = false;
        });
    }
    return cache;
}

// However many pickups wake, listening lets just the first one add the listener.
void ListenForSceneLoads() {
    Cache& cache = TheCache();
    if (cache.listening) return;
    cache.listening = true;
    engine::SceneManager::sceneLoaded().AddListener([](engine::Scene, engine::LoadSceneMode) {
        fp_ItemPickup::ClearInventoryCache();
    });
}

}  // namespace

void fp_ItemPickup::Describe(engine::reflection::ClassBuilder<fp_ItemPickup, engine::MonoBehaviour>& c) {
    using C = fp_ItemPickup;
    c.field("ID", &C::ID);
    c.field("Amount", &C::Amount);
    c.method("Die", &C::Die);
    c.method("Freeze", &C::Freeze);
}

void fp_ItemPickup::ClearInventoryCache() { TheCache().byCollider.clear(); }

const ClassInfo* fp_ItemPickup::ItemClass() const {
    // The item classes described first, so an asset reads as its own class, not a base.
    static const bool described = (engine::reflection::Register<fp_ItemType, fp_ValueItemType, fp_UnitType, fp_UnitBankType>(), true);
    (void)described;
    const fp_ItemType* type = Item.Type.get();
    return type ? &ClassOf(*type) : nullptr;
}

// Looks one level up only, like the matching in TryGiveTo: a class two steps below fp_UnitBankType
// counts as no bank in both.
bool fp_ItemPickup::IsBankItem() const {
    const ClassInfo* cls = ItemClass();
    const ClassInfo* bank = &ClassOf<fp_UnitBankType>();
    return cls && (cls == bank || cls->base() == bank);
}

// Adds a source when the object has none, so callers ask only when there is a sound to play.
// Update reads audio_ directly and creates nothing.
engine::AudioSource* fp_ItemPickup::Audio() {
    if (!audio_.value) {
        audio_.value = GetComponent<engine::AudioSource>();
        if (!audio_.value) audio_.value = gameObject()->AddComponent<engine::AudioSource>();
    }
    return audio_.value.get();
}

void fp_ItemPickup::Awake() {
    ListenForSceneLoads();
    // Loose units need an amount of at least one: 0 becomes 1 and 5 stays 5. A class derived from
    // fp_UnitType keeps its Amount as set.
    if (ItemClass() == &ClassOf<fp_UnitType>()) Amount = std::max(1, Amount);
    if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->setIsTrigger(true);
    if (Sounds.PickupSound || Sounds.FailSound) {
        engine::AudioSource* audio = Audio();
        audio->setClip(Sounds.PickupSound.get());
        audio->setPlayOnAwake(false);
    }
    freeze_.value = fp_Timer::Callback::Method(this, &fp_ItemPickup::Freeze);
}

void fp_ItemPickup::OnTriggerEnter(engine::Collider* other) {
    if (!ItemClass() || !fp_Gameplay::IsMaster()) return;
    engine::Collider* own = GetComponent<engine::Collider>();
    if (!own || !own->enabled()) return;
    TryGiveTo(other);
}

void fp_ItemPickup::TryGiveTo(engine::Collider* collider) {
    // A taken pickup stays active while its sound plays, and this stops a second contact in that
    // time from getting the item again.
    if (Depleted || !collider) return;
    if (!ItemClass()) {
        engine::Debug::LogWarning("fp_ItemPickup on '" + gameObject()->name() +
                                      "': it has no item to give; nothing is given.",
                                  this);
        return;
    }
    Cache& cache = TheCache();
    const int key = collider->GetInstanceID();
    fp_Inventory* inventory = nullptr;
    if (auto found = cache.byCollider.find(key); found != cache.byCollider.end()) inventory = found->second.get();
    // A cached reference that now yields null is treated like a miss and looked up again.
    if (!inventory) {
        inventory = fp_TargetEventReturn<fp_Inventory*>::SendUpwards(collider, in::kGetInventory);
        if (!inventory) return;
        cache.byCollider[key] = inventory;
    }
    // An unlisted tag ends the attempt silently: OnFail is not called, so there is no sound or
    // message.
    if (!Recipient.Tags.empty() &&
        std::find(Recipient.Tags.begin(), Recipient.Tags.end(), collider->gameObject()->tag()) == Recipient.Tags.end())
        return;

    fp_ItemType* type = Item.Type.get();
    // Counting before and after gives what was really taken: 3 before and 5 after makes
    // PickedUpAmount 2, even if Amount was 4.
    const int before = fp_TargetEventReturn<fp_ItemType*, int>::SendUpwards(collider, in::kGetItemCount, type);
    const ClassInfo* cls = ItemClass();
    bool given = false;
    // Tries the item's own class, then its direct base. The first match decides, even when the
    // inventory refuses; with no match, given stays false and the attempt fails.
    for (const ClassInfo* match : {cls, cls->base()}) {
        if (match == &ClassOf<fp_ItemType>()) {
            // A plain item is given singly by ID; Amount plays no part here.
            given = fp_TargetEventReturn<fp_ItemType*, int, bool>::SendUpwards(collider, in::kTryGiveItem, type, ID);
        } else if (match == &ClassOf<fp_UnitBankType>()) {
            given = fp_TargetEventReturn<fp_UnitBankType*, int, int, bool>::SendUpwards(
                collider, in::kTryGiveUnitBank, static_cast<fp_UnitBankType*>(type), Amount, ID);
        } else if (match == &ClassOf<fp_UnitType>()) {
            given = fp_TargetEventReturn<fp_UnitType*, int, bool>::SendUpwards(collider, in::kTryGiveUnits,
                                                                               static_cast<fp_UnitType*>(type), Amount);
        } else {
            continue;
        }
        break;
    }
    if (given) {
        PickedUpAmount = fp_TargetEventReturn<fp_ItemType*, int>::SendUpwards(collider, in::kGetItemCount, type) - before;
        OnSuccess(collider->transform());
    } else {
        OnFail(collider->transform());
    }
}

// Item.Type must be set, which TryGiveTo has checked by then. With amount 3 and display name
// Shell, "Picked up {4} {1}s." becomes "Picked up 3 Shells."
std::string fp_ItemPickup::FormatMessage(const std::string& format, int amount) const {
    const fp_ItemType* type = Item.Type.get();
    try {
        return engine::StringFormat::Format(format, type->NamePrefix, type->DisplayName, type->DisplayNameFull(),
                                            type->Description, std::to_string(amount));
    } catch (const engine::FormatException&) {
        return format;  // a text from scene data is shown as written
    }
}

void fp_ItemPickup::OnSuccess(engine::Transform* recipient) {
    Depleted = true;
    if (Sounds.PickupSound && gameObject()->activeInHierarchy()) {
        engine::AudioSource* audio = Audio();
        if (audio->enabled()) {
            audio->setPitch(Sounds.PickupSoundSlomo ? engine::Time::timeScale() : 1.0f);
            audio->Play();
        }
    }
    // Only the renderer goes off here, because deactivating the object now would cut off the
    // sound.
    if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) renderer->setEnabled(false);
    const bool multiple = PickedUpAmount >= 2 && !IsBankItem();
    const std::string text = FormatMessage(multiple ? Messages.SuccessMultiple : Messages.SuccessSingle, PickedUpAmount);
    fp_GlobalEvent<engine::Transform*, std::string>::Send(in::kItemPickupMessage, recipient, text);
    if (fp_Gameplay::IsMultiplayer && fp_Gameplay::IsMaster())
        fp_GlobalEvent<fp_ItemPickup*, engine::Transform*>::Send(in::kItemPickupTaken, this, recipient);
}

void fp_ItemPickup::OnFail(engine::Transform* recipient) {
    if (!AlreadyFailed && Sounds.FailSound) {
        engine::AudioSource* audio = Audio();
        audio->setPitch(Sounds.FailSoundSlomo ? engine::Time::timeScale() : 1.0f);
        audio->PlayOneShot(Sounds.FailSound.get());
    }
    AlreadyFailed = true;
    // Nothing was taken, so the text uses the configured Amount. A bank gets the single text
    // whatever its Amount.
    const bool multiple = Amount >= 2 && !IsBankItem();
    const std::string text = FormatMessage(multiple ? Messages.FailMultiple : Messages.FailSingle, Amount);
    fp_GlobalEvent<engine::Transform*, std::string>::Send(in::kItemPickupMessage, recipient, text);
}

// Any collider leaving re-arms the fail sound, not just the one that was refused.
void fp_ItemPickup::OnTriggerExit(engine::Collider*) { AlreadyFailed = false; }

void fp_ItemPickup::Update() {
    if (Depleted) {
        // Without an audio source the message goes out on the first Update after the success.
        if (!audio_.value || !audio_.value->isPlaying())
            gameObject()->SendMessage(in::kDieMessage, engine::SendMessageOptions::DontRequireReceiver);
        return;
    }
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    // Asked again each frame while the body sleeps; Freeze makes it kinematic, which ends the
    // requests.
    if (body && body->IsSleeping() && !body->isKinematic()) fp_Timer::In(0.5f, freeze_.value);
}

void fp_ItemPickup::Freeze() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    // Kinematic comes before the solid colliders go off, or the body could fall through the
    // ground. Triggers stay on so the pickup can still be taken.
    body->setIsKinematic(true);
    for (engine::Collider* collider : GetComponents<engine::Collider>())
        if (!collider->isTrigger()) collider->setEnabled(false);
}

void fp_ItemPickup::Die() { fp_Utility::Activate(gameObject(), false); }

// Undoes both Freeze and OnSuccess, so a reused pickup can move, shows and can be taken. The event
// goes last, when listeners see the restored state.
void fp_ItemPickup::OnEnable() {
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->setIsKinematic(false);
    for (engine::Collider* collider : GetComponents<engine::Collider>())
        if (!collider->isTrigger()) collider->setEnabled(true);
    if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) renderer->setEnabled(true);
    Depleted = false;
    AlreadyFailed = false;
    fp_GlobalEvent<fp_ItemPickup*>::Send(in::kItemPickupEnabled, this);
}

}  // namespace fp
