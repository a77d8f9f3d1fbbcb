#pragma once
// A trigger volume at a level exit: the player walking in records the level into Lua, tells the
// listeners, and a second later (game time) destroys two objects and loads the next scene. Walking
// in again while that change is under way does nothing; once its load has been tried (a scene
// the build lacks is refused) the exit can be taken again. The
// level-will-be-unloaded notice goes out just before the load, so that persistent components
// do not record the teardown as something that happened in play. No game is saved: a state a
// save could not hold is named once as a warning, not reported as a failed save.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/Coroutine.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Collider;
}

namespace dialogue {

class ChangeLevelTrigger : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ChangeLevelTrigger, engine::MonoBehaviour>& c);

    using Handler = std::function<void()>;
    // Handlers are told apart by the id the add gives.
    static int AddLevelChangingHandler(Handler handler);
    static void RemoveLevelChangingHandler(int id);
    static int LevelChangingHandlerCount();
    // Empties the shared list and forgets the warning given (the stand-in's reset between runs).
    static void ResetStatics();

    std::string levelName;
    engine::Ref<engine::GameObject> destroyFirst;
    engine::Ref<engine::GameObject> destroySecond;

    void OnTriggerEnter(engine::Collider* other) override;

private:
    void RecordTheLevel();
    engine::IEnumerator DestroyAfterASecond();
    engine::IEnumerator LoadAfterASecond();

    struct Entry {
        int id;
        Handler handler;
    };
    // The delayed load of the change under way. It ends when the load has been tried, or is
    // stopped with its object; a copy (Instantiate) has none under way.
    struct PendingLoad {
        engine::Coroutine routine;
        PendingLoad() = default;
        PendingLoad(const PendingLoad&) {}
        PendingLoad& operator=(const PendingLoad&) { return *this; }
    };
    PendingLoad pendingLoad_;
    static inline std::vector<Entry> levelChanging_;
    static inline int nextId_ = 0;
    // Why the last record could not be saved, once warned of; "" while records save.
    static inline std::string unsavableWarned_;
};

}  // namespace dialogue
