/*
 * Keeps the bark groups as vectors in a map, and the manager itself in one shared state that also
 * records quitting. Instance() may make a manager while ExistingInstance() only looks up the kept
 * one; once OnApplicationQuit has run, both give null until Reset. Members are matched by instance
 * id, and a group is erased when its last entry is removed.
 */
#include "dialogue/quests/BarkGroupManager.h"

#include <algorithm>

#include "dialogue/quests/BarkGroupMember.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/FrameHooks.h"

namespace dialogue {
namespace {

struct State {
    engine::Ref<BarkGroupManager> instance;
    bool quitting = false;
};

// A function-local static is built on first use, so the state is ready even for a call made during
// static initialization.
State& state() {
    static State s;
    return s;
}

// The comma expression registers Reset during static initialization and then yields true; the bool
// exists to make that call run.
const bool joinedReset = (engine::detail::FrameHooks::AddReset(&BarkGroupManager::Reset), true);

bool Holds(const std::vector<BarkGroupManager::Entry>& set, int id) {
    return std::any_of(set.begin(), set.end(), [&](const BarkGroupManager::Entry& e) { return e.id == id; });
}

}  // namespace

BarkGroupManager* BarkGroupManager::Instance() {
    State& s = state();
    if (s.quitting) return nullptr;
    // The kept reference is tried first, so the search and the creation below run only when it is
    // empty.
    if (s.instance) return s.instance.get();
    BarkGroupManager* found = engine::Object::FindObjectOfType<BarkGroupManager>();
    if (!found) {
        engine::GameObject* go = engine::GameObject::Create(std::string(ObjectName));
        found = go->AddComponent<BarkGroupManager>();
        engine::Object::DontDestroyOnLoad(go);
    }
    s.instance = found;
    return found;
}

BarkGroupManager* BarkGroupManager::ExistingInstance() {
    const State& s = state();
    return s.quitting ? nullptr : s.instance.get();
}

void BarkGroupManager::AddToGroup(std::string_view groupId, BarkGroupMember* member) {
    if (groupId.empty() || !member) return;
    auto& set = groups[std::string(groupId)];
    // Joining twice leaves one entry at its first position, so the join order holds.
    if (!Holds(set, member->GetInstanceID())) set.push_back({member->GetInstanceID(), engine::Ref<BarkGroupMember>(member)});
}

void BarkGroupManager::RemoveFromGroup(std::string_view groupId, BarkGroupMember* member) {
    if (groupId.empty() || !member) return;
    auto found = groups.find(groupId);
    if (found == groups.end()) return;
    const int id = member->GetInstanceID();
    std::erase_if(found->second, [&](const Entry& e) { return e.id == id; });
    if (found->second.empty()) groups.erase(found);
}

void BarkGroupManager::MutexBark(std::string_view groupId, BarkGroupMember* member) {
    if (groupId.empty() || !member) return;
    auto found = groups.find(groupId);
    if (found == groups.end()) return;
    // A cancel may change the group: the members as they are now are asked.
    const std::vector<Entry> members = found->second;
    for (const Entry& other : members)
        if (other.member && other.member.get() != member) other.member->CancelBark();
}

std::vector<BarkGroupMember*> BarkGroupManager::Members(std::string_view groupId) const {
    std::vector<BarkGroupMember*> out;
    if (auto found = groups.find(groupId); found != groups.end())
        for (const Entry& e : found->second)
            if (e.member) out.push_back(e.member.get());
    return out;
}

void BarkGroupManager::OnApplicationQuit() { state().quitting = true; }

void BarkGroupManager::Reset() {
    // A fresh State clears both the reference and the quitting flag. The manager object itself is
    // not destroyed here, so a later Instance() can find it again.
    state() = State{};
    (void)joinedReset;
}

}  // namespace dialogue
