/*
 * Implements a set of mostly independent scene components, each driven by engine callbacks or by
 * messages bound in its Describe. PauseGameOnConversation is the one with shared state: a static
 * list of holds and the time scale to give back, used by all its instances. The others work on
 * their own fields and reach the rest of the dialogue engine through DialogueManager, Lua,
 * Sequencer and SpriteCache. The XML tools at the end are plain static functions that need no
 * scene.
 */
#include "dialogue/integration/DialogueSceneComponents.h"

#include <algorithm>
#include <cmath>

#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/core/database/Actor.h"
#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/lua/ExpressionTools.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/import/ImportError.h"
#include "dialogue/import/XmlDocument.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/sequencer/Sequencer.h"
#include "dialogue/ui/engineui/SpriteCache.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUIUtility.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"
#include "engine/scene/TextAsset.h"
#include "engine/text/StringFormat.h"
#include "engine/ui/EventSystem.h"

namespace dialogue {

namespace {
// The comma expression registers the reset while statics are initialised and then yields true.
// Only the function's address is used here, so the order in which holds_ is initialised does not
// matter.
const bool joinedReset = (engine::detail::FrameHooks::AddReset(&PauseGameOnConversation::ResetStatics), true);
}  // namespace

// ---- PauseGameOnConversation ----

void PauseGameOnConversation::Describe(
    engine::reflection::ClassBuilder<PauseGameOnConversation, engine::MonoBehaviour>& c) {
    c.field("previousTimeScale", &PauseGameOnConversation::previousTimeScale);
    c.method(ConversationController::ConversationStartMessage, &PauseGameOnConversation::OnConversationStart);
    c.method(ConversationController::ConversationEndMessage, &PauseGameOnConversation::OnConversationEnd);
}

// Example with the scale at 1 and run 7 heard by two holders: the first start saves 1, adds its
// hold and sets the scale to 0; the second adds a hold but saves nothing. When run 7 closes both
// holds go and the scale returns to 1.
void PauseGameOnConversation::OnConversationStart(engine::Transform*) {
    const std::uint64_t run = ConversationController::AnnouncedRun();
    // A start heard after its conversation already closed would hold the pause for ever.
    if (!enabled() || (run != 0 && !ConversationController::IsRunOpen(run))) return;
    const int holder = GetInstanceID();
    // A start repeated for the same run and holder adds no second hold. Run 0 is exempt: two
    // unannounced starts add two holds and need two ends.
    const bool held = run != 0 && std::any_of(holds_.begin(), holds_.end(),
                                              [&](const Hold& h) { return h.holder == holder && h.run == run; });
    if (!held) {
        // Saved for the first hold only. With a hold already present the scale is normally 0, and
        // saving that would leave the game stopped after the last release.
        if (holds_.empty()) heldScale_ = engine::Time::timeScale();
        holds_.push_back(Hold{holder, run});
        // OnRunClosed may be reached more than once for a run, through this hook and through
        // OnConversationEnd. The second time finds no hold, and Release then leaves the scale
        // alone.
        ConversationController::AddClosedHook(&PauseGameOnConversation::OnRunClosed);
    }
    // A copy for this component's field; the restoring code reads heldScale_, so changing
    // previousTimeScale does not alter what comes back.
    previousTimeScale = heldScale_;
    engine::Time::setTimeScale(0.0f);
}

// With an announced run this gives back the holds of all holders of that run, whether or not this
// component is enabled. Without one it gives back a single run 0 hold of its own.
void PauseGameOnConversation::OnConversationEnd(engine::Transform*) {
    if (const std::uint64_t run = ConversationController::AnnouncedRun()) return OnRunClosed(run);
    if (!enabled()) return;
    const int holder = GetInstanceID();
    const auto loose =
        std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.holder == holder && h.run == 0; });
    // An end that matches no hold must not touch the scale: heldScale_ may be left from an earlier
    // pause, and the game may have set another since.
    if (loose == holds_.end()) return;
    holds_.erase(loose);
    if (holds_.empty()) engine::Time::setTimeScale(heldScale_);
}

int PauseGameOnConversation::RunningConversations() const noexcept {
    const int holder = GetInstanceID();
    return static_cast<int>(
        std::count_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.holder == holder; }));
}

void PauseGameOnConversation::OnDestroy() {
    // Gone mid-conversation (a level change, a replaced player), it would never hear the end:
    // the holds it has go with it.
    const int holder = GetInstanceID();
    Release([&](const Hold& h) { return h.holder == holder; });
}

// Every hold the run took, whichever holder took it.
void PauseGameOnConversation::OnRunClosed(std::uint64_t run) {
    Release([&](const Hold& h) { return h.run == run; });
}

// Drops every hold that matches and restores the scale once the list is empty. The early return
// matters: with no match and an already empty list, going on would overwrite the current scale
// with an old one.
template <class Match>
void PauseGameOnConversation::Release(Match match) {
    const auto kept = std::remove_if(holds_.begin(), holds_.end(), match);
    if (kept == holds_.end()) return;
    holds_.erase(kept, holds_.end());
    if (holds_.empty()) engine::Time::setTimeScale(heldScale_);
}

// Forgets the holds without restoring the scale they had saved; engine time is not touched here.
void PauseGameOnConversation::ResetStatics() {
    holds_.clear();
    heldScale_ = 1.0f;
    (void)joinedReset;
}

// ---- QuestLogWindowHotkey ----

void QuestLogWindowHotkey::Describe(engine::reflection::ClassBuilder<QuestLogWindowHotkey, engine::MonoBehaviour>& c) {
    c.field("key", &QuestLogWindowHotkey::key);
    c.field("buttonName", &QuestLogWindowHotkey::buttonName);
    c.field("questLogWindow", &QuestLogWindowHotkey::questLogWindow);
}

// An assigned window wins over the search. If neither gives one, the component switches itself
// off.
void QuestLogWindowHotkey::Awake() {
    if (!questLogWindow) questLogWindow = engine::Object::FindObjectOfType<QuestLogWindow>();
    if (!questLogWindow) setEnabled(false);
}

void QuestLogWindowHotkey::Update() {
    // The window is tested again because the field is public and may be emptied after Awake.
    if (!questLogWindow || DialogueManager::IsDialogueInputDisabled()) return;
    bool toggle = engine::Input::GetKeyDown(key);
    // The named button is asked only if the key did not already answer, so pressing both in one
    // frame toggles once. The query itself may be unset, hence the test before the call.
    if (!toggle && !buttonName.empty()) {
        const InputButtonDownDelegate query = DialogueManager::GetInputButtonDown();
        toggle = query && query(buttonName);
    }
    if (!toggle) return;
    if (questLogWindow->IsOpen())
        questLogWindow->Close();
    else
        questLogWindow->Open();
}

// ---- RangeTrigger ----

void RangeTrigger::Describe(engine::reflection::ClassBuilder<RangeTrigger, engine::MonoBehaviour>& c) {
    c.field("gameObjects", &RangeTrigger::gameObjects);
    c.field("components", &RangeTrigger::components);
}

void RangeTrigger::OnTriggerEnter(engine::Collider* other) { Check(other ? other->transform() : nullptr, true); }
void RangeTrigger::OnTriggerExit(engine::Collider* other) { Check(other ? other->transform() : nullptr, false); }
void RangeTrigger::OnTriggerEnter2D(engine::Collider2D* other) { Check(other ? other->transform() : nullptr, true); }
void RangeTrigger::OnTriggerExit2D(engine::Collider2D* other) { Check(other ? other->transform() : nullptr, false); }

// The condition is asked on leaving as well as on entering. If it is false on the way out, the
// targets stay as they were and onExit is not invoked. A missing collider is passed on as a null
// interactor.
void RangeTrigger::Check(engine::Transform* interactor, bool value) {
    if (condition.IsTrue(interactor)) SetTargets(value);
}

// Called directly, this skips the condition. Empty object references are passed over silently,
// while an empty component reference ends in the warning below.
void RangeTrigger::SetTargets(bool value) {
    for (const auto& target : gameObjects)
        if (target) target->SetActive(value);
    for (const auto& entry : components) {
        engine::Component* component = entry.get();
        // Each kind is cast to its own type to reach its setEnabled. A null component fails all
        // three casts, so it is reported as (none) when warnings are on.
        if (auto* collider = dynamic_cast<engine::Collider*>(component)) {
            collider->setEnabled(value);
        } else if (auto* renderer = dynamic_cast<engine::Renderer*>(component)) {
            renderer->setEnabled(value);
        } else if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component)) {
            behaviour->setEnabled(value);
        } else if (DialogueDebug::LogWarnings()) {
            const std::string name = component ? component->name() : std::string("(none)");
            const std::string type = component ? component->typeName() : std::string("(none)");
            engine::Debug::LogWarning(engine::StringFormat::Format(scene_texts::kRangeTriggerCannotEnable, name, type), this);
        }
    }
    // The events come last, so listeners find the targets already switched.
    if (value)
        onEnter.Invoke();
    else
        onExit.Invoke();
}

// ---- PreloadActorPortraits ----

void PreloadActorPortraits::Describe(
    engine::reflection::ClassBuilder<PreloadActorPortraits, engine::MonoBehaviour>& c) {
    c.field("supportUnityUI", &PreloadActorPortraits::supportUnityUI);
    c.field("collapseLegacyTextures", &PreloadActorPortraits::collapseLegacyTextures);
}

// Needs a manager with a loaded database; without one it returns quietly and does not try again.
void PreloadActorPortraits::Start() {
    if (!DialogueManager::HasInstance()) return;
    DialogueManagerController* manager = DialogueManager::Instance();
    if (!manager || !DialogueManager::GetDatabaseManager()) return;
    DialogueDatabase* database = DialogueManager::MergedDatabase();
    if (!database) return;
    if (collapseLegacyTextures && !manager->useDatabaseCopy) {
        engine::Debug::LogWarning(scene_texts::kCollapseWithoutCopyWarning, manager);
        collapseLegacyTextures = false;
    }
    for (const auto& actor : database->actors)
        if (actor) PreloadActor(*actor);
}

// The result is written back because collapsing returns a different texture, and the actor must
// hold the one the sprite is cached under.
void PreloadActorPortraits::PreloadActor(Actor& actor) {
    actor.portrait = PreloadTexture(actor.portrait.get());
    for (auto& alternate : actor.alternatePortraits) alternate = PreloadTexture(alternate.get());
}

// Returns the texture the actor should keep: the same one normally, a new 2 by 2 one when
// collapsing. For a 512 by 256 portrait the sprite covers the rectangle 0, 0, 512, 256. Without
// supportUnityUI no sprite is made and collapsing has no effect; the texture is only recorded.
engine::Texture2D* PreloadActorPortraits::PreloadTexture(engine::Texture2D* texture) {
    if (!texture) return nullptr;
    if (supportUnityUI) {
        // Made before the texture variable is replaced below, since the sprite has to be cut from
        // the full image.
        engine::Sprite* sprite = engine::Sprite::Create(
            texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
            engine::Vector2(0, 0));
        if (collapseLegacyTextures) {
            // The full image lives on only in the sprite; the small texture is its key now.
            texture = engine::Texture2D::Create(2, 2);
        }
        // A sprite already cached under this texture is kept, as when two actors share a portrait
        // that is not collapsed.
        if (!SpriteCache::GetSprite(texture)) SpriteCache::Add(texture, sprite);
    }
    preloadedTextures.emplace_back(texture);
    return texture;
}

// ---- AlwaysFaceCamera ----

void AlwaysFaceCamera::Describe(engine::reflection::ClassBuilder<AlwaysFaceCamera, engine::MonoBehaviour>& c) {
    c.field("yAxisOnly", &AlwaysFaceCamera::yAxisOnly);
}

void AlwaysFaceCamera::Awake() { cachedTransform = transform(); }

void AlwaysFaceCamera::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!cachedTransform || !camera) return;
    const engine::Vector3 target = camera->transform()->position();
    // Aiming at the camera's x and z but at its own height keeps the object upright. At height 1
    // with the camera at (3, 5, 4), it looks at (3, 1, 4).
    if (yAxisOnly)
        cachedTransform->LookAt(engine::Vector3(target.x, cachedTransform->position().y, target.z));
    else
        cachedTransform->LookAt(camera->transform());
}

// ---- DieOnTakeDamage ----

void DieOnTakeDamage::Describe(engine::reflection::ClassBuilder<DieOnTakeDamage, engine::MonoBehaviour>& c) {
    c.field("deadPrefab", &DieOnTakeDamage::deadPrefab);
    c.method("TakeDamage", &DieOnTakeDamage::TakeDamage);
    c.method("Die", &DieOnTakeDamage::Die);
}

// The amount is ignored, so any call kills, even one with 0.
void DieOnTakeDamage::TakeDamage(float) { Die(); }

// The replacement takes its position, rotation and parent from this object, so it is made before
// the Destroy. Without a prefab the object simply goes.
void DieOnTakeDamage::Die() {
    if (deadPrefab) {
        engine::GameObject* dead = engine::Object::Instantiate(deadPrefab.get(), transform()->position(),
                                                               transform()->rotation());
        if (dead) dead->transform()->SetParent(transform()->parent());
    }
    engine::Object::Destroy(gameObject());
}

// ---- NavigateOnMouseClick ----

void NavigateOnMouseClick::Describe(
    engine::reflection::ClassBuilder<NavigateOnMouseClick, engine::MonoBehaviour>& c) {
    c.field("stoppingDistance", &NavigateOnMouseClick::stoppingDistance);
    c.field("mouseButton", &NavigateOnMouseClick::mouseButton);
    c.field("ignoreClicksOnUI", &NavigateOnMouseClick::ignoreClicksOnUI);
}

// The agent is required, and its absence is warned of and disables the component. The animation is
// optional: Update tests anim before using it.
void NavigateOnMouseClick::Awake() {
    cachedTransform = transform();
    anim = GetComponent<engine::Animation>();
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    if (!navMeshAgent) {
        engine::Debug::LogWarning(
            engine::StringFormat::Format(scene_texts::kNoNavMeshAgentWarning, name(), std::string("NavigateOnMouseClick")),
            this);
        setEnabled(false);
    }
}

void NavigateOnMouseClick::Update() {
    if (!navMeshAgent) return;
    engine::AnimationClip* clip = ClipFor(navMeshAgent->remainingDistance());
    // Chosen before any of the returns below, so the clip keeps following the agent while the
    // pointer is over the UI or no button is pressed.
    if (clip && anim) anim->CrossFade(clip->name());
    if (ignoreClicksOnUI) {
        engine::EventSystem* events = engine::EventSystem::current();
        if (events && events->IsPointerOverGameObject()) return;
    }
    // Holding the button counts as well as pressing it, so the destination follows the pointer
    // while it is held down.
    const bool pressed = engine::Input::GetMouseButtonDown(mouseButton) || engine::Input::GetMouseButton(mouseButton);
    // A nonzero hotControl means an immediate-mode GUI control has the mouse, for example during a
    // drag, and the click belongs to it.
    if (!pressed || engine::GUIUtility::hotControl() != 0) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    // The click is tested against a level plane at the character's own height, not against scene
    // geometry. With the character at height 2, the destination lies at height 2 too.
    const engine::Plane ground(engine::Vector3::up, cachedTransform->position());
    float enter = 0.0f;
    // A ray that does not meet the plane, such as one pointing at the sky, leaves the current
    // destination unchanged.
    if (ground.Raycast(ray, enter)) navMeshAgent->SetDestination(ray.GetPoint(enter));
}

engine::AnimationClip* NavigateOnMouseClick::ClipFor(float remaining) const {
    // A distance that is no number fails the test, so it counts as on the way.
    return remaining < stoppingDistance ? idle.get() : run.get();
}

// ---- SqrtLuaFunction ----

void SqrtLuaFunction::Describe(engine::reflection::ClassBuilder<SqrtLuaFunction, engine::MonoBehaviour>&) {}

// Sqrt is static, so the registration needs no instance. It narrows its argument to float first,
// so a Lua result carries about seven significant digits: for 2 it agrees with 1.414213.
void SqrtLuaFunction::Start() {
    Lua::RegisterFunction(scene_texts::kSqrtFunction, {}, ExpressionTools::GetMethodInfo(&SqrtLuaFunction::Sqrt));
}

// Single precision, as the game's own maths computes it.
double SqrtLuaFunction::Sqrt(double value) { return engine::Mathf::Sqrt(static_cast<float>(value)); }

// ---- SequencerMessagePickup ----

void SequencerMessagePickup::Describe(
    engine::reflection::ClassBuilder<SequencerMessagePickup, engine::MonoBehaviour>& c) {
    c.field("sequencerMessage", &SequencerMessagePickup::sequencerMessage);
    c.method("PickUp", &SequencerMessagePickup::PickUp);
}

// The alert uses this object's name and the message its field, so both go out before the object is
// destroyed.
void SequencerMessagePickup::PickUp() {
    DialogueManager::ShowAlert(std::string(scene_texts::kPickupAlertPrefix) + name());
    Sequencer::Message(sequencerMessage);
    engine::Object::Destroy(gameObject());
}

// ---- ChatMapperXmlTools ----

std::unique_ptr<ChatMapperProject> ChatMapperXmlTools::LoadFromTextAsset(const engine::TextAsset* asset) {
    return asset ? LoadFromText(asset->text()) : nullptr;
}

// Parses the text as a project and sorts failures by the wording of the error: a message
// containing ": the root element " becomes null, any other ImportError goes on to the caller. The
// phrase must stay in step with the parser's message, or a document of another kind would throw
// instead of giving null.
std::unique_ptr<ChatMapperProject> ChatMapperXmlTools::LoadFromText(std::string_view xml) {
    try {
        return std::make_unique<ChatMapperProject>(ChatMapperProject::Parse(xml, "text"));
    } catch (const ImportError& error) {
        // Another document is no project; a broken one is the caller's error.
        if (std::string_view(error.what()).find(": the root element ") != std::string_view::npos) return nullptr;
        // A bare throw passes on the original exception object, with its type and message intact.
        throw;
    }
}

// The XML text is built and encoded in full before the writer is called, so an exception while
// building it leaves the file untouched.
void ChatMapperXmlTools::Save(const ChatMapperProject& project, const std::filesystem::path& file) {
    XmlDocument::WriteFileAtomically(file, XmlDocument::Utf16Bytes(project.ToXml()));
}

}  // namespace dialogue
