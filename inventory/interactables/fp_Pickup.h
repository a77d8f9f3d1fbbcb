#pragma once
// Base of the objects lying in a level that the first-person player collects by walking into
// them. The base owns the trigger and recipient check, the sounds and HUD texts, the idle motion
// (spin or face the camera, bob, grow back after a respawn), physics pickups coming to rest, and
// removal with an optional respawn; what the player gets is the virtual TryGive, by default one
// item of ItemName through the player's AddItem attempt (the inventory resolves the name).
// A pickup without its Collider or AudioSource logs an error at Start and disables itself.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/ClassBuilder.h"
#include "framework/time/fp_Timer.h"
#include "inventory/items/fp_InventoryNames.h"
#include "player/fp_Uncopied.h"

namespace fp {

class fp_FirstPersonEventHandler;

class fp_Pickup : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_Pickup, engine::MonoBehaviour>& c);

    engine::Ref<engine::Transform> Transform;
    engine::Ref<engine::Rigidbody> Rigidbody;
    engine::Ref<engine::AudioSource> Audio;
    std::string ItemName{inventory_names::kDefaultItemName};
    std::vector<std::string> RecipientTags;
    engine::Ref<fp_FirstPersonEventHandler> Recipient;
    std::string GiveMessage{inventory_names::kDefaultGiveMessage};
    std::string FailMessage{inventory_names::kDefaultFailMessage};
    engine::Vector3 SpawnPosition = engine::Vector3::zero;
    engine::Vector3 SpawnScale = engine::Vector3::zero;
    bool FaceCamera = false;
    engine::Vector3 Spin = engine::Vector3::zero;  // degrees per second
    float BobAmplitude = 0.0f;
    float BobRate = 0.0f;
    float BobOffset = -1.0f;  // -1: random at Start and at each respawn
    engine::Vector3 InitialForce = engine::Vector3::zero;
    float InitialTorque = 0.0f;
    float RespawnDelay = 10.0f;  // 0 destroys the pickup instead
    float RespawnGrowTime = 0.0f;
    float RemoveDelay = 0.0f;  // 0 never
    engine::Ref<engine::AudioClip> PickupSound;
    engine::Ref<engine::AudioClip> FailSound;
    engine::Ref<engine::AudioClip> RespawnSound;
    bool PickupSoundScaled = true;
    bool FailSoundScaled = true;
    bool RespawnSoundScaled = true;
    bool Depleted = false;
    bool FailSoundPlayed = false;
    fp_Uncopied<fp_Timer::Handle> RespawnTimer;
    engine::Ref<engine::Transform> CameraTransform;

    void Start() override;
    void Update() override;
    virtual void UpdateMotion();
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    virtual bool TryGive(fp_FirstPersonEventHandler* player);
    virtual void Remove();
    virtual void Respawn();

    // One item of ItemName through the player's AddItem attempt.
    bool TryGiveOne(fp_FirstPersonEventHandler* player);

protected:
    // The freeze of a rigidbody that has come to rest: kinematic, only the trigger left.
    void FreezeWhenAsleep();
    void SetSolidCollidersEnabled(bool enabled);
    void PlayOnce(engine::AudioClip* clip, bool scaled);

private:
    struct Callbacks {
        fp_Timer::Callback remove, respawn;
    };
    fp_Uncopied<Callbacks> callbacks_;
};

}  // namespace fp
