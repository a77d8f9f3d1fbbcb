/*
 * Reveals a label's text character by character at a set speed. Play reads the text from the
 * label, Tokenize splits it into characters, tags and codes, and the typing loop moves tokens into
 * typed_ as dialogue time passes. After each step CurrentText builds valid rich text from typed_,
 * the tags still open and the tokens not yet taken. Finish, reached from Stop or the end of Play,
 * puts the whole text back without its codes. The label is thus both source and output, so new
 * text must be set after Stop and before the restart. The scrollbar enabler shows a scrollbar when
 * the content outgrows its container.
 */
#include "dialogue/ui/engineui/UnityUITypewriterEffect.h"

#include <algorithm>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/ui/engineui/EngineUITexts.h"
#include "engine/core/GameObject.h"
#include "engine/gui/TextMetrics.h"
#include "engine/math/Random.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/RectTransform.h"

namespace dialogue {
namespace {

using Type = TypewriterTokenType;
using E = EngineUITexts;

// The openers stop before the value, which varies; Tokenize reads on to the closing bracket.
constexpr std::string_view ColorOpener = "<color=";
constexpr std::string_view SizeOpener = "<size=";
constexpr std::string_view ColorClose = "</color>";
constexpr std::string_view SizeClose = "</size>";

// substr cuts at the end of the text, so a text shorter than the prefix compares unequal and
// nothing is read out of range.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The search goes on from the place of the erased code, so adjacent codes are all found. The code
// must not be empty: it would be found at the same place forever.
void RemoveAll(std::string& text, std::string_view code) {
    for (std::size_t at = text.find(code); at != std::string::npos; at = text.find(code, at)) text.erase(at, code.size());
}

}  // namespace

void UnityUITypewriterEffect::Describe(
    engine::reflection::ClassBuilder<UnityUITypewriterEffect, engine::MonoBehaviour>& c) {
    c.field("charactersPerSecond", &UnityUITypewriterEffect::charactersPerSecond);
    c.method("Stop", &UnityUITypewriterEffect::Stop);
}

std::string UnityUITypewriterEffect::StripRPGMakerCodes(std::string_view text) {
    std::string out(text);
    // Every code starts with a backslash, so text without one needs no search.
    if (out.find('\\') == std::string::npos) return out;
    for (std::string_view code :
         {E::QuarterPauseCode, E::FullPauseCode, E::SecondInstantOnCode, E::InstantOnCode, E::InstantOffCode})
        RemoveAll(out, code);
    return out;
}

// Turns the text into tokens that Play can take one at a time. A bold opener, the word Hi and a
// bold closer give four tokens: opener, H, i, closer. Text past MaxTokens gets no token and is not
// typed, but it appears at the end, when Finish writes the full text.
std::vector<TypewriterToken> UnityUITypewriterEffect::Tokenize(std::string_view text, float fullPause,
                                                               float quarterPause) {
    std::vector<TypewriterToken> tokens;
    auto simple = [&tokens](Type type, std::string text = {}, float duration = 0.0f) {
        tokens.push_back({type, " ", std::move(text), duration});
    };
    std::size_t i = 0;
    while (i < text.size() && static_cast<int>(tokens.size()) < MaxTokens) {
        std::string_view rest = text.substr(i);
        if (rest[0] == '<') {
            bool matched = true;
            if (StartsWith(rest, RichText::BoldOpen)) simple(Type::BoldOpen), i += RichText::BoldOpen.size();
            else if (StartsWith(rest, RichText::BoldClose)) simple(Type::BoldClose), i += RichText::BoldClose.size();
            else if (StartsWith(rest, RichText::ItalicOpen)) simple(Type::ItalicOpen), i += RichText::ItalicOpen.size();
            else if (StartsWith(rest, RichText::ItalicClose)) simple(Type::ItalicClose), i += RichText::ItalicClose.size();
            else if (StartsWith(rest, ColorClose)) simple(Type::ColorClose), i += ColorClose.size();
            else if (StartsWith(rest, SizeClose)) simple(Type::SizeClose), i += SizeClose.size();
            else matched = false;
            if (matched) continue;
            // Character here means that no valued tag matched. The general opener is tried last so
            // that colour and size tags keep their own types and can be closed and reopened later.
            const Type valued = StartsWith(rest, ColorOpener)         ? Type::ColorOpen
                                : StartsWith(rest, SizeOpener)        ? Type::SizeOpen
                                : StartsWith(rest, E::OtherTagOpener) ? Type::OtherTag
                                                                      : Type::Character;
            const std::size_t close = rest.find('>');
            // A bracket that starts no known tag, or a valued tag that is never closed, falls
            // through and is typed as a plain character.
            if (valued != Type::Character && close != std::string_view::npos) {
                simple(valued, std::string(rest.substr(0, close + 1)));
                i += close + 1;
                continue;
            }
        } else if (rest[0] == '\\') {
            if (StartsWith(rest, E::FullPauseCode)) {
                simple(Type::Pause, {}, fullPause);
                i += E::FullPauseCode.size();
                continue;
            }
            if (StartsWith(rest, E::QuarterPauseCode)) {
                simple(Type::Pause, {}, quarterPause);
                i += E::QuarterPauseCode.size();
                continue;
            }
            if (StartsWith(rest, E::InstantOnCode) || StartsWith(rest, E::SecondInstantOnCode)) {
                simple(Type::InstantOn);
                // Both codes must be two characters long for this step to be right.
                i += 2;
                continue;
            }
            if (StartsWith(rest, E::InstantOffCode)) {
                simple(Type::InstantOff);
                i += 2;
                continue;
            }
        }
        // The decoded length keeps a character of several bytes in one token, so it is never shown
        // half written. Starting at 1 gives the loop a step forward.
        std::size_t length = 1;
        engine::TextMetrics::DecodeAt(text, i, length);
        tokens.push_back({Type::Character, std::string(text.substr(i, length)), {}, 0.0f});
        i += length;
    }
    return tokens;
}

void UnityUITypewriterEffect::Awake() {
    control_ = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (!removeDuplicateTypewriterEffects) return;
    std::vector<UnityUITypewriterEffect*> all = gameObject()->GetComponents<UnityUITypewriterEffect>();
    if (all.size() < 2) return;
    // Every duplicate picks the same survivor, the one with the lowest instance ID, so the order
    // in which they wake does not matter.
    UnityUITypewriterEffect* keep = *std::min_element(all.begin(), all.end(), [](auto* a, auto* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    for (UnityUITypewriterEffect* effect : all)
        if (effect != keep) engine::Object::Destroy(effect);
}

void UnityUITypewriterEffect::Start() {
    // The typed text contains tags, which the label would otherwise show as plain text.
    if (control_) control_->setSupportRichText(true);
    if (!isPlaying_) {
        StopAllCoroutines();
        StartCoroutine(Play());
    }
    started_ = true;
}

// Also called directly to restart typing on new text. It does nothing while typing is under way,
// before Start has run, or on an inactive object, where a coroutine could not run.
void UnityUITypewriterEffect::OnEnable() {
    if (isPlaying_ || !started_ || !gameObject()->activeInHierarchy()) return;
    StopAllCoroutines();
    StartCoroutine(Play());
}

void UnityUITypewriterEffect::OnDisable() { Stop(); }

void UnityUITypewriterEffect::Stop() { Finish(true); }

// Play passes false because it is itself the coroutine that would be stopped; Stop passes true.
void UnityUITypewriterEffect::Finish(bool stopCoroutines) {
    if (stopCoroutines) StopAllCoroutines();
    if (isPlaying_) {
        // Cleared before onEnd runs, so a listener that calls Stop does not raise the event a
        // second time.
        isPlaying_ = false;
        onEnd.Invoke();
    }
    isPlaying_ = false;
    if (control_) {
        // Nothing captured (never started, or stopped before typing): the control keeps its text.
        control_->setText(StripRPGMakerCodes(fullText_.empty() ? control_->text() : fullText_));
    }
    // Once this is empty, a later Stop keeps whatever text the label holds then, instead of
    // bringing the old line back.
    fullText_.clear();
    if (!autoScrollSettings.autoScrollEnabled) return;
    if (!typed_.empty() && autoScrollSettings.sizerText) {
        typed_ = control_ ? control_->text() : std::string();
        // A coroutine needs an active component. On an inactive one the scroll is updated at once,
        // below.
        if (isActiveAndEnabled()) {
            StartCoroutine(AutoScrollAfterFrame());
            return;
        }
    }
    UpdateAutoScroll();
}

engine::IEnumerator UnityUITypewriterEffect::AutoScrollAfterFrame() {
    co_await nullptr;
    UpdateAutoScroll();
}

// Waits on the dialogue clock, but for at most MaxWaitFrames frames, so a stopped clock cannot
// hold the typing forever. A wait of zero returns without giving up a frame.
engine::IEnumerator UnityUITypewriterEffect::WaitDialogueSeconds(float seconds) {
    const float until = DialogueTime::Time() + seconds;
    for (int frames = 0; DialogueTime::Time() < until && frames < MaxWaitFrames; ++frames) co_await nullptr;
}

// The tokens from next_ up to end_ are those not yet taken. Right-to-left text is taken from the
// back, other text from the front. Call it only while tokens are left; the slot is moved from and
// must not be read again.
TypewriterToken UnityUITypewriterEffect::TakeToken() {
    return rightToLeft ? std::move(tokens_[--end_]) : std::move(tokens_[next_++]);
}

// The newest tag goes first, so walking the list closes tags in the reverse of their opening
// order: bold, then colour, closes colour and then bold.
void UnityUITypewriterEffect::OpenTag(TypewriterTokenType type, const std::string& text) {
    openTags_.insert(openTags_.begin(), {type, text});
}

void UnityUITypewriterEffect::CloseTag(TypewriterTokenType opener, std::string_view closing) {
    typed_ += closing;
    // Finds the innermost open tag of this kind. A closer without an opener is still written but
    // removes nothing.
    auto found = std::find_if(openTags_.begin(), openTags_.end(), [opener](const auto& t) { return t.first == opener; });
    if (found != openTags_.end()) openTags_.erase(found);
}

void UnityUITypewriterEffect::TypeTag(const TypewriterToken& token) {
    switch (token.type) {
        case Type::BoldOpen: typed_ += RichText::BoldOpen; OpenTag(token.type, std::string(RichText::BoldOpen)); break;
        case Type::ItalicOpen: typed_ += RichText::ItalicOpen; OpenTag(token.type, std::string(RichText::ItalicOpen)); break;
        case Type::ColorOpen:
        case Type::SizeOpen: typed_ += token.text; OpenTag(token.type, token.text); break;
        case Type::BoldClose: CloseTag(Type::BoldOpen, RichText::BoldClose); break;
        case Type::ItalicClose: CloseTag(Type::ItalicOpen, RichText::ItalicClose); break;
        case Type::ColorClose: CloseTag(Type::ColorOpen, ColorClose); break;
        case Type::SizeClose: CloseTag(Type::SizeOpen, SizeClose); break;
        default: break;
    }
}

// Takes tokens up to the instant-off code or the end in a single step. These characters make no
// sound, raise no onCharacter and are not counted in typedCount, so the normal pace goes on
// unchanged afterwards.
void UnityUITypewriterEffect::InstantDisplay() {
    for (int n = 0; n < MaxTokens && TokensLeft(); ++n) {
        TypewriterToken token = TakeToken();
        if (token.type == Type::InstantOff) return;
        if (token.type == Type::Character)
            typed_ += token.character;
        else
            TypeTag(token);  // other tags, pauses and instant-on codes are dropped

    }
}

void UnityUITypewriterEffect::PlayCharacterAudio(const std::string& character) {
    engine::AudioSource* source = audioSource.get();
    if (!audioClip || !source) return;
    if (!silentCharacters.empty() && silentCharacters.find(character) != std::string::npos) return;
    engine::AudioClip* pick = nullptr;
    if (!alternateAudioClips.empty()) {
        const int count = static_cast<int>(alternateAudioClips.size());
        // One more than the number of alternates, so the main clip can be drawn too: with two
        // alternates, 0 and 1 pick those and 2 picks audioClip. With no alternates pick stays null
        // and the source keeps its clip.
        const int drawn = engine::Random::Range(0, count + 1);
        pick = drawn < count ? alternateAudioClips[static_cast<std::size_t>(drawn)].get() : audioClip.get();
    }
    if (source->isPlaying()) {
        // Without interruption the new sound is skipped, not queued.
        if (!interruptAudioClip) return;
        source->Stop();
    }
    if (pick) source->setClip(pick);
    source->Play();
}

// Builds typed text, closers for the open tags, and then the remaining text in a transparent
// colour. With He typed out of Hello, llo is there but unseen, so the layout already has its final
// size and words do not jump to another line while they are typed.
std::string UnityUITypewriterEffect::CurrentText(bool forSizer) const {
    std::string closing;
    for (const auto& [type, text] : openTags_) {
        switch (type) {
            case Type::BoldOpen: closing += RichText::BoldClose; break;
            case Type::ItalicOpen: closing += RichText::ItalicClose; break;
            case Type::ColorOpen: closing += ColorClose; break;
            case Type::SizeOpen: closing += SizeClose; break;
            default: break;
        }
    }
    // The remainder is left out for the sizer, and for the label itself when it scrolls without a
    // sizer, because there the text has to grow as it is typed.
    const bool withRemainder =
        !forSizer && !(autoScrollSettings.autoScrollEnabled && !autoScrollSettings.sizerText);
    if (!withRemainder) return typed_ + closing;
    std::string rest(E::TransparentColorOpen);
    // Walking the list backwards reopens the tags in the order in which they were first opened.
    for (auto tag = openTags_.rbegin(); tag != openTags_.rend(); ++tag) {
        if (tag->first == Type::BoldOpen) rest += RichText::BoldOpen;
        if (tag->first == Type::ItalicOpen) rest += RichText::ItalicOpen;
    }
    for (std::size_t i = next_; i < end_; ++i) {
        const TypewriterToken& t = tokens_[i];
        switch (t.type) {
            case Type::Character: rest += t.character; break;
            case Type::BoldOpen: rest += RichText::BoldOpen; break;
            case Type::BoldClose: rest += RichText::BoldClose; break;
            case Type::ItalicOpen: rest += RichText::ItalicOpen; break;
            case Type::ItalicClose: rest += RichText::ItalicClose; break;
            // Colour and size tags are dropped here; a colour inside the transparent part would
            // make the hidden text visible.
            default: break;
        }
    }
    rest += ColorClose;
    return rightToLeft ? rest + typed_ + closing : typed_ + closing + rest;
}

void UnityUITypewriterEffect::WriteCurrentText() {
    if (control_) control_->setText(CurrentText(false));
}

void UnityUITypewriterEffect::UpdateAutoScroll() {
    if (!autoScrollSettings.autoScrollEnabled) return;
    // The sizer gets its text before the scroll position is set, and the position 0, 0 is the
    // bottom, where the newest text is.
    if (engine::Text* sizer = autoScrollSettings.sizerText.get()) sizer->setText(CurrentText(true));
    if (engine::ScrollRect* scroll = autoScrollSettings.scrollRect.get()) scroll->setNormalizedPosition({0.0f, 0.0f});
    if (UnityUIScrollbarEnabler* enabler = autoScrollSettings.scrollbarEnabler.get()) enabler->CheckScrollbar();
}

engine::IEnumerator UnityUITypewriterEffect::Play() {
    // With no label or no positive speed there is no typing: the text is shown whole, and neither
    // onBegin nor onEnd is raised by this run.
    if (!control_ || charactersPerSecond <= 0.0f) {
        Finish(false);
        co_return;
    }
    if (autoScrollSettings.autoScrollEnabled && autoScrollSettings.sizerText)
        autoScrollSettings.sizerText->setColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    if (waitOneFrameBeforeStarting) co_await nullptr;
    // Puts the main clip back, as an earlier line may have left an alternate on the source.
    if (engine::AudioSource* source = audioSource.get()) source->setClip(audioClip.get());
    onBegin.Invoke();
    isPlaying_ = true;
    paused_ = false;
    const float delay = 1.0f / charactersPerSecond;
    float lastTime = DialogueTime::Time();
    float elapsed = 0.0f;
    int typedCount = 0;
    // Read after the optional frame and after onBegin, so text set by then, even by a listener, is
    // what gets typed.
    fullText_ = control_ ? control_->text() : std::string();
    tokens_ = Tokenize(fullText_, fullPauseDuration, quarterPauseDuration);
    next_ = 0;
    end_ = tokens_.size();
    openTags_.clear();
    typed_.clear();
    while (TokensLeft()) {
        if (!paused_) {
            const float now = DialogueTime::Time();
            elapsed += now - lastTime;
            const float target = elapsed * charactersPerSecond;
            bool goOn = false;
            // Types as many characters as the time allows, so a slow frame catches up. At 50
            // characters per second, 0.1 seconds gives a target of 5; with 2 already typed, three
            // more follow in this pass.
            while ((target > static_cast<float>(typedCount) || goOn) && TokensLeft()) {
                TypewriterToken token = TakeToken();
                switch (token.type) {
                    case Type::Character:
                        if (rightToLeft) typed_.insert(0, token.character);
                        else typed_ += token.character;
                        PlayCharacterAudio(token.character);
                        onCharacter.Invoke();
                        ++typedCount;
                        break;
                    case Type::BoldOpen:
                    case Type::ItalicOpen:
                    case Type::ColorOpen:
                    case Type::SizeOpen:
                    case Type::BoldClose:
                    case Type::ItalicClose:
                    case Type::ColorClose:
                    case Type::SizeClose: TypeTag(token); break;
                    // Written whole and not recorded as open, so CurrentText adds no closer for
                    // it.
                    case Type::OtherTag: typed_ += token.text; break;
                    case Type::Pause:
                        // Shows what was typed in this pass before waiting; otherwise it would
                        // stay unseen until the pause is over.
                        WriteCurrentText();
                        paused_ = true;
                        co_await WaitDialogueSeconds(token.duration);
                        paused_ = false;
                        break;
                    case Type::InstantOn: InstantDisplay(); break;
                    case Type::InstantOff: break;
                }
                // Tags and codes cost no time.
                goOn = TokensLeft() && PeekToken().type != Type::Character;
            }
        }
        WriteCurrentText();
        UpdateAutoScroll();
        // Taken after the inner loop, so pauses are not counted as typing time. Otherwise a
        // one-second pause at 50 characters per second would be followed by 50 characters at once.
        lastTime = DialogueTime::Time();
        co_await WaitDialogueSeconds(delay);
    }
    // Replaces the partly transparent text with the full line and raises onEnd.
    Finish(false);
}

void UnityUIScrollbarEnabler::Start() {
    started_ = true;
    CheckScrollbar();
}

void UnityUIScrollbarEnabler::OnEnable() {
    // The first enable comes before Start, which makes its own check; later ones check here.
    if (started_) CheckScrollbar();
}

void UnityUIScrollbarEnabler::CheckScrollbar() {
    // A check that is already waiting covers further calls, so repeated calls while text is typed
    // start only one coroutine.
    if (isChecking_ || !container || !content || !scrollbar) return;
    StartCoroutine(CheckScrollbarAfterFrame());
}

engine::IEnumerator UnityUIScrollbarEnabler::CheckScrollbarAfterFrame() {
    isChecking_ = true;
    co_await nullptr;
    // The references are tested again because the objects may have been destroyed during the
    // frame. The bar shows only if the content is strictly taller: 300 in 200 shows it, 200 in 200
    // hides it.
    if (content && container && scrollbar)
        scrollbar->SetActive(content->rect().height > container->rect().height);
    isChecking_ = false;
}

}  // namespace dialogue
