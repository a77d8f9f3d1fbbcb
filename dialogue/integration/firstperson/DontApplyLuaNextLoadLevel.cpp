#include "dialogue/integration/firstperson/DontApplyLuaNextLoadLevel.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueManagerController.h"
#include "dialogue/integration/firstperson/SyncLuaPlayerOnLoadLevel.h"

namespace dialogue {

void DontApplyLuaNextLoadLevel::Describe(
    engine::reflection::ClassBuilder<DontApplyLuaNextLoadLevel, engine::MonoBehaviour>&) {}

void DontApplyLuaNextLoadLevel::Start() { StartCoroutine(SkipAfterTwoFrames()); }

engine::IEnumerator DontApplyLuaNextLoadLevel::SkipAfterTwoFrames() {
    co_await nullptr;
    co_await nullptr;
    // Looked up, never made: a scene without a dialogue manager gets none from this.
    if (!DialogueManager::HasInstance()) co_return;
    if (auto* sync = DialogueManager::Instance()->GetComponent<SyncLuaPlayerOnLoadLevel>()) sync->skipNextApply = true;
}

}  // namespace dialogue
