/*
 * Builds a small firefight and logs what its soldiers do. The level calls StageCover first, which
 * lays out walls, cover nodes and the target registry, then builds the player, then calls Stage,
 * which adds the player's side, two sleeping soldiers, the alarm, a medical kit and the hound. The
 * alarm reveals the squad's parent object, and from then on HoldFireOutOfCover opens and shuts the
 * gun from the agent's cover state. SoldierLog watches the same agent and gun and keeps its
 * figures in a shared tally that outlives the soldier.
 */
#include "tools/demo/OutpostFight.h"

#include <cstdio>
#include <string>

#include "ai/tactical/AgentAimController.h"
#include "ai/tactical/AgentCore.h"
#include "ai/tactical/AgentGun.h"
#include "ai/tactical/AgentHealth.h"
#include "ai/tactical/AgentNames.h"
#include "ai/tactical/AgentPerception.h"
#include "ai/tactical/AgentProjectile.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "ai/tactical/AgentVoice.h"
#include "ai/tactical/CoverFinder.h"
#include "ai/tactical/CoverNode.h"
#include "ai/tactical/NavMeshAgentMover.h"
#include "combat/damage/fp_DamageNames.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Prefab.h"
#include "inventory/interactables/fp_HealthPickup.h"
#include "shell/scene/TriggerScripts.h"
#include "tools/demo/DemoLog.h"
#include "tools/demo/GameLogs.h"
#include "tools/demo/LevelParts.h"
#include "tools/demo/RemovedObjects.h"

namespace demo {

using engine::GameObject;
using engine::Vector3;

const Vector3 OutpostFight::FightSpot(3.0f, 0.0f, 5.5f);
// Centred on the firing spot, so a player standing there is inside the trigger: two metres a side,
// it spans x 2 to 4 and z 4.5 to 6.5.
const Vector3 OutpostFight::Alarm(3.0f, 1.0f, 5.5f);
// Clear of the walk past the supply crates to the way out.
const std::array<Vector3, 2> OutpostFight::CoverNodes{Vector3(5.0f, 0.5f, 16.5f), Vector3(13.0f, 0.5f, 16.5f)};
const Vector3 OutpostFight::Medkit(5.5f, 0.4f, 5.0f);  // off the walks through the gap
const Vector3 OutpostFight::HoundDen(5.0f, 0.0f, -8.0f);

namespace {

constexpr int kPlayerTeam = 0;
constexpr int kSoldierTeam = 1;
// The order matches kSoldierStarts and SoldierDownVariables, which share one index. The names also
// stand among the GameLog's narrators, so a renamed soldier's sounds would drop out of the log.
constexpr const char* kSoldierNames[2] = {"Soldier A", "Soldier B"};
// Behind their walls, a step from their nodes.
const Vector3 kSoldierStarts[2] = {Vector3(4.0f, 0.0f, 18.0f), Vector3(12.0f, 0.0f, 18.0f)};

// Cuts a line off after 255 characters. The values go through C varargs, so strings must be passed
// as c_str(), not as std::string.
std::string Format(const char* pattern, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

// A soldier of the enemy team: a chest that sees and takes hits, a gun firing short bursts of
// light rounds, an aim that turns the gun onto its target, a voice, and a cover finder over the
// level's nodes only. Built inactive: the alarm wakes it.
GameObject* Soldier(int index, GameObject* shot, DemoLog& log) {
    const std::string name = kSoldierNames[index];
    GameObject* go = GameObject::Create(name);
    // Off while it is put together, so that no component wakes before its references are set.
    go->SetActive(false);
    go->transform()->setPosition(kSoldierStarts[index]);
    go->transform()->setRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));  // facing the range
    go->AddComponent<engine::NavMeshAgent>();
    go->AddComponent<ai::NavMeshAgentMover>();
    auto* core = go->AddComponent<ai::AgentCore>();
    core->SideStepEnabled = false;
    GameObject* figure = parts::Shape(engine::PrimitiveType::Capsule, (name + " Figure").c_str(),
                                      engine::Color(0.35f, 0.4f, 0.25f, 1.0f), Vector3::zero, Vector3(0.6f, 0.9f, 0.6f));
    // Hits must land on the chest's box, which carries the damage receiver, so the figure's own
    // collider goes at once.
    engine::Object::DestroyImmediate(figure->GetComponent<engine::Collider>());
    figure->transform()->SetParent(go->transform(), false);
    // A capsule is 2 high, so scaled by 0.9 it is 1.8 tall; raised by half of that, its foot meets
    // the soldier's origin.
    figure->transform()->setLocalPosition(Vector3(0.0f, 0.9f, 0.0f));
    GameObject* chest = GameObject::Create(name + " Chest");
    chest->transform()->SetParent(go->transform(), false);
    chest->transform()->setLocalPosition(Vector3(0.0f, 1.4f, 0.0f));
    // Spans heights 1.0 to 1.8 above the soldier's origin, just over the cover wall's top at 1.0.
    chest->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.6f, 0.8f, 0.4f));
    auto* sight = go->AddComponent<ai::AgentPerception>();
    sight->agent = core;
    sight->team = kSoldierTeam;
    sight->enemyTeams = {kPlayerTeam};
    sight->allyTeams = {kSoldierTeam};
    sight->eye = chest->transform();
    GameObject* muzzle = GameObject::Create(name + " Muzzle");
    muzzle->transform()->SetParent(chest->transform(), false);
    // The box reaches 0.2 forward of the chest's middle, so the muzzle at 0.6 stands 0.4 clear of
    // it and a round does not start inside its own shooter.
    muzzle->transform()->setLocalPosition(Vector3(0.3f, 0.0f, 0.6f));
    auto* gun = go->AddComponent<ai::AgentGun>();
    gun->muzzle = muzzle->transform();
    // A mask has one bit per layer: 1 << 8 picks layer 8, while a plain 8 would pick layer 3.
    gun->obstacleMask = 1 << OutpostFight::WallLayer;
    gun->projectilePrefab = shot;
    gun->minShotsPerBurst = 1;
    gun->maxShotsPerBurst = 2;
    gun->minBurstPause = 1.5f;
    core->Gun = gun;
    go->AddComponent<HoldFireOutOfCover>()->core = core;
    // Without the aim the muzzle stays on the walk's heading and the rounds fly wide.
    auto* aim = go->AddComponent<ai::AgentAimController>();
    aim->bone = chest->transform();
    aim->gunForward = muzzle->transform();
    aim->refine = true;
    core->AimController = aim;
    auto* health = go->AddComponent<ai::AgentHealth>();
    health->agent = core;
    health->perception = sight;
    health->health = OutpostFight::SoldierHealth;
    health->shield = health->maxShield = 0.0f;
    chest->AddComponent<ai::AgentDamageReceiver>()->health = health;
    go->AddComponent<engine::AudioSource>();
    auto* voice = go->AddComponent<ai::AgentVoice>();
    voice->alertChance = 1.0f;
    voice->alertSounds = {{engine::AudioClip::Create(name + " Shout", 1.0f), 1}};
    core->Voice = voice;
    auto* finder = go->AddComponent<ai::CoverFinder>();
    finder->UseDynamicCover = false;
    core->CoverFinder = finder;
    auto* watch = go->AddComponent<SoldierLog>();
    watch->log = &log;
    watch->core = core;
    watch->gun = gun;
    watch->health = health;
    watch->chest = chest->transform();
    watch->tally->name = name;
    // Starts full, so a reader of the tally sees 3 rather than 0 before the first hit.
    watch->tally->health = OutpostFight::SoldierHealth;
    return go;
}

}  // namespace

void HoldFireOutOfCover::Describe(engine::reflection::ClassBuilder<HoldFireOutOfCover, engine::MonoBehaviour>&) {}

// Copies the cover state to the gun every frame, so leaving cover shuts the gun again at the next
// Update. A reference that is gone is skipped.
void HoldFireOutOfCover::Update() {
    if (ai::AgentCore* agent = core.get())
        if (ai::AgentGun* gun = agent->Gun.get()) gun->canFire = agent->InCover;
}

void SoldierLog::Describe(engine::reflection::ClassBuilder<SoldierLog, engine::MonoBehaviour>& c) {
    // Binds the method to the damage message's name, by which the bullets' message finds it.
    c.method(fp::damage_names::kDamage, &SoldierLog::Damage);
}

void SoldierLog::Start() {
    // Takes the full magazine as the baseline, so that rounds fired before the first LateUpdate
    // are counted too.
    if (ai::AgentGun* g = gun.get()) rounds_ = g->roundsLeft;
}

void SoldierLog::LateUpdate() {
    ai::AgentCore* agent = core.get();
    if (!agent || !log || tally->dead) return;
    // Cover is compared before the rounds, so shots found in the same frame are booked under the
    // new state.
    if (agent->InCover != tally->inCover) {
        tally->inCover = agent->InCover;
        if (tally->inCover) ++tally->covers;
        log->Event(Format("soldier \"%s\" %s", tally->name.c_str(), tally->inCover ? "takes cover" : "leaves cover"));
    }
    if (ai::AgentGun* g = gun.get()) {
        // Gives one line per round even when several left within a frame: from 6 to 4 rounds left
        // it runs twice. After a reload the count is higher than the last one seen, and the loop
        // does not run.
        for (; rounds_ > g->roundsLeft; --rounds_) {
            ++tally->shots;
            if (tally->inCover) ++tally->coverShots;
            log->Event(Format("soldier \"%s\" fires %s", tally->name.c_str(), tally->inCover ? "from cover" : "in the open"));
        }
        rounds_ = g->roundsLeft;  // a reload fills the magazine again
    }
}

void SoldierLog::Damage(float amount) {
    ai::AgentHealth* h = health.get();
    if (!h || tally->dead) return;
    // The receiver has already taken the damage off, so the health is read, not reduced here; the
    // amount serves the log line alone.
    tally->health = h->health;
    if (log)
        log->Event(Format("hit %d on soldier \"%s\": %g damage, health %g of %g", ++tally->hits, tally->name.c_str(),
                          static_cast<double>(amount), static_cast<double>(h->health),
                          static_cast<double>(OutpostFight::SoldierHealth)));
    if (h->IsDead()) {
        // Ends both the polling and the hit count, so a late message cannot log a second death.
        tally->dead = true;
        if (log) log->Event(Format("soldier \"%s\" dies after %d hits", tally->name.c_str(), tally->hits));
    }
}

void OutpostFight::StageCover() {
    for (std::size_t i = 0; i < CoverNodes.size(); ++i) {
        // For the first node, at (5, 0.5, 16.5), the wall is centred on z 16 and spans x 3.5 to
        // 6.5.
        const Vector3 at = CoverNodes[i];
        // A low wall half a metre on the range's side of the node.
        GameObject* wall = parts::Wall(("Cover Wall " + std::to_string(i + 1)).c_str(), Vector3(at.x, 0.5f, at.z - 0.5f),
                                       Vector3(3.0f, 1.0f, 0.3f));
        // The node's obstacle mask, the registry's sight layers and the guns' mask all name this
        // layer; left on the default one, the wall would count for none of them.
        wall->setLayer(WallLayer);
        GameObject* go = GameObject::Create("Cover Node " + std::to_string(i + 1));
        // Kept off until its tag and mask are set, so that it wakes complete.
        go->SetActive(false);
        go->transform()->setPosition(at);
        go->setTag(std::string(ai::names::kCoverNodeTag));
        go->AddComponent<ai::CoverNode>()->ObstacleMask = 1 << WallLayer;
        go->SetActive(true);
    }
    // The registry collects the tagged nodes as it wakes, so it comes after them.
    GameObject::Create("Target Registry")->AddComponent<ai::AgentTargetRegistry>()->SightLayers = 1 << WallLayer;
}

void OutpostFight::Stage(GameObject* player, DemoLog& log) {
    // The player is the soldiers' enemy, seen and aimed at at its chest.
    GameObject* chest = GameObject::Create("Player Chest");
    chest->transform()->SetParent(player->transform(), false);
    chest->transform()->setLocalPosition(Vector3(0.0f, 1.4f, 0.0f));
    // The player is already active, so this wakes as it is added and the registry from StageCover
    // must exist by now.
    auto* self = player->AddComponent<ai::AgentPerception>();
    self->team = kPlayerTeam;
    self->enemyTeams = {kSoldierTeam};
    self->eye = chest->transform();

    GameObject* shot = engine::Prefab::Create("Soldier Round", [](GameObject& root) {
        auto* round = root.AddComponent<ai::AgentProjectile>();
        // Unlike the gun's obstacle mask, which holds the walls alone, the round can strike any
        // layer, the player's included.
        round->HitMask = engine::Physics::AllLayers;
        round->Damage = SoldierShotDamage;
    });
    GameObject* squad = GameObject::Create("Soldiers");
    squad->SetActive(false);
    // Sits on an active object of its own, as it would sleep along with the squad if placed there.
    auto* removed = GameObject::Create("Fight State")->AddComponent<RemovedObjects>();
    removed->log = &log;
    for (int i = 0; i < 2; ++i) {
        GameObject* soldier = Soldier(i, shot, log);
        // Parented before being switched on: under the inactive squad its own flag can be set
        // without waking it. The world position is kept, so it stays at its start.
        soldier->transform()->SetParent(squad->transform(), true);
        soldier->SetActive(true);
        removed->objects.push_back({SoldierDownVariables[i], soldier});
    }
    // Stepping onto the range's alarm wakes them.
    GameObject* alarm = parts::Trigger("Range Alarm", Alarm, Vector3(2.0f, 2.0f, 2.0f));
    alarm->SetActive(false);
    alarm->AddComponent<game::TriggerRevealOne>()->Objects = {squad};
    auto* entry = alarm->AddComponent<EntryLog>();
    entry->log = &log;
    entry->place = "the range's alarm";
    alarm->SetActive(true);

    GameObject* kit = parts::LooseItem("Medical Kit", engine::Color(0.9f, 0.9f, 0.9f, 1.0f), Medkit, Vector3(0.5f, 0.3f, 0.4f));
    auto* heal = kit->AddComponent<fp::fp_HealthPickup>();
    heal->HealthAmount = MedkitHealth;
    heal->RespawnDelay = 0.0f;
    kit->SetActive(true);
    removed->objects.push_back({"MedkitTaken", kit});

    // Comes back already active, so it does not wait for the alarm. Its health above 0 is what
    // gives it a body to hit and a death to record.
    GameObject* hound = parts::Creature(HoundName, HoundDen, 6.0f, 1.0f, HoundHealth, log);
    removed->objects.push_back({"HoundDown", hound});
}

}  // namespace demo
