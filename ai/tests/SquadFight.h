#pragma once
// Soldiers fighting soldiers, shared by the fight tests and the AI benchmark: the soldier as both
// build it, and a fight of two teams on a wide floor with low covers, a few tall walls and its
// navigation mesh, with a log of what each soldier did frame by frame (targets chosen, hits taken,
// deaths) and the rounds each fired, so that two runs can be set side by side.

#include <cstdio>
#include <string>
#include <vector>

#include "ai/tactical/AgentAimController.h"
#include "ai/tactical/AgentCore.h"
#include "ai/tactical/AgentGun.h"
#include "ai/tactical/AgentHealth.h"
#include "ai/tactical/AgentNames.h"
#include "ai/tactical/AgentPerception.h"
#include "ai/tactical/AgentProjectile.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "ai/tactical/CoverFinder.h"
#include "ai/tactical/CoverNode.h"
#include "ai/tactical/NavMeshAgentMover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"

namespace ai::squad {

using engine::GameObject;
using engine::Vector3;

constexpr int kWallLayer = 8;

inline GameObject* Wall(Vector3 at, Vector3 size) {
    GameObject* wall = GameObject::Create("wall");
    wall->setLayer(kWallLayer);
    wall->transform()->setPosition(at);
    wall->AddComponent<engine::BoxCollider>()->setSize(size);
    return wall;
}

// A cover node with a 1 m wall half a metre toward `side` (+1: +z, -1: -z).
inline void Cover(Vector3 at, float side) {
    Wall(Vector3(at.x, 0.5f, at.z + 0.5f * side), Vector3(3, 1, 0.3f));
    GameObject* go = GameObject::Create("cover");
    go->SetActive(false);
    go->transform()->setPosition(Vector3(at.x, 0.5f, at.z));
    go->setTag(std::string(names::kCoverNodeTag));
    go->AddComponent<CoverNode>()->ObstacleMask = 1 << kWallLayer;
    go->SetActive(true);
}

inline Vector3 OnMesh(Vector3 p) {
    engine::NavMeshHit hit;
    return engine::NavMesh::SamplePosition(p, hit, 50.0f, engine::NavMesh::AllAreas) ? hit.position : p;
}

inline engine::Transform* Child(GameObject* parent, const char* name, Vector3 local) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalPosition(local);
    return go->transform();
}

inline GameObject* ShotPrefab() {
    return engine::Prefab::Create("shot", [](GameObject& root) {
        root.AddComponent<AgentProjectile>()->HitMask = engine::Physics::AllLayers;
    });
}

// A soldier of `team` fighting `enemy`, left inactive: a chest that sees and takes hits, a gun
// firing `shot`, health without a shield, an aim controller turning the chest onto the target.
inline AgentHealth* Soldier(const std::string& name, Vector3 at, float yaw, int team, int enemy, GameObject* shot) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->transform()->setPosition(OnMesh(at));
    go->transform()->setRotation(engine::Quaternion::Euler(0, yaw, 0));
    go->AddComponent<engine::NavMeshAgent>();
    go->AddComponent<NavMeshAgentMover>();
    auto* core = go->AddComponent<AgentCore>();
    engine::Transform* chest = Child(go, "chest", Vector3(0, 1.4f, 0));
    chest->gameObject()->AddComponent<engine::BoxCollider>()->setSize(Vector3(0.6f, 0.8f, 0.4f));
    auto* sight = go->AddComponent<AgentPerception>();
    sight->agent = core;
    sight->team = team;
    sight->enemyTeams = {enemy};
    sight->allyTeams = {team};
    sight->eye = chest;
    engine::Transform* muzzle = Child(chest->gameObject(), "muzzle", Vector3(0.3f, 0, 0.6f));
    auto* gun = go->AddComponent<AgentGun>();
    gun->muzzle = muzzle;
    gun->projectilePrefab = shot;
    core->Gun = gun;
    auto* aim = go->AddComponent<AgentAimController>();
    aim->bone = chest;
    aim->gunForward = muzzle;
    core->AimController = aim;
    auto* health = go->AddComponent<AgentHealth>();
    health->agent = core;
    health->perception = sight;
    health->shield = health->maxShield = 0.0f;
    chest->gameObject()->AddComponent<AgentDamageReceiver>()->health = health;
    auto* finder = go->AddComponent<CoverFinder>();
    finder->UseDynamicCover = false;
    core->CoverFinder = finder;
    return health;
}

// Two teams facing each other across a `size` m floor: team 1 in ranks south of the middle, team 2
// north of it, ten low covers on each side of the middle and, with `tallWalls`, four walls across
// the middle that hide some soldiers from others. Soldiers are made inactive; `Wake` lets them
// in, all in one frame.
class Fight {
public:
    struct Member {
        std::string name;
        engine::Ref<AgentHealth> health;
        engine::Ref<AgentPerception> perception;
        engine::Ref<AgentGun> gun;
        engine::Ref<GameObject> object;
        // What the log last said of it.
        int target = 0;
        int rounds = 0;
        int fired = 0;
        float life = 0.0f;
        bool gone = false;
    };

    explicit Fight(bool tallWalls = false, float size = 200.0f, unsigned seed = 61) : size_(size) {
        engine::Random::InitState(seed);
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        GameObject* floor = GameObject::Create("floor");
        floor->transform()->setPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(size, 1, size));
        for (int i = 0; i < 10; ++i) {
            const float x = (static_cast<float>(i) - 4.5f) * size * 0.08f;
            Cover(Vector3(x, 0, -12), 1.0f);
            Cover(Vector3(x, 0, 12), -1.0f);
        }
        for (int i = 0; i < (tallWalls ? 4 : 0); ++i)
            Wall(Vector3((static_cast<float>(i) - 1.5f) * size * 0.2f, 1.25f, 0), Vector3(6, 2.5f, 0.5f));
        engine::NavMeshBuilder::BuildNavMeshFromScene();
        registry = GameObject::Create("registry")->AddComponent<AgentTargetRegistry>();
        registry->SightLayers = 1 << kWallLayer;
        shot_ = ShotPrefab();
    }

    // `count` soldiers more, alternating teams, placed in ranks of 20 behind the covers.
    void Add(int count) {
        for (int i = 0; i < count; ++i) {
            const int n = static_cast<int>(members.size());
            const int team = n % 2 + 1;
            const int place = n / 2;
            const float x = (static_cast<float>(place % 20) - 9.5f) * size_ * 0.045f;
            const float z = 20.0f + static_cast<float>(place / 20) * 2.5f;
            const std::string name = std::string(team == 1 ? "A" : "B") + std::to_string(place + 1);
            AgentHealth* h = Soldier(name, Vector3(x, 0, team == 1 ? -z : z), team == 1 ? 0.0f : 180.0f, team,
                                     3 - team, shot_);
            members.push_back({name, h, h->perception, h->agent->Gun, h->gameObject()});
            pending_.push_back(h->gameObject());
        }
    }

    // The soldiers added since the last wake join, in the order they were added.
    void Wake() {
        for (GameObject* go : pending_) go->SetActive(true);
        for (Member& m : members)
            if (m.life == 0.0f && m.health) m.life = m.health->health, m.rounds = m.gun->roundsLeft;
        pending_.clear();
    }

    // One frame, then a log line for each soldier whose target, health or life changed.
    void Step() {
        engine::Runtime::step();
        ++frame_;
        for (Member& m : members) Note(m);
    }

    // One line per soldier: the rounds it fired in all.
    std::string Rounds() const {
        std::string text;
        for (const Member& m : members) text += m.name + " fired " + std::to_string(m.fired) + "\n";
        return text;
    }

    std::string NameOf(int registryId) const {
        for (const Member& m : members)
            if (m.perception && m.perception->registryId == registryId) return m.name;
        return registryId == 0 ? "none" : "#" + std::to_string(registryId);
    }

    int Frame() const { return frame_; }
    int Alive() const {
        int up = 0;
        for (const Member& m : members) up += m.object ? 1 : 0;
        return up;
    }

    AgentTargetRegistry* registry = nullptr;
    std::vector<Member> members;
    std::string log;

private:
    void Line(const Member& m, const std::string& what) {
        char head[32];
        std::snprintf(head, sizeof head, "%d %s ", frame_, m.name.c_str());
        log += head + what + "\n";
    }

    void Note(Member& m) {
        if (m.gone) return;
        if (!m.object) {
            m.gone = true;
            Line(m, "dies");
            return;
        }
        if (const int target = m.perception->currentTarget.Id; target != m.target) {
            m.target = target;
            Line(m, "targets " + NameOf(target));
        }
        if (const int rounds = m.gun->roundsLeft; rounds != m.rounds) {
            if (rounds < m.rounds) m.fired += m.rounds - rounds;
            m.rounds = rounds;
        }
        if (const float life = m.health->health; life != m.life) {
            char text[32];
            std::snprintf(text, sizeof text, "hit, health %g", life);
            Line(m, text);
            m.life = life;
        }
    }

    float size_;
    GameObject* shot_ = nullptr;
    std::vector<GameObject*> pending_;
    int frame_ = 0;
};

}  // namespace ai::squad
