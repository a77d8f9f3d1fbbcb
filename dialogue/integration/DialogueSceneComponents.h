#pragma once
// Small scene components of dialogue scenes: time stopped in conversations, the quest log's
// hotkey, a range trigger under a condition, portraits prepared at start, a billboard, a
// replacement on damage, click-to-move, a square-root Lua function, a pickup that messages the
// sequencer, and the project XML's reader and writer.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/import/chatmapper/ChatMapperProject.h"
#include "dialogue/quests/Condition.h"
#include "dialogue/quests/QuestLogWindow.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UnityEvent.h"

namespace engine {
class Animation;
class AnimationClip;
class Collider;
class Collider2D;
class NavMeshAgent;
class TextAsset;
class Transform;
}  // namespace engine

namespace dialogue {

class Actor;

// Stops game time while conversations run. The pause is one hold shared by every component
// that takes it (the player and the character spoken to may both carry one): the scale from
// before the first hold comes back when the last hold goes. A hold belongs to the conversation
// whose start took it and ends with that conversation, even when its holder no longer hears the
// end (switched off or disabled by then), or earlier when its holder is destroyed; a copy of a
// holder holds nothing.
class PauseGameOnConversation : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PauseGameOnConversation, engine::MonoBehaviour>& c);

    float previousTimeScale = 1.0f;  // the scale the shared hold gives back

    void OnConversationStart(engine::Transform* actor);
    void OnConversationEnd(engine::Transform* actor);
    void OnDestroy() override;
    // This component's holds.
    int RunningConversations() const noexcept;
    // Holds taken by all components together; none after the stand-in's reset.
    static int Holds() noexcept { return static_cast<int>(holds_.size()); }
    static void ResetStatics();

private:
    // A start that no conversation announced (sent by game code) takes a hold of run 0, which the
    // holder's next such end gives back.
    struct Hold {
        int holder;
        std::uint64_t run;
    };
    static void OnRunClosed(std::uint64_t run);
    template <class Match>
    static void Release(Match match);

    static inline std::vector<Hold> holds_;
    static inline float heldScale_ = 1.0f;
};

class QuestLogWindowHotkey : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<QuestLogWindowHotkey, engine::MonoBehaviour>& c);

    engine::KeyCode key = engine::KeyCode::J;
    std::string buttonName;
    engine::Ref<QuestLogWindow> questLogWindow;

    void Awake() override;
    void Update() override;
};

class RangeTrigger : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RangeTrigger, engine::MonoBehaviour>& c);

    Condition condition;
    std::vector<engine::Ref<engine::GameObject>> gameObjects;
    std::vector<engine::Ref<engine::Component>> components;
    engine::UnityEvent<> onEnter;
    engine::UnityEvent<> onExit;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void SetTargets(bool value);

private:
    void Check(engine::Transform* interactor, bool value);
};

class PreloadActorPortraits : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PreloadActorPortraits, engine::MonoBehaviour>& c);

    bool supportUnityUI = false;
    bool collapseLegacyTextures = false;
    std::vector<engine::Ref<engine::Texture2D>> preloadedTextures;

    void Start() override;
    void PreloadActor(Actor& actor);
    engine::Texture2D* PreloadTexture(engine::Texture2D* texture);
};

class AlwaysFaceCamera : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AlwaysFaceCamera, engine::MonoBehaviour>& c);

    bool yAxisOnly = false;
    engine::Ref<engine::Transform> cachedTransform;

    void Awake() override;
    // Late, so the camera has moved this frame.
    void LateUpdate() override;
};

class DieOnTakeDamage : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DieOnTakeDamage, engine::MonoBehaviour>& c);

    engine::Ref<engine::GameObject> deadPrefab;

    void TakeDamage(float amount);
    void Die();
};

class NavigateOnMouseClick : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NavigateOnMouseClick, engine::MonoBehaviour>& c);

    engine::Ref<engine::AnimationClip> idle;
    engine::Ref<engine::AnimationClip> run;
    float stoppingDistance = 0.5f;
    int mouseButton = 0;
    bool ignoreClicksOnUI = true;
    engine::Ref<engine::Transform> cachedTransform;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<engine::Animation> anim;

    void Awake() override;
    void Update() override;
    // The clip for a remaining path distance: idle below stoppingDistance, else run (NaN too).
    engine::AnimationClip* ClipFor(float remaining) const;
};

class SqrtLuaFunction : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SqrtLuaFunction, engine::MonoBehaviour>& c);
    void Start() override;
    static double Sqrt(double value);
};

class SequencerMessagePickup : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SequencerMessagePickup, engine::MonoBehaviour>& c);

    std::string sequencerMessage;

    void PickUp();
};

// A tools operation: Save is never given a path that comes from play data.
class ChatMapperXmlTools {
public:
    // None when the document is not a project record; a malformed document throws ImportError.
    static std::unique_ptr<ChatMapperProject> LoadFromTextAsset(const engine::TextAsset* asset);
    static std::unique_ptr<ChatMapperProject> LoadFromText(std::string_view xml);
    // UTF-16 little-endian with its mark, written atomically.
    static void Save(const ChatMapperProject& project, const std::filesystem::path& file);
};

}  // namespace dialogue
