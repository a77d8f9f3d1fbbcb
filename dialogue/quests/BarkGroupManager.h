#pragma once
// Keeps characters that stand together from talking over each other: named groups of bark
// group members; when one member starts a bark, every other member of its group hides its own.
// One manager, made on demand and kept across scene loads.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace dialogue {

class BarkGroupMember;

class BarkGroupManager : public engine::MonoBehaviour {
public:
    static constexpr std::string_view ObjectName = "Bark Group Manager";

    // None once the application is quitting; else the one kept, found or made.
    static BarkGroupManager* Instance();
    // The one kept, without a search or a new one: a member going away needs no new manager,
    // since its groups went with the old one.
    static BarkGroupManager* ExistingInstance();

    void AddToGroup(std::string_view groupId, BarkGroupMember* member);
    void RemoveFromGroup(std::string_view groupId, BarkGroupMember* member);
    // Asks every other member of the group to hide its bark.
    void MutexBark(std::string_view groupId, BarkGroupMember* member);
    void OnApplicationQuit() override;

    // The members of a group that still exist, in the order they joined; empty for none.
    std::vector<BarkGroupMember*> Members(std::string_view groupId) const;
    bool HasGroup(std::string_view groupId) const { return groups.contains(std::string(groupId)); }

    // A set per group, keyed by the members' instance ids, in the order they joined.
    struct Entry {
        int id;
        engine::Ref<BarkGroupMember> member;
    };
    std::map<std::string, std::vector<Entry>, std::less<>> groups;

    // No instance, not quitting; part of the stand-in's reset.
    static void Reset();
};

}  // namespace dialogue
