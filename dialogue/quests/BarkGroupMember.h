#pragma once
// Puts its character into a bark group (the id may be a Lua expression, evaluated when the
// character barks): when it starts a bark, the other members of the group hide theirs, each
// after its own forcedHideDelay. It leaves its group when it is destroyed, so a member that is
// disabled and enabled again stays in it with the id it has.

#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"

namespace engine {
class Transform;
}

namespace dialogue {

class IBarkUI;

class BarkGroupMember : public engine::MonoBehaviour {
public:
    static constexpr std::string_view HideBarkNowMethod = "HideBarkNow";
    static constexpr std::string_view HideInfo = " Bark group: hiding the bark of ";
    static constexpr std::string_view NoBarkUIWarning = " Bark group: no bark UI to hide on ";

    std::string groupId;
    bool evaluateIdEveryBark = true;
    float forcedHideDelay = 0.0f;

    static void Describe(engine::reflection::ClassBuilder<BarkGroupMember, engine::MonoBehaviour>& c);

    const std::string& currentId() const { return currentId_; }

    void OnBarkStart(engine::Transform* speaker);
    void UpdateMembership();
    void CancelBark();
    void HideBarkNow();
    void OnDestroy() override;

private:
    IBarkUI* BarkUI();

    std::string currentId_;
    engine::Ref<engine::Component> barkUI_;
};

}  // namespace dialogue
