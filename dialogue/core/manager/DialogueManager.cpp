/*
 * Gives static access to the one dialogue controller: the forwarding calls fetch it through
 * Instance and pass their arguments on. Instance uses the cached reference, then searches for an
 * existing controller, then creates one, so even a plain query can bring a controller into being.
 * While the application is quitting nothing is created and Instance may return null; forwarded
 * commands are then dropped silently, and queries answer with a fallback such as null, false, zero
 * or an empty text. HasInstance and Reset touch only the cached reference.
 */
#include "dialogue/core/manager/DialogueManager.h"

#include "dialogue/core/DialogueTexts.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/FrameHooks.h"

namespace dialogue {

namespace {

engine::Ref<DialogueManagerController>& Cached() {
    static engine::Ref<DialogueManagerController> instance;
    static const bool registered = (engine::detail::FrameHooks::AddReset(&DialogueManager::Reset), true);
    (void)registered;
    return instance;
}

}  // namespace

DialogueManagerController* DialogueManager::Instance() {
    auto& instance = Cached();
    if (instance) return instance.get();
    // An existing controller is preferred to a new one, which keeps a second from being created
    // beside it. The result is cached even when it is null, in which case the next call searches
    // again.
    instance = engine::Object::FindObjectOfType<DialogueManagerController>();
    // During shutdown no object is made, so the null is passed on and callers have to test for it.
    if (!instance && !DialogueManagerController::isQuitting)
        instance = engine::GameObject::Create(std::string(DialogueManagerObjectName))
                       ->AddComponent<DialogueManagerController>();
    return instance.get();
}

// Looks at the cache without searching or creating, so it can answer false while a controller
// exists that Instance has not yet fetched. It suits code that must not bring a controller to life
// just by asking.
bool DialogueManager::HasInstance() { return static_cast<bool>(Cached()); }

// Only the cached reference is cleared; the next Instance call searches again.
void DialogueManager::Reset() { Cached() = nullptr; }

DatabaseManager* DialogueManager::GetDatabaseManager() {
    auto* c = Instance();
    return c ? c->GetDatabaseManager() : nullptr;
}

DialogueDatabase* DialogueManager::MergedDatabase() {
    auto* c = Instance();
    return c ? c->MergedDatabase() : nullptr;
}

// The returned pointer shares ownership, so the settings stay valid for as long as the caller
// holds it.
std::shared_ptr<DisplaySettings> DialogueManager::GetDisplaySettings() {
    auto* c = Instance();
    return c ? c->displaySettings : nullptr;
}

IDialogueUserInterface* DialogueManager::DialogueUI() {
    auto* c = Instance();
    return c ? c->DialogueUI() : nullptr;
}

void DialogueManager::setDialogueUI(IDialogueUserInterface* ui) {
    if (auto* c = Instance()) c->setDialogueUI(ui);
}

void DialogueManager::UseDialogueUI(engine::GameObject* gameObject) {
    if (auto* c = Instance()) c->UseDialogueUI(gameObject);
}

bool DialogueManager::IsConversationActive() {
    auto* c = Instance();
    return c && c->IsConversationActive();
}

bool DialogueManager::AllowSimultaneousConversations() {
    auto* c = Instance();
    return c && c->allowSimultaneousConversations;
}

// Without a controller the delegate is empty, so test it before calling it.
InputButtonDownDelegate DialogueManager::GetInputButtonDown() {
    auto* c = Instance();
    return c ? c->GetInputButtonDown() : InputButtonDownDelegate();
}

void DialogueManager::setGetInputButtonDown(InputButtonDownDelegate query) {
    if (auto* c = Instance()) c->setGetInputButtonDown(std::move(query));
}

void DialogueManager::SetDialogueInput(bool enable) {
    if (auto* c = Instance()) c->SetDialogueInput(enable);
}

// A missing controller counts as disabled input, the opposite default to the other yes-or-no
// queries here.
bool DialogueManager::IsDialogueInputDisabled() {
    auto* c = Instance();
    return !c || c->IsDialogueInputDisabled();
}

// The controller's own field wins; the engine-wide level answers only when there is no controller.
// The two can differ after a direct call of DialogueDebug::setLevel.
DebugLevel DialogueManager::GetDebugLevel() {
    auto* c = Instance();
    return c ? c->debugLevel : DialogueDebug::Level();
}

void DialogueManager::setDebugLevel(DebugLevel level) {
    if (auto* c = Instance()) c->debugLevel = level;
    // Set last and without a controller check, so the log checks follow the new level even during
    // shutdown, and whatever creating the controller did to the level is overwritten.
    DialogueDebug::setLevel(level);
}

bool DialogueManager::AllowLuaExceptions() {
    auto* c = Instance();
    return c && c->allowLuaExceptions;
}

// The choice is stored only on the controller, so without one it is lost and AllowLuaExceptions
// keeps answering false.
void DialogueManager::setAllowLuaExceptions(bool value) {
    if (auto* c = Instance()) c->allowLuaExceptions = value;
}

void DialogueManager::SetLanguage(std::string_view code) {
    if (auto* c = Instance()) c->SetLanguage(code);
}

void DialogueManager::AddDatabase(DialogueDatabase* database) {
    if (auto* c = Instance()) c->AddDatabase(database);
}

void DialogueManager::RemoveDatabase(DialogueDatabase* database) {
    if (auto* c = Instance()) c->RemoveDatabase(database);
}

void DialogueManager::ResetDatabase(DatabaseResetMode mode) {
    if (auto* c = Instance()) c->ResetDatabase(mode);
}

void DialogueManager::PreloadMasterDatabase() {
    if (auto* c = Instance()) c->PreloadMasterDatabase();
}

void DialogueManager::PreloadDialogueUI() {
    if (auto* c = Instance()) c->PreloadDialogueUI();
}

void DialogueManager::ShowAlert(std::string_view message, float duration) {
    if (auto* c = Instance()) c->ShowAlert(message, duration);
}

void DialogueManager::ShowAlert(std::string_view message) {
    if (auto* c = Instance()) c->ShowAlert(message);
}

void DialogueManager::CheckAlerts() {
    if (auto* c = Instance()) c->CheckAlerts();
}

// The text comes back unchanged when there is no controller, so the caller still has its own
// wording to show.
std::string DialogueManager::GetLocalizedText(std::string_view text) {
    auto* c = Instance();
    return c ? c->GetLocalizedText(text) : std::string(text);
}

// Goes straight to the controller's watch lists. The frequency, the callback and the stored
// expression text must all match for an item to be removed.
void DialogueManager::RemoveLuaObserver(std::string_view expression, LuaWatchFrequency frequency,
                                        const LuaChangedDelegate& callback) {
    if (auto* c = Instance()) c->luaWatchers.RemoveObserver(expression, frequency, callback);
}

// Clears one list only; a frequency outside the enum is logged by ListOf and clears nothing.
void DialogueManager::RemoveAllObservers(LuaWatchFrequency frequency) {
    if (auto* c = Instance()) c->luaWatchers.RemoveAllObservers(frequency);
}

void DialogueManager::RemoveAllObservers() {
    if (auto* c = Instance()) c->luaWatchers.RemoveAllObservers();
}

void DialogueManager::RegisterAssetBundle(engine::AssetBundle* bundle) {
    if (auto* c = Instance()) c->RegisterAssetBundle(bundle);
}

void DialogueManager::UnregisterAssetBundle(engine::AssetBundle* bundle) {
    if (auto* c = Instance()) c->UnregisterAssetBundle(bundle);
}

engine::Object* DialogueManager::LoadAsset(std::string_view name) {
    auto* c = Instance();
    return c ? c->LoadAsset(name) : nullptr;
}

engine::Object* DialogueManager::LoadAsset(std::string_view name, const engine::ObjectType& type) {
    auto* c = Instance();
    return c ? c->LoadAsset(name, type) : nullptr;
}

ConversationController* DialogueManager::GetConversationController() {
    auto* c = Instance();
    return c ? c->conversationController : nullptr;
}

ConversationModel* DialogueManager::GetConversationModel() {
    auto* c = Instance();
    return c ? c->GetConversationModel() : nullptr;
}

// The caller shares ownership of the state, so it stays valid after the controller moves on to
// another one.
std::shared_ptr<ConversationState> DialogueManager::CurrentConversationState() {
    auto* c = Instance();
    return c ? c->currentConversationState : nullptr;
}

ConversationView* DialogueManager::GetConversationView() {
    auto* c = Instance();
    return c ? c->GetConversationView() : nullptr;
}

void DialogueManager::SetActorPortraitTexture(std::string_view actorName, engine::Texture2D* portrait) {
    if (auto* c = Instance()) c->SetActorPortraitTexture(actorName, portrait);
}

void DialogueManager::ReapplyContinueButton(const Sequencer* from) {
    if (auto* c = Instance()) c->ReapplyContinueButton(from);
}

// Without a controller nothing plays and the answer is null, so a caller that waits on the
// sequencer must test it first.
Sequencer* DialogueManager::PlaySequence(std::string_view sequence, engine::Transform* speaker,
                                         engine::Transform* listener, bool informParticipants, bool destroyWhenDone,
                                         std::string_view entrytag) {
    auto* c = Instance();
    return c ? c->PlaySequence(sequence, speaker, listener, informParticipants, destroyWhenDone, entrytag) : nullptr;
}

void DialogueManager::StopSequence(Sequencer* sequencer) {
    if (auto* c = Instance()) c->StopSequence(sequencer);
}

// With DontRequireReceiver it is no error when no component handles the message.
void DialogueManager::SendUpdateTracker() {
    if (auto* c = Instance())
        c->gameObject()->BroadcastMessage(TrackerUpdateMessage, engine::SendMessageOptions::DontRequireReceiver);
}

// Hands out a callback and tests no entry itself. The callback is empty without a controller, so
// check it before calling.
EntryValidityCallback DialogueManager::IsDialogueEntryValid() {
    auto* c = Instance();
    return c ? c->IsDialogueEntryValid() : EntryValidityCallback();
}

void DialogueManager::setIsDialogueEntryValid(EntryValidityCallback callback) {
    if (auto* c = Instance()) c->setIsDialogueEntryValid(std::move(callback));
}

engine::Transform* DialogueManager::CurrentActor() {
    auto* c = Instance();
    return c ? c->currentActor.get() : nullptr;
}

engine::Transform* DialogueManager::CurrentConversant() {
    auto* c = Instance();
    return c ? c->currentConversant.get() : nullptr;
}

std::string DialogueManager::LastConversationStarted() {
    auto* c = Instance();
    return c ? c->lastConversationStarted : std::string();
}

// Without a controller the answer is -1, which cannot be mistaken for an id of 0.
int DialogueManager::LastConversationID() {
    auto* c = Instance();
    return c ? c->lastConversationID : -1;
}

bool DialogueManager::ConversationHasValidEntry(std::string_view title, engine::Transform* actor,
                                                engine::Transform* conversant) {
    auto* c = Instance();
    return c && c->ConversationHasValidEntry(title, actor, conversant);
}

// Nothing tells the caller when the start was dropped for lack of a controller.
void DialogueManager::StartConversation(std::string_view title, engine::Transform* actor,
                                        engine::Transform* conversant, int initialDialogueEntryID) {
    if (auto* c = Instance()) c->StartConversation(title, actor, conversant, initialDialogueEntryID);
}

void DialogueManager::StopConversation() {
    if (auto* c = Instance()) c->StopConversation();
}

void DialogueManager::UpdateResponses() {
    if (auto* c = Instance()) c->UpdateResponses();
}

// Moving the history gives up only this call's share of it, so a caller that keeps its own pointer
// can pass the same history to later barks.
void DialogueManager::Bark(std::string_view conversationTitle, engine::Transform* speaker,
                           engine::Transform* listener, std::shared_ptr<BarkHistory> history) {
    if (auto* c = Instance()) c->Bark(conversationTitle, speaker, listener, std::move(history));
}

void DialogueManager::BarkString(std::string_view barkText, engine::Transform* speaker, engine::Transform* listener,
                                 std::string_view sequence) {
    if (auto* c = Instance()) c->BarkString(barkText, speaker, listener, sequence);
}

// Zero without a controller, so a wait based on it ends at once.
float DialogueManager::GetBarkDuration(std::string_view barkText) {
    auto* c = Instance();
    return c ? c->GetBarkDuration(barkText) : 0.0f;
}

float DialogueManager::GetTextDuration(std::string_view text) {
    auto* c = Instance();
    return c ? c->GetTextDuration(text) : 0.0f;
}

void DialogueManager::Pause() {
    if (auto* c = Instance()) c->Pause();
}

void DialogueManager::Unpause() {
    if (auto* c = Instance()) c->Unpause();
}

void DialogueManager::SetPortrait(std::string_view actorName, std::string_view portraitName) {
    if (auto* c = Instance()) c->SetPortrait(actorName, portraitName);
}

// The controller's own method does the adding, so unlike the removals above this does not touch
// luaWatchers directly.
void DialogueManager::AddLuaObserver(std::string_view expression, LuaWatchFrequency frequency,
                                     const LuaChangedDelegate& callback) {
    if (auto* c = Instance()) c->AddLuaObserver(expression, frequency, callback);
}

}  // namespace dialogue
