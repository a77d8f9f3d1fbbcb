#pragma once
// In a scene whose next scene's player must start fresh: two frames after it starts, tells the
// dialogue manager's SyncLuaPlayerOnLoadLevel to pass over the next load (nothing when there is
// no dialogue manager or it has none).

#include "engine/core/MonoBehaviour.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

class DontApplyLuaNextLoadLevel : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DontApplyLuaNextLoadLevel, engine::MonoBehaviour>& c);

    void Start() override;

private:
    engine::IEnumerator SkipAfterTwoFrames();
};

}  // namespace dialogue
