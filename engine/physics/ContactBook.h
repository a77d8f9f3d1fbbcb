#pragma once
// Internal to the stand-in: the contact bookkeeping both physics worlds share. After each step a
// world gathers the pairs of colliders that touch (CollectPairs), the book compares them with the
// last step's to tell enters, stays and exits (ContactBook), and the messages go to both sides of
// each pair (SendContactEvents). What a world adds is how it reads a contact point and what its
// collision messages carry.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine::detail {

// A pair by its colliders' sequence numbers, the older first.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

enum class ContactPhase { Enter, Stay, Exit };

// Two colliders touching in a step; a world's record may derive from it to carry more.
template <class C, class Point>
struct ContactPair {
    using ColliderType = C;
    Ref<C> a;  // the one created first
    Ref<C> b;
    bool trigger = false;
    std::uint64_t order = 0;    // when the pair began touching, for the message order
    std::vector<Point> points;  // seen from a
};

template <class Record>
struct ContactEvent {
    Record pair;  // an exit keeps only the colliders, the kind and the order
    ContactPhase phase;
};

// The pairs touching at the last step, and the order in which they began.
template <class Record>
class ContactBook {
public:
    using Pairs = std::map<PairKey, Record>;

    // Takes this step's pairs as the touching ones and gives what happened, in message order:
    // triggers before collisions; in each, enters and stays before exits, oldest pairs first.
    // A pair that turned from trigger to collision (or back) exits and enters anew.
    std::vector<ContactEvent<Record>> advance(Pairs current) {
        std::vector<ContactEvent<Record>> events;
        for (auto& [key, rec] : current) {
            auto previous = pairs_.find(key);
            const bool known = previous != pairs_.end() && previous->second.trigger == rec.trigger;
            rec.order = known ? previous->second.order : nextOrder_++;
            events.push_back({rec, known ? ContactPhase::Stay : ContactPhase::Enter});
        }
        for (auto& [key, rec] : pairs_) {
            auto now = current.find(key);
            if (now != current.end() && now->second.trigger == rec.trigger) continue;
            Record gone;
            gone.a = rec.a;
            gone.b = rec.b;
            gone.trigger = rec.trigger;
            gone.order = rec.order;
            events.push_back({std::move(gone), ContactPhase::Exit});
        }
        pairs_ = std::move(current);
        std::stable_sort(events.begin(), events.end(), [](const auto& x, const auto& y) {
            if (x.pair.trigger != y.pair.trigger) return x.pair.trigger;
            const bool xExit = x.phase == ContactPhase::Exit, yExit = y.phase == ContactPhase::Exit;
            if (xExit != yExit) return !xExit;
            return x.pair.order < y.pair.order;
        });
        return events;
    }

    // Drops the pairs of a collider without exit messages (it left the world or changed kind).
    void forget(std::uint64_t sequence) {
        std::erase_if(pairs_,
                      [sequence](const auto& e) { return e.first.first == sequence || e.first.second == sequence; });
    }

private:
    Pairs pairs_;
    std::uint64_t nextOrder_ = 1;
};

// The pairs touching after a step, from Bullet's manifolds. resolve(object, partId, index) names
// the collider of one side of a point; addPoint(record, point, swapped) adds a solid pair's point,
// swapped when the manifold's first object is the record's b. A trigger pair counts only when
// its shapes overlap.
template <class WorldType, class Record, class Resolve, class AddPoint>
std::map<PairKey, Record> CollectPairs(btCollisionDispatcher& dispatcher, Resolve&& resolve, AddPoint&& addPoint) {
    std::map<PairKey, Record> out;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            auto* c0 = resolve(m->getBody0(), pt.m_partId0, pt.m_index0);
            auto* c1 = resolve(m->getBody1(), pt.m_partId1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const auto* s0 = WorldType::stateOf(c0);
            const auto* s1 = WorldType::stateOf(c1);
            if (!s0 || !s1) continue;
            const bool trigger = c0->isTrigger() || c1->isTrigger();
            if (trigger && pt.getDistance() > 0.0f) continue;
            const bool swap = s0->sequence > s1->sequence;
            const PairKey key = swap ? PairKey(s1->sequence, s0->sequence) : PairKey(s0->sequence, s1->sequence);
            auto [it, inserted] = out.try_emplace(key);
            Record& rec = it->second;
            if (inserted) {
                rec.a = swap ? c1 : c0;
                rec.b = swap ? c0 : c1;
                rec.trigger = trigger;
            }
            if (!trigger) addPoint(rec, pt, swap);
        }
    }
    return out;
}

// Calls a message on every behaviour of the object, enabled or not, while the object is active;
// what a message throws is logged and the rest still run.
template <class F>
void SendToBehaviours(GameObject* target, F&& message) {
    if (!target || !target->activeInHierarchy()) return;
    std::vector<Ref<MonoBehaviour>> receivers;
    for (MonoBehaviour* behaviour : target->GetComponents<MonoBehaviour>()) receivers.emplace_back(behaviour);
    for (const Ref<MonoBehaviour>& ref : receivers) {
        MonoBehaviour* behaviour = ref.get();
        if (!behaviour || !behaviour->gameObject()->activeInHierarchy()) continue;
        World::call(behaviour, [&] { message(behaviour); });
        messageNotHandled = false;
    }
}

// A world's trigger and collision messages, by phase (enter, stay, exit).
template <class C, class Collision>
struct ContactMessages {
    std::array<void (MonoBehaviour::*)(C*), 3> trigger;
    std::array<void (MonoBehaviour::*)(const Collision&), 3> collision;
};

// The objects that hear about a collider's contacts: its own and its body's.
template <class C>
std::vector<Ref<GameObject>> ContactReceivers(C* collider) {
    std::vector<Ref<GameObject>> out;
    if (!collider) return out;
    out.emplace_back(collider->gameObject());
    if (auto* rb = collider->attachedRigidbody(); rb && rb->gameObject() != collider->gameObject())
        out.emplace_back(rb->gameObject());
    return out;
}

// Sends the step's events in order. A trigger pair tells each side about the other; a collision
// pair gets its two views from collisionsOf(event, a, b), a's first. A side destroyed by an
// earlier message hears nothing more.
template <class Record, class Collision, class CollisionsOf>
void SendContactEvents(const std::vector<ContactEvent<Record>>& events,
                       const ContactMessages<typename Record::ColliderType, Collision>& messages,
                       CollisionsOf&& collisionsOf) {
    using C = typename Record::ColliderType;
    auto sendTrigger = [&](C* receiver, C* other, ContactPhase phase) {
        const auto message = messages.trigger[static_cast<std::size_t>(phase)];
        Ref<C> otherRef(other);
        for (const Ref<GameObject>& target : ContactReceivers(receiver))
            SendToBehaviours(target.get(), [&](MonoBehaviour* b) {
                if (C* o = otherRef.get()) (b->*message)(o);
            });
    };
    auto sendCollision = [&](C* receiver, const Collision& collision, ContactPhase phase) {
        const auto message = messages.collision[static_cast<std::size_t>(phase)];
        for (const Ref<GameObject>& target : ContactReceivers(receiver))
            SendToBehaviours(target.get(), [&](MonoBehaviour* b) { (b->*message)(collision); });
    };
    for (const ContactEvent<Record>& e : events) {
        C* a = e.pair.a.get();
        C* b = e.pair.b.get();
        if (!a || !b) continue;
        if (e.pair.trigger) {
            sendTrigger(a, b, e.phase);
            if ((a = e.pair.a.get()) && (b = e.pair.b.get())) sendTrigger(b, a, e.phase);
            continue;
        }
        const auto [forA, forB] = collisionsOf(e, a, b);
        sendCollision(a, forA, e.phase);
        if (e.pair.b.get()) sendCollision(b, forB, e.phase);
    }
}

}  // namespace engine::detail
