/*
 * Saves the game when the player enters the trigger and counts how each attempt ended. The flag
 * inside_ ties the handlers together: entering sets it, leaving clears it, and the apply message
 * recomputes it from the colliders' bounds so that a restored position does not count as an entry.
 */
#include "tools/demo/SavePoint.h"

#include "dialogue/quests/GameSaver.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/Transform.h"
#include "inventory/items/fp_InventoryNames.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "tools/demo/DemoLog.h"

namespace demo {

namespace {

bool IsPlayer(engine::Collider* other) {
    // Parents are searched as well, so a collider on a child of the player's object also counts.
    return other && other->GetComponentInParent<fp::fp_FirstPersonEventHandler>() != nullptr;
}

}  // namespace

void SavePoint::Describe(engine::reflection::ClassBuilder<SavePoint, engine::MonoBehaviour>& c) {
    c.method(dialogue::PersistentDataManager::ApplyMessage, &SavePoint::OnApplyPersistentData);
}

void SavePoint::OnEnable() { dialogue::PersistentDataManager::RegisterPersistentData(gameObject()); }

void SavePoint::OnDisable() { dialogue::PersistentDataManager::UnregisterPersistentData(gameObject()); }

void SavePoint::OnApplyPersistentData() {
    auto* area = GetComponent<engine::Collider>();
    engine::GameObject* player = engine::GameObject::FindWithTag(std::string(fp::inventory_names::kPlayerTag));
    auto* body = player ? player->GetComponent<engine::Collider>() : nullptr;
    // With either collider missing this is false, and the next entry counts as a new visit.
    inside_ = area && body && area->bounds().Intersects(body->bounds());
}

void SavePoint::OnTriggerEnter(engine::Collider* other) {
    if (inside_ || !IsPlayer(other)) return;
    // Set before the attempt, so a refused or failed save is not retried until the player leaves
    // and enters again.
    inside_ = true;
    if (!refusal.empty()) {
        ++failures_;
        if (log) log->Event("the game was not saved: " + refusal);
        return;
    }
    auto* saver = engine::Object::FindObjectOfType<dialogue::GameSaver>();
    if (!saver) {
        ++failures_;
        if (log) log->Event("save point: no game saver in the level");
        return;
    }
    if (saver->SaveGame(slot)) {
        ++saves_;
        if (log)
            log->Event("game saved: slot " + std::to_string(slot) + " in " + engine::PlayerPrefs::filePath().string());
    } else {
        ++failures_;
        if (log) log->Event("the game was not saved (slot " + std::to_string(slot) + ")");
    }
}

void SavePoint::OnTriggerExit(engine::Collider* other) {
    // Other colliders leaving the trigger do not end the player's visit.
    if (IsPlayer(other)) inside_ = false;
}

}  // namespace demo
