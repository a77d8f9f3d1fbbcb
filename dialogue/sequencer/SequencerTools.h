#pragma once
// Helpers of the sequencer and its commands.

#include <string_view>

namespace engine {
class GameObject;
}

namespace dialogue {

class SequencerTools {
public:
    // The object named by a command's specifier: the transform registered for the actor name,
    // else a scene object of that name; with onlyActive false, also inactive scene objects and
    // then every loaded object, by name ignoring case.
    static engine::GameObject* FindSpecifier(std::string_view specifier, bool onlyActiveObjects = false);
};

}  // namespace dialogue
