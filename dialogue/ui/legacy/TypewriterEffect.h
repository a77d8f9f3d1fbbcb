#pragma once
// Reveals the text of the label on its object a character at a time, with an optional typing
// sound. A rich-text tag costs one step without showing a character, and the label appends the
// closing tags still open, so it never shows half a tag or an unbalanced one.

#include "dialogue/ui/legacy/GUIEffect.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
}

namespace dialogue {

class GUILabel;

class TypewriterEffect : public GUIEffect {
public:
    float charactersPerSecond = 50.0f;  // 0: the next character waits for Stop or a continue press
    engine::Ref<engine::AudioClip> audioClip;

    bool IsPlaying() const { return isPlaying_; }
    void setIsPlaying(bool value) { isPlaying_ = value; }

    engine::IEnumerator Play() override;
    // Completes the text at once.
    void Stop() override;
    // One typing step: past the next character, or past a tag (a colour tag with its value).
    static void AdvanceCharacter(GUILabel* label);

private:
    bool isPlaying_ = false;
};

}  // namespace dialogue
