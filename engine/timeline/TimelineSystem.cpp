// The Timeline's place in the loop: enabled directors advance after Update (after coroutines and
// Invoke, before animation), and the reset forgets directors and free graphs.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/PlayableGraphState.h"

namespace engine::detail {
namespace {

std::vector<Ref<PlayableDirector>>& directors() {
    static std::vector<Ref<PlayableDirector>> list;
    return list;
}

void advanceDirectors() {
    // A snapshot: callbacks may enable, disable or destroy directors.
    const std::vector<Ref<PlayableDirector>> list = directors();
    for (const Ref<PlayableDirector>& ref : list) {
        PlayableDirector* director = ref.get();
        if (!director || !director->isActiveAndEnabled()) continue;
        const float dt = director->timeUpdateMode() == DirectorUpdateMode::UnscaledGameTime ? Time::unscaledDeltaTime()
                                                                                            : Time::deltaTime();
        World::call(director, [director, dt] { director->Advance(dt); });
    }
}

void reset() {
    directors().clear();
    ClearFreeGraphs();
}

}  // namespace

void EnsureTimelineHooks() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    FrameHooks::Add(FramePhase::AfterUpdate, &advanceDirectors, 10);
    FrameHooks::AddReset(&reset);
}

void RegisterDirector(PlayableDirector* director) {
    EnsureTimelineHooks();
    UnregisterDirector(director);
    directors().emplace_back(director);
}

void UnregisterDirector(PlayableDirector* director) {
    std::erase_if(directors(), [director](const Ref<PlayableDirector>& d) { return !d || d.get() == director; });
}

}  // namespace engine::detail
