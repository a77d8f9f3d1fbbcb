/*
 * Answers the bark start message by settling which group the member is in and then having the
 * manager cancel the barks of the others. A cancelled member schedules HideBarkNow by name, and
 * that method looks again at whether a bark is still playing.
 */
#include "dialogue/quests/BarkGroupMember.h"

#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/quests/BarkController.h"
#include "dialogue/quests/BarkGroupManager.h"
#include "dialogue/quests/IBarkUI.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void BarkGroupMember::Describe(engine::reflection::ClassBuilder<BarkGroupMember, engine::MonoBehaviour>& c) {
    c.method(BarkController::BarkStartMessage, &BarkGroupMember::OnBarkStart);
    c.method(HideBarkNowMethod, &BarkGroupMember::HideBarkNow);
}

IBarkUI* BarkGroupMember::BarkUI() {
    if (barkUI_) return dynamic_cast<IBarkUI*>(barkUI_.get());
    IBarkUI* ui = BarkController::FindBarkUI(transform());
    // A bark UI that is no Component is returned but not kept, so it is looked up again next time.
    if (auto* component = dynamic_cast<engine::Component*>(ui)) barkUI_ = component;
    return ui;
}

void BarkGroupMember::OnBarkStart(engine::Transform*) {
    // Membership is settled before MutexBark, which would otherwise address the old group. With
    // evaluateIdEveryBark off, the id is evaluated only until it is no longer empty.
    if (currentId_.empty() || evaluateIdEveryBark) UpdateMembership();
    if (BarkGroupManager* manager = BarkGroupManager::Instance()) manager->MutexBark(currentId_, this);
}

void BarkGroupMember::UpdateMembership() {
    // A word naming no Lua value is its own id (nil); an id that is no expression gives none.
    const Lua::Result result = Lua::Run(std::string(LuaReturnPrefix) + groupId, DialogueDebug::LogInfo());
    std::string newId = result.AsString();
    if (result.HasReturnValue() && result.luaValue.IsNil()) newId = groupId;
    if (newId == currentId_) return;
    if (BarkGroupManager* manager = BarkGroupManager::Instance()) {
        // Leaving comes before joining, so the member is not in two groups. Both calls ignore an
        // empty id, so a first join or a change to no group needs no special case.
        manager->RemoveFromGroup(currentId_, this);
        manager->AddToGroup(newId, this);
    }
    currentId_ = newId;
}

void BarkGroupMember::CancelBark() {
    IBarkUI* ui = BarkUI();
    if (!ui || !ui->IsPlaying()) return;
    // Dropping the pending call restarts the delay: with forcedHideDelay 2, a second cancel 1
    // second after the first hides the bark 3 seconds after the first.
    CancelInvoke(HideBarkNowMethod);
    Invoke(HideBarkNowMethod, forcedHideDelay);
}

void BarkGroupMember::HideBarkNow() {
    IBarkUI* ui = BarkUI();
    if (!ui) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + std::string(NoBarkUIWarning) + gameObject()->name(), this);
        return;
    }
    // The bark may have ended by itself during the delay.
    if (!ui->IsPlaying()) return;
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(std::string(LogPrefix) + std::string(HideInfo) + gameObject()->name(), this);
    ui->Hide();
}

void BarkGroupMember::OnDestroy() {
    if (currentId_.empty()) return;
    if (BarkGroupManager* manager = BarkGroupManager::ExistingInstance()) manager->RemoveFromGroup(currentId_, this);
}

}  // namespace dialogue
