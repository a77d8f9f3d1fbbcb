#pragma once
// A small ordered event for the scene manager's notices (sceneLoaded, sceneUnloaded,
// activeSceneChanged). Listeners run in the order added, over a snapshot, so a listener may add
// or remove listeners. A listener tied to an object is dropped once that object is destroyed.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class SceneEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns the id that RemoveListener takes.
    int AddListener(Listener listener, const Object* target = nullptr) {
        const int id = nextId_++;
        entries_.push_back({id, std::move(listener), Ref<const Object>(target), target != nullptr});
        return id;
    }
    bool RemoveListener(int id) {
        const auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void RemoveAllListeners() { entries_.clear(); }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return e.hasTarget && !e.target; });
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (e.hasTarget && !e.target) continue;
            const bool stillThere =
                std::any_of(entries_.begin(), entries_.end(), [&e](const Entry& x) { return x.id == e.id; });
            if (stillThere && e.listener) e.listener(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
        Ref<const Object> target;
        bool hasTarget;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine
