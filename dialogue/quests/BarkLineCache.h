#pragma once
// The cached bark of the bark starters and the rule trigger: the bark conversation's first state
// is built once (its lines as they were valid then), the speaker's bark UI is found once, and
// each bark shows the next of those lines as plain text, without sequence, script or condition.

#include <memory>
#include <string>

#include "dialogue/core/conversation/ConversationState.h"
#include "dialogue/quests/BarkHistory.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
class MonoBehaviour;
class Transform;
}  // namespace engine

namespace dialogue {

class IBarkUI;

class BarkLineCache {
public:
    // Finds the bark UI and fills the cache when needed, then barks the next cached line as a
    // coroutine on host. Nothing without a bark UI.
    void BarkCachedLine(engine::MonoBehaviour& host, const std::string& conversation, engine::Transform* speaker,
                        engine::Transform* listener, const std::shared_ptr<BarkHistory>& history);
    void PopulateCache(const std::string& conversation, engine::Transform* speaker, engine::Transform* listener);
    void BarkNextCachedLine(engine::MonoBehaviour& host, const std::string& conversation, engine::Transform* speaker,
                            engine::Transform* listener, const std::shared_ptr<BarkHistory>& history);

    const std::shared_ptr<ConversationState>& cachedState() const { return cachedState_; }

    static constexpr std::string_view NoTitleLog = "{0} Caching bark lines of '{1}' to '{2}': no conversation title.";
    static constexpr std::string_view NoStateLog = "{0} Caching bark lines of '{1}' to '{2}': '{3}' has no valid entry.";
    static constexpr std::string_view NoLinesLog = "{0} Caching bark lines of '{1}' to '{2}': '{3}' has no lines.";
    static constexpr std::string_view NoEntryLog = "{0} Cached bark of '{1}' to '{2}' in '{3}': the line has no entry.";
    static constexpr std::string_view BarkInfo = "{0} Cached bark of '{1}' to '{2}': '{3}'";

private:
    IBarkUI* BarkUI() const;

    std::shared_ptr<ConversationState> cachedState_;
    engine::Ref<engine::Component> barkUI_;
};

}  // namespace dialogue
