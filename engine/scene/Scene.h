#pragma once
// A handle on a scene, as the engine's scene struct: its name, build index and load state are
// read from the scene manager each time, so a handle kept after its scene was unloaded reads
// isLoaded false. The default handle is invalid.

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene() = default;
    // The scene with a handle the scene manager gave out.
    explicit Scene(int handle) : handle_(handle) {}

    int handle() const noexcept { return handle_; }
    bool IsValid() const;
    std::string name() const;
    int buildIndex() const;
    bool isLoaded() const;
    // Root objects of the scene in hierarchy order; empty when it is not loaded.
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const;

    friend bool operator==(const Scene& a, const Scene& b) noexcept { return a.handle_ == b.handle_; }

private:
    int handle_ = 0;
};

}  // namespace engine
