#pragma once
// Components that tie scene objects to other subsystems: an area watcher that orders the first
// available AI group nearby at a threat and withdraws the order when it has gone; an object
// switched by its effect's collision; the dialogue UI and continue-button choices; and a text
// field whose submitted lines go to a text list.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class GameObject;
class Object;
class Transform;
class UIInput;
class UITextList;
}  // namespace engine

namespace ai {
class AgentGroupController;
class FollowPathRoute;
}  // namespace ai

namespace effects {
class EffectController;
struct CollisionInfo;
}  // namespace effects

namespace utilities {

class AgentScanOrderer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentScanOrderer, engine::MonoBehaviour>& c);
    void Update() override;
    void OnDrawGizmos() override;
    void Scan();
    void Release();

    engine::Ref<engine::Transform> memberSearchCenter;
    engine::Ref<engine::Transform> threatScanCenter;
    std::vector<ai::FollowPathRoute*> routes;
    std::vector<engine::Transform*> targets;
    float gizmoRadius = 0.5f;
    std::vector<int> threatTeams;
    std::vector<int> memberTeams;
    float scanInterval = 1.0f;
    float threatRadius = 20.0f;
    float memberRadius = 50.0f;
    bool drawGizmos = true;
    float timer = 1.0f;
    bool ordered = false;
    engine::Ref<ai::AgentGroupController> orderedGroup;
    bool drawRadii = true;

private:
    bool ThreatPresent() const;
};

class EffectCollisionActivator : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectCollisionActivator, engine::MonoBehaviour>& c);
    void Start() override;
    void OnEffectCollision(engine::Object* sender, const effects::CollisionInfo& info);

    bool activateOnCollision = false;
    float delay = 0.0f;
    bool faceHitNormal = false;
    engine::Ref<effects::EffectController> controller;
};

class DialogueUiSelector : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DialogueUiSelector, engine::MonoBehaviour>& c);
    void Start() override;
    engine::Ref<engine::GameObject> dialogueUi;
};

class SubtitleContinueModeSetter : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SubtitleContinueModeSetter, engine::MonoBehaviour>& c);
    void Start() override;
    bool continueButtonOn = true;
};

class TextListInput : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TextListInput, engine::MonoBehaviour>& c);
    static constexpr int kSampleLines = 30;
    void Start() override;
    // The field's onSubmit calls it.
    void SubmitLine();

    engine::Ref<engine::UITextList> targetList;
    bool fillWithSampleLines = false;

private:
    engine::Ref<engine::UIInput> input_;
};

}  // namespace utilities
