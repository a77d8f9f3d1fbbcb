#pragma once
// Reveals a UI Text character by character at its own rate, keeping rich-text tags balanced at
// every step (the untyped rest stays in place in a transparent colour), with pause and
// instant-display codes, typing sounds, events, and an optional scroll to the bottom.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UnityEvent.h"

namespace dialogue {

class UnityUIScrollbarEnabler;

enum class TypewriterTokenType : int {
    Character = 0,
    BoldOpen = 1,
    BoldClose = 2,
    ItalicOpen = 3,
    ItalicClose = 4,
    ColorOpen = 5,
    ColorClose = 6,
    SizeOpen = 7,
    SizeClose = 8,
    OtherTag = 9,
    Pause = 10,
    InstantOn = 11,
    InstantOff = 12
};

struct TypewriterToken {
    TypewriterTokenType type = TypewriterTokenType::Character;
    std::string character;  // one character (its UTF-8 bytes); a space for other tokens
    std::string text;       // the whole tag, for tags with a value
    float duration = 0.0f;  // pauses only
};

struct AutoScrollSettings {
    bool autoScrollEnabled = false;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<UnityUIScrollbarEnabler> scrollbarEnabler;
    engine::Ref<engine::Text> sizerText;
};

class UnityUITypewriterEffect : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityUITypewriterEffect, engine::MonoBehaviour>& c);

    bool rightToLeft = false;
    float charactersPerSecond = 50.0f;
    engine::Ref<engine::AudioClip> audioClip;
    std::vector<engine::Ref<engine::AudioClip>> alternateAudioClips;
    engine::Ref<engine::AudioSource> audioSource;
    bool interruptAudioClip = false;
    std::string silentCharacters;
    float fullPauseDuration = 1.0f;
    float quarterPauseDuration = 0.25f;
    bool removeDuplicateTypewriterEffects = true;
    bool waitOneFrameBeforeStarting = false;
    AutoScrollSettings autoScrollSettings;
    engine::UnityEvent<> onBegin;
    engine::UnityEvent<> onCharacter;
    engine::UnityEvent<> onEnd;

    bool IsPlaying() const { return isPlaying_; }

    void Awake() override;
    void Start() override;
    // Starts typing the control's text again once started (how a new line starts after Stop).
    void OnEnable() override;
    void OnDisable() override;

    // Finishes at once: the whole text, without codes, and onEnd when typing.
    void Stop();
    void Pause() { paused_ = true; }
    void Unpause() { paused_ = false; }

    // The text without the pause and instant codes.
    static std::string StripRPGMakerCodes(std::string_view text);
    // At most `MaxTokens` tokens of the text.
    static std::vector<TypewriterToken> Tokenize(std::string_view text, float fullPause, float quarterPause);

    static constexpr int MaxTokens = 16384;
    static constexpr int MaxWaitFrames = 999;

private:
    engine::IEnumerator Play();
    engine::IEnumerator WaitDialogueSeconds(float seconds);
    engine::IEnumerator AutoScrollAfterFrame();
    void Finish(bool stopCoroutines);
    bool TokensLeft() const { return next_ < end_; }
    TypewriterToken TakeToken();
    const TypewriterToken& PeekToken() const { return rightToLeft ? tokens_[end_ - 1] : tokens_[next_]; }
    void OpenTag(TypewriterTokenType type, const std::string& text);
    void CloseTag(TypewriterTokenType opener, std::string_view closing);
    // Bold, italic, colour and size tags open and close; anything else is left out.
    void TypeTag(const TypewriterToken& token);
    void InstantDisplay();
    void PlayCharacterAudio(const std::string& character);
    std::string CurrentText(bool forSizer) const;
    void WriteCurrentText();
    void UpdateAutoScroll();

    engine::Ref<engine::Text> control_;
    bool isPlaying_ = false;
    bool started_ = false;
    bool paused_ = false;
    std::string fullText_;
    std::string typed_;
    // (type, opening text) of each open tag, innermost first.
    std::vector<std::pair<TypewriterTokenType, std::string>> openTags_;
    std::vector<TypewriterToken> tokens_;
    std::size_t next_ = 0;
    std::size_t end_ = 0;
};

// Shows a scroll view's scrollbar only while the content is taller than the visible area.
class UnityUIScrollbarEnabler : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> container;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::GameObject> scrollbar;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override { isChecking_ = false; }
    void CheckScrollbar();

private:
    engine::IEnumerator CheckScrollbarAfterFrame();
    bool started_ = false;
    bool isChecking_ = false;
};

}  // namespace dialogue
