#pragma once
// Editor preview text of the timeline mixers: while a timeline is previewed without the game
// running, the mixers cannot call the dialogue engine, so they show what would happen as a line
// on a temporary overlay canvas, for a few seconds of real time (a paused game does not hold it).
// Each kind of mixer has its own line: alert -1, conversation 0, bark 1, quest state -2.

#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"

namespace engine {
class GameObject;
}

namespace dialogue {

class PreviewMessageCanvas : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PreviewMessageCanvas, engine::MonoBehaviour>& c);

    // Sorting order of the canvas (above every ordinary canvas) and the engine's hide flags that
    // keep it out of saved scenes (52).
    static constexpr int kSortingOrder = 9999;
    static constexpr float kLineHeight = 20.0f;
    static constexpr float kDefaultDuration = 2.0f;

    // Shows `message` `lineOffset` lines of 20 units above the centre (below when negative) for
    // `duration` seconds, 2 when it is 0; answers the canvas object.
    static engine::GameObject* ShowMessage(std::string_view message, int lineOffset, float duration);

private:
    engine::IEnumerator Display(std::string message, float duration);
};

}  // namespace dialogue
