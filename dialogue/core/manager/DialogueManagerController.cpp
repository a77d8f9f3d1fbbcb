/*
 * Runs conversations, barks, alerts, sequences and pausing for one scene object. Awake fills in
 * the database and the display settings that the other methods read without checks, and Start then
 * begins alert polling and registers the Lua functions. StartConversation applies any UI or
 * settings override, builds model, view and controller, and keeps a record in activeConversations,
 * ordered from oldest to newest. Closing a controller comes back through OnConversationEnd, which
 * removes the record, hands the active place to the oldest one left and undoes the override. The
 * cached UI, the settings in force and the saved override fields are shared by all running
 * conversations, so the order in which they are saved and restored matters.
 */
#include "dialogue/core/manager/DialogueManagerController.h"

#include <algorithm>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/Localization.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/ExpressionTools.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/core/conversation/ConversationView.h"
#include "dialogue/core/conversation/FormattedText.h"
#include "dialogue/quests/BarkController.h"
#include "dialogue/quests/OverrideActorName.h"
#include "dialogue/quests/OverrideUIBase.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "dialogue/quests/QuestLog.h"
#include "dialogue/sequencer/Sequencer.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "dialogue/sequencer/SequencerTools.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/text/StringFormat.h"
#include "engine/text/Utf8.h"

namespace dialogue {

namespace {

// The local static makes the registration happen once per process, however many controllers awake;
// the comma expression merely gives it a bool to hold.
void JoinReset() {
    static const bool registered = (engine::detail::FrameHooks::AddReset(&DialogueManagerController::Reset), true);
    (void)registered;
}

// The first component on the object or its active children that is a dialogue user interface.
engine::Component* FindDialogueUI(engine::GameObject* gameObject) {
    // A null object gives null, so callers may pass the result of an unset reference.
    if (!gameObject) return nullptr;
    // Components are fetched by their base type and then cast across, because the interface is a
    // separate type that a component may also implement.
    for (engine::Component* c : gameObject->GetComponentsInChildren<engine::Component>())
        if (dynamic_cast<IDialogueUserInterface*>(c)) return c;
    return nullptr;
}

// A free function, since Lua calls it with no object; it reaches the controller through
// DialogueManager. A missing argument becomes an empty message.
void LuaShowAlert(const std::optional<std::string>& message) { DialogueManager::ShowAlert(message.value_or("")); }

// Duration of a text at a rate and minimum, each replaced by the subtitle section's when zero.
float TextDuration(std::string_view text, float rate, float minimum, const SubtitleSettings& subtitles) {
    // Zero means "not set" for both values, and the subtitle section must be filled by then. The
    // replacement comes before the division, so a zero rate given by the caller is not divided by.
    if (engine::Mathf::Approximately(0.0f, minimum)) minimum = subtitles.minSubtitleSeconds;
    if (engine::Mathf::Approximately(0.0f, rate)) rate = subtitles.subtitleCharsPerSecond;
    // Empty text lasts 0 seconds, even below the minimum. With a minimum of 2 and a rate of 20, 50
    // characters last 2.5 seconds, while 10 characters would need 0.5 and get 2.
    if (text.empty()) return 0.0f;
    // Characters as the class library counts them (UTF-16 units), not bytes.
    return std::max(minimum, static_cast<float>(engine::Utf16Length(text)) / rate);
}

}  // namespace

// Binds the two methods to names for the engine. The timeout method is tied to the message
// constant, so it runs when that message is sent to this object.
void DialogueManagerController::Describe(
    engine::reflection::ClassBuilder<DialogueManagerController, engine::MonoBehaviour>& c) {
    c.method("MonitorAlerts", &DialogueManagerController::MonitorAlerts);
    c.method(ConversationTimeoutMessage, &DialogueManagerController::OnConversationTimeout);
}

// Clears the statics that outlive a single controller. With the database name forgotten, the next
// SetupDatabase does a full reload even for a database of the same name.
void DialogueManagerController::Reset() {
    isQuitting = false;
    lastInitialDatabaseName_.reset();
}

// The order counts: a surplus controller leaves before it touches the shared Lua, persistence and
// debug settings, and the two setup calls come last because they rely on what is set above them.
void DialogueManagerController::Awake() {
    JoinReset();
    // The count includes this controller, so more than one means that another is already there and
    // this one gives way.
    if (ensureSingleInstance && engine::Object::FindObjectsOfType<DialogueManagerController>().size() > 1) {
        engine::Object::DestroyImmediate(gameObject());
        return;
    }
    getInputButtonDown_ = InputButtonDownDelegate::Method(this, &DialogueManagerController::StandardGetInputButtonDown);
    if (useDatabaseCopy && initialDatabase) {
        DialogueDatabase* copy = engine::Object::Instantiate(initialDatabase.get());
        if (copy) {
            // The copy takes the original's name because SetupDatabase compares names to tell
            // whether the same database was loaded before; a different name would force a full
            // reload.
            copy->setName(initialDatabase->name());
            initialDatabase = copy;
        }
    }
    // Tagging old responses counts as asking for SimStatus, even with includeSimStatus off. The
    // null checks are needed here because SetupDisplaySettings fills missing sections only at the
    // end of Awake.
    const bool oldResponsesMarked =
        displaySettings && displaySettings->inputSettings && displaySettings->inputSettings->emTagForOldResponses != 0;
    const bool simStatus = includeSimStatus || oldResponsesMarked;
    DialogueLua::setIncludeSimStatus(simStatus);
    PersistentDataManager::includeSimStatus = simStatus;
    PersistentDataManager::ApplySettings(persistentDataSettings);
    if (retainBetweenLevels) {
        // Detached first, so that a root object is marked to survive level changes and its life
        // does not hang on a parent's. The false keeps its local position, rotation and scale.
        if (transform()->parent()) transform()->SetParent(nullptr, false);
        engine::Object::DontDestroyOnLoad(gameObject());
    }
    allowLuaExceptions = false;
    // Set before SetupDatabase, whose warning depends on the level. The second assignment records
    // what was applied, for CheckDebugLevel to compare with.
    DialogueDebug::setLevel(debugLevel);
    lastDebugLevelSet_ = debugLevel;
    lastConversationStarted.clear();
    lastConversationID = -1;
    currentActor = nullptr;
    currentConversant = nullptr;
    SetupDatabase();
    SetupDisplaySettings();
}

// The name of the last initial database is kept across controllers. The first controller, with a
// database called Main, finds no name and reloads all; a later one, also with Main, only adds it
// to its new manager; one with another name, or with no database, reloads all again.
void DialogueManagerController::SetupDatabase() {
    databaseManager_ = std::make_unique<DatabaseManager>(initialDatabase.get());
    if (initialDatabase && lastInitialDatabaseName_ && initialDatabase->name() == *lastInitialDatabaseName_)
        databaseManager_->Add(initialDatabase.get());
    else
        databaseManager_->Reset(DatabaseResetMode::ReloadAll);
    // Remembered after the comparison above, which needs the previous name. Without a database the
    // older name stays.
    if (initialDatabase) lastInitialDatabaseName_ = initialDatabase->name();
    if (!initialDatabase && DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(engine::StringFormat::Format(NoDatabaseWarning, LogPrefix));
}

void DialogueManagerController::SetupDisplaySettings() {
    // Makes a whole settings object when none is configured; the sections below are then filled
    // one by one.
    if (!displaySettings) displaySettings = std::make_shared<DisplaySettings>();
    // Sections taken away are filled in place, so every reader may count on them.
    DisplaySettings& s = *displaySettings;
    if (!s.localizationSettings) s.localizationSettings = std::make_unique<LocalizationSettings>();
    if (!s.subtitleSettings) s.subtitleSettings = std::make_unique<SubtitleSettings>();
    if (!s.cameraSettings) s.cameraSettings = std::make_unique<CameraSettings>();
    if (!s.inputSettings) s.inputSettings = std::make_unique<InputSettings>();
    if (!s.barkSettings) s.barkSettings = std::make_unique<BarkSettings>();
    if (!s.alertSettings) s.alertSettings = std::make_unique<AlertSettings>();
    // The system language replaces a configured one, and a system language without a known code
    // becomes the empty code.
    if (s.localizationSettings->useSystemLanguage)
        s.localizationSettings->language =
            Localization::GetLanguage(engine::Application::systemLanguage()).value_or("");
    Localization::SetLanguage(s.localizationSettings->language);
}

// Runs after Awake, so the alert section that MonitorAlerts reads is already in place.
void DialogueManagerController::Start() {
    StartCoroutine(MonitorAlerts());
    // DelayedAddObserver waits for this flag, then one frame more, by which time the Lua functions
    // registered below can be used in watched expressions.
    hasStarted = true;
    if (preloadAtStart) Preload();
    QuestLog::RegisterLuaFunctions();
    Lua::RegisterFunction(ShowAlertFunction, {}, ExpressionTools::GetMethodInfo(&LuaShowAlert));
}

void DialogueManagerController::Update() {
    // Watchers are checked only in frames where Lua has run since the last check. The flag is
    // cleared after they are notified, so Lua run by the watchers themselves does not bring on
    // another round in the next frame.
    if (Lua::WasInvoked()) {
        luaWatchers.NotifyObservers(LuaWatchFrequency::EveryUpdate);
        Lua::setWasInvoked(false);
    }
}

void DialogueManagerController::OnApplicationQuit() {
    // Set only by a controller that is both kept between levels and single; with either setting
    // off the flag is left as it was.
    if (retainBetweenLevels && ensureSingleInstance) isQuitting = true;
}

// Gone mid-conversation (a level change that does not keep it, game code), it ends what still
// runs as any end does, the newest first: the participants hear the end and each run gives back
// what it took (a pause hold).
void DialogueManagerController::OnDestroy() {
    // Going from the back means that each recorded end is the newest one, so OnConversationEnd
    // undoes the overrides in the reverse of the order in which they were applied.
    while (!activeConversations.empty()) {
        // A copy of the shared pointer, because closing normally erases the record that owns the
        // controller. It also gives the check below an address that is still valid to compare.
        const std::shared_ptr<ConversationController> newest = activeConversations.back().conversationController;
        if (newest) newest->Close();
        // A record its close did not take (already closed) goes all the same.
        if (!activeConversations.empty() && activeConversations.back().conversationController == newest)
            activeConversations.pop_back();
    }
    // One made outside StartConversation has no record.
    if (ConversationController* left = conversationController; left && left->IsActive()) left->Close();
    conversationController = nullptr;
}

// Null until Awake has made the database manager, and for a surplus controller that left Awake
// early.
DialogueDatabase* DialogueManagerController::MergedDatabase() {
    return databaseManager_ ? databaseManager_->MergedDatabase() : nullptr;
}

IDialogueUserInterface* DialogueManagerController::DialogueUI() {
    return dynamic_cast<IDialogueUserInterface*>(ResolveDialogueUI());
}

// Null, or an interface that is not a component, changes nothing. Otherwise the game object is
// recorded and the cache dropped, so ResolveDialogueUI picks the UI from that object afresh and
// instantiates it if it is a prefab.
void DialogueManagerController::setDialogueUI(IDialogueUserInterface* ui) {
    auto* component = dynamic_cast<engine::Component*>(ui);
    if (!component) return;
    displaySettings->dialogueUI = component->gameObject();
    dialogueUI_ = nullptr;
    ResolveDialogueUI();
}

// Unlike setDialogueUI this accepts null, which makes the lookup start from this object's own
// children and then the default UI.
void DialogueManagerController::UseDialogueUI(engine::GameObject* gameObject) {
    dialogueUI_ = nullptr;
    displaySettings->dialogueUI = gameObject;
    ResolveDialogueUI();
}

// Tries the cached UI, then the configured object, or this object's own children when none is
// configured, and last the default prefab. The default also steps in when a configured object or
// prefab turns out to hold no dialogue UI.
engine::Component* DialogueManagerController::ResolveDialogueUI() {
    if (dialogueUI_) return dialogueUI_.get();
    engine::GameObject* configured = displaySettings->dialogueUI.get();
    if (!configured) {
        dialogueUI_ = FindDialogueUI(gameObject());
    } else if (Tools::IsPrefab(configured)) {
        dialogueUI_ = InstantiateUIPrefab(configured);
    } else {
        dialogueUI_ = FindDialogueUI(configured);
        if (!dialogueUI_ && DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(engine::StringFormat::Format(NoUIOnObjectWarning, LogPrefix, configured->name()),
                                      configured);
    }
    if (!dialogueUI_) {
        if (DialogueDebug::LogInfo())
            engine::Debug::Log(engine::StringFormat::Format(LoadingDefaultUIInfo, LogPrefix, defaultDialogueUIName));
        auto* prefab = dynamic_cast<engine::GameObject*>(DialogueManager::LoadAsset(defaultDialogueUIName));
        if (!prefab)
            engine::Debug::LogError(DefaultUIMissingError);
        else
            dialogueUI_ = InstantiateUIPrefab(prefab);
    }
    // The settings now point at the live object rather than the prefab. When the cache is cleared
    // and the lookup runs again with the same settings, it finds this instance instead of making a
    // second one.
    if (dialogueUI_) displaySettings->dialogueUI = dialogueUI_->gameObject();
    return dialogueUI_.get();
}

// The instance becomes a child of this object with its local layout unchanged. Callers get either
// a usable UI component or null.
engine::Component* DialogueManagerController::InstantiateUIPrefab(engine::GameObject* prefab) {
    engine::GameObject* instance = engine::Object::Instantiate(prefab, transform(), false);
    if (!instance) return nullptr;
    if (engine::Component* ui = FindDialogueUI(instance)) return ui;
    if (DialogueDebug::LogErrors())
        engine::Debug::LogError(engine::StringFormat::Format(NoUIInPrefabError, LogPrefix, prefab->name()), prefab);
    // An instance without a dialogue UI is of no use to the caller and would stay in the scene as
    // a leftover child.
    engine::Object::Destroy(instance);
    return nullptr;
}

bool DialogueManagerController::StandardGetInputButtonDown(const std::string& buttonName) {
    return engine::Input::GetButtonDown(buttonName);
}

// Which method this is matters as much as its result: IsDialogueInputDisabled recognises the
// disabled state by comparing delegates with this one.
bool DialogueManagerController::DisabledGetInputButtonDown(const std::string&) { return false; }

bool DialogueManagerController::IsDialogueInputDisabled() const {
    // The delegate needs a non-const target, hence the cast; it is built for the comparison and
    // not called.
    return getInputButtonDown_ ==
           InputButtonDownDelegate::Method(const_cast<DialogueManagerController*>(this),
                                           &DialogueManagerController::DisabledGetInputButtonDown);
}

// Acts only on a real change of state. With a custom query set, disabling saves it and enabling
// puts it back. A second disable must not save again, or the disabled query would overwrite the
// custom one and enabling would restore a query that answers false.
void DialogueManagerController::SetDialogueInput(bool enable) {
    const bool disabled = IsDialogueInputDisabled();
    if (enable && disabled) {
        getInputButtonDown_ = savedInputButtonDown_
                                  ? savedInputButtonDown_
                                  : InputButtonDownDelegate::Method(this, &DialogueManagerController::StandardGetInputButtonDown);
    } else if (!enable && !disabled) {
        savedInputButtonDown_ = getInputButtonDown_;
        getInputButtonDown_ = InputButtonDownDelegate::Method(this, &DialogueManagerController::DisabledGetInputButtonDown);
    }
}

// Writes both places, so that the settings and the language in force agree.
void DialogueManagerController::SetLanguage(std::string_view code) {
    displaySettings->localizationSettings->language = std::string(code);
    Localization::SetLanguage(std::string(code));
}

void DialogueManagerController::AddDatabase(DialogueDatabase* database) {
    if (databaseManager_) databaseManager_->Add(database);
}

void DialogueManagerController::RemoveDatabase(DialogueDatabase* database) {
    if (databaseManager_) databaseManager_->Remove(database);
}

void DialogueManagerController::ResetDatabase(DatabaseResetMode mode) {
    if (databaseManager_) databaseManager_->Reset(mode);
}

void DialogueManagerController::PreloadMasterDatabase() {
    // This call is the preload itself and so runs whether or not the result is logged; the log
    // line merely uses the name.
    DialogueDatabase* merged = MergedDatabase();
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(
            engine::StringFormat::Format(PreloadedDatabaseInfo, LogPrefix, merged ? merged->name() : std::string()));
}

void DialogueManagerController::PreloadDialogueUI() {
    // DialogueUI() must stay first in the condition. It finds or instantiates the UI as a side
    // effect, and behind the log test it would be skipped whenever warnings are off.
    if (!DialogueUI() && DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(engine::StringFormat::Format(NoUIToPreloadWarning, LogPrefix));
}

void DialogueManagerController::Preload() {
    PreloadMasterDatabase();
    PreloadDialogueUI();
}

// Lets a change to the debugLevel field take effect at the next sequence, conversation or bark. As
// the field is compared with the last value applied from it, a level set directly in DialogueDebug
// stays until the field itself changes.
void DialogueManagerController::CheckDebugLevel() {
    if (debugLevel == lastDebugLevelSet_) return;
    DialogueDebug::setLevel(debugLevel);
    lastDebugLevelSet_ = debugLevel;
}

void DialogueManagerController::ShowAlert(std::string_view message, float duration) {
    if (IDialogueUserInterface* ui = DialogueUI()) ui->ShowAlert(GetLocalizedText(message), duration);
}

// Works out how long the alert stays. With an alert rate and minimum of 0, a subtitle rate of 30
// and a subtitle minimum of 2, a message of 90 characters is shown for 3 seconds.
void DialogueManagerController::ShowAlert(std::string_view message) {
    const AlertSettings& alerts = *displaySettings->alertSettings;
    ShowAlert(message, TextDuration(message, alerts.alertCharsPerSecond, alerts.minAlertSeconds,
                                    *displaySettings->subtitleSettings));
}

void DialogueManagerController::CheckAlerts() {
    // A held-back alert is not lost: it stays in the Lua variable, and OnConversationEnd checks
    // again once the conversation is gone.
    if (!displaySettings->alertSettings->allowAlertsDuringConversations && IsConversationActive()) return;
    const Lua::Result alert = DialogueLua::GetVariable(AlertVariable);
    // Nil and the empty string both mean that no alert is waiting.
    const std::string text = alert.luaValue.IsNil() ? std::string() : alert.AsString();
    if (text.empty()) return;
    // Cleared before it is shown, so the next check does not repeat it and an alert set while this
    // one is being shown is not wiped.
    Lua::Run(ClearAlertStatement, DialogueDebug::LogInfo());
    ShowAlert(text);
}

// Polls for alerts as long as the coroutine runs. A frequency of about zero at the start turns
// polling off for good, as the coroutine ends; alerts are then checked only by direct calls and at
// the end of conversations.
engine::IEnumerator DialogueManagerController::MonitorAlerts() {
    if (!displaySettings || !displaySettings->alertSettings ||
        Tools::ApproximatelyZero(displaySettings->alertSettings->alertCheckFrequency))
        co_return;
    for (;;) {
        // Read anew in each round, so a changed frequency, or settings swapped in by an override,
        // count from the next wait.
        co_await engine::WaitForSeconds(displaySettings->alertSettings->alertCheckFrequency);
        CheckAlerts();
    }
}

bool DialogueManagerController::IsConversationActive() const {
    return conversationController && conversationController->IsActive();
}

ConversationModel* DialogueManagerController::GetConversationModel() const {
    return conversationController ? conversationController->GetConversationModel() : nullptr;
}

ConversationView* DialogueManagerController::GetConversationView() const {
    return conversationController ? conversationController->GetConversationView() : nullptr;
}

void DialogueManagerController::SetActorPortraitTexture(std::string_view actorName, engine::Texture2D* portrait) {
    if (IsConversationActive()) conversationController->SetActorPortraitTexture(std::string(actorName), portrait);
}

void DialogueManagerController::ReapplyContinueButton(const Sequencer* from) {
    // Finds the conversation whose view owns the given sequencer. Without a sequencer each record
    // is skipped and the active conversation below is used.
    for (const ActiveConversationRecord& record : activeConversations) {
        ConversationView* view = record.GetConversationView();
        if (!from || !view || view->GetSequencer() != from) continue;
        if (record.IsConversationActive()) view->ReapplyContinueButton();
        // Returns even when that conversation has closed, so a late call from its sequencer does
        // not touch the button of another conversation.
        return;
    }
    if (!IsConversationActive()) return;
    if (ConversationView* view = GetConversationView()) view->ReapplyContinueButton();
}

// Each call adds a new sequencer component to this object. It takes its cameras from the settings
// in force, so StartConversation calls it after applying an override.
Sequencer* DialogueManagerController::CreateSequencer() {
    auto* sequencer = gameObject()->AddComponent<Sequencer>();
    const CameraSettings& camera = *displaySettings->cameraSettings;
    sequencer->UseCamera(camera.sequencerCamera.get(), camera.alternateCameraObject.get(), camera.cameraAngles.get());
    sequencer->disableBuiltInCommands = camera.disableInternalSequencerCommands;
    return sequencer;
}

Sequencer* DialogueManagerController::PlaySequence(std::string_view sequence, engine::Transform* speaker,
                                                   engine::Transform* listener, bool informParticipants,
                                                   bool destroyWhenDone, std::string_view entrytag) {
    CheckDebugLevel();
    Sequencer* sequencer = CreateSequencer();
    // Opened and given its entrytag before playing, so that both are in place when the sequence's
    // first commands run.
    sequencer->Open();
    sequencer->SetEntrytag(std::string(entrytag));
    sequencer->PlaySequenceWithParticipants(sequence, speaker, listener, informParticipants, destroyWhenDone);
    return sequencer;
}

void DialogueManagerController::StopSequence(Sequencer* sequencer) {
    if (sequencer) sequencer->Close();
}

// Falls back to the text itself when there is no table, or when the table gives an empty string
// for the current language, so a missing translation still shows something.
std::string DialogueManagerController::GetLocalizedText(std::string_view text) const {
    const LocalizedTextTable* table = displaySettings->localizationSettings->localizedText.get();
    if (!table) return std::string(text);
    std::string localized = table->GetText(text, table->GetLanguageIndex());
    return localized.empty() ? std::string(text) : localized;
}

}  // namespace dialogue

// ---- conversations ----

namespace dialogue {

namespace {

// The log prefix goes in as the first format argument, so the arguments passed here start at the
// second.
template <class... Args>
std::string Message(std::string_view format, const Args&... args) {
    return engine::StringFormat::Format(format, LogPrefix, args...);
}

std::string NameOf(const engine::Transform* t) { return t ? t->name() : std::string("null"); }

}  // namespace

// Goes from the title to the conversation, from its field to an actor ID, and from the actor's
// name to a scene object. A failed step gives null, and the conversation then starts without that
// participant.
engine::Transform* DialogueManagerController::FindActorTransformFromConversation(std::string_view title,
                                                                                 std::string_view fieldTitle) {
    DialogueDatabase* database = DialogueManager::MergedDatabase();
    const Conversation* conversation = database ? database->GetConversation(title) : nullptr;
    if (!conversation) return nullptr;
    const Actor* actor = database->GetActorByID(conversation->LookupInt(fieldTitle));
    if (!actor) return nullptr;
    engine::GameObject* found = SequencerTools::FindSpecifier(actor->Name().value_or(""), true);
    return found ? found->transform() : nullptr;
}

// Kept for the models built later and handed at once to the model of the conversation in the
// active place.
void DialogueManagerController::setIsDialogueEntryValid(EntryValidityCallback callback) {
    isDialogueEntryValid_ = std::move(callback);
    if (ConversationModel* model = GetConversationModel()) model->setIsDialogueEntryValid(isDialogueEntryValid_);
}

// Builds a temporary model with the current Lua exception setting and entry filter and asks it. No
// view, sequencer or record is made, and the active conversation stays as it is.
bool DialogueManagerController::ConversationHasValidEntry(std::string_view title, engine::Transform* actor,
                                                          engine::Transform* conversant) {
    if (title.empty() || !MergedDatabase()) return false;
    const ConversationModel model(MergedDatabase(), title, actor, conversant, allowLuaExceptions,
                                  isDialogueEntryValid_, -1, false, false);
    return model.HasValidEntry();
}

// First come the checks that can refuse the start, then the participants, the override, the model,
// the view and the controller. A record is added only if the conversation is still running once
// its controller has been constructed.
void DialogueManagerController::StartConversation(std::string_view title, engine::Transform* actor,
                                                  engine::Transform* conversant, int initialDialogueEntryID) {
    // A manager that is going starts nothing (an end handler run by its going would otherwise
    // start conversations on it for ever).
    if (isDestroyed()) return;
    // With simultaneous conversations allowed, the new one takes over the active place and the
    // older ones go on running from their records.
    if (IsConversationActive() && !allowSimultaneousConversations) {
        if (DialogueDebug::LogWarnings()) engine::Debug::LogWarning(Message(AlreadyActiveWarning, title));
        return;
    }
    if (!DialogueUI()) {
        if (DialogueDebug::LogErrors()) engine::Debug::LogError(Message(NoUIForConversationError, title));
        return;
    }
    if (!MergedDatabase()) return;
    // Missing participants are looked up before the override is chosen, because the override is
    // found through them.
    if (!actor) actor = FindActorTransformFromConversation(title, FieldTitle::Actor);
    if (!conversant) conversant = FindActorTransformFromConversation(title, FieldTitle::Conversant);
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(Message(StartingInfo, title, NameOf(actor), NameOf(conversant)), actor);
    if (warnIfActorAndConversantSame && actor && actor == conversant && DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(Message(SameParticipantsWarning));
    CheckDebugLevel();
    currentActor = actor;
    currentConversant = conversant;
    lastConversationStarted = std::string(title);

    // The saved fields hold what this start's own override displaced; none without one.
    savedDialogueUI = nullptr;
    savedDisplaySettings = nullptr;
    overrideUIInstantiated = false;
    ApplyOverride(OverrideUIBase::FindHighestPriorityOverride(actor, conversant));
    // Asked again after the override, which may have cleared the cached UI; this call finds or
    // instantiates the replacement.
    IDialogueUserInterface* ui = DialogueUI();
    auto model = std::make_unique<ConversationModel>(MergedDatabase(), title, actor, conversant, allowLuaExceptions,
                                                     isDialogueEntryValid_, initialDialogueEntryID, false, false);
    if (!ui || !model->HasValidEntry()) {
        if (!ui && DialogueDebug::LogErrors()) engine::Debug::LogError(Message(NoUIForConversationError, title));
        // Nothing was recorded, so the override just applied has to be taken back here.
        RestoreOverride();
        return;
    }
    // The ID comes from the first state's entry; without one, the earlier ID stays.
    if (const auto& first = model->FirstState(); first && first->subtitle.dialogueEntry)
        lastConversationID = first->subtitle.dialogueEntry->conversationID;

    auto* view = gameObject()->AddComponent<ConversationView>();
    view->Initialize(ui, CreateSequencer(), displaySettings,
                     ConversationView::LineSpokenCallback::Method(this, &DialogueManagerController::OnDialogueEntrySpoken));
    view->SetPCPortrait(model->GetPCTexture(), model->GetPCName());

    // The controller's constructor may already run game code that starts another conversation.
    // That inner start uses the same two flags, so the outer values are kept and put back
    // afterwards.
    const bool outerStarting = startingConversation_;
    const bool outerEnded = endedWhileStarting_;
    startingConversation_ = true;
    endedWhileStarting_ = false;
    const bool alwaysForce = displaySettings->inputSettings->alwaysForceResponseMenu;
    // The end may come after this manager has gone (an end handler that destroys it at once).
    const engine::Ref<DialogueManagerController> self(this);
    // The conversation can end before this call returns. OnConversationEnd then finds no record,
    // sees startingConversation_ and sets endedWhileStarting_ for the check below.
    auto controller = std::make_shared<ConversationController>(
        std::move(model), view, alwaysForce, [self](ConversationController& c) {
            if (DialogueManagerController* m = self.get()) m->OnConversationEnd(c);
        });
    const bool endedAtOnce = endedWhileStarting_ || !controller->IsActive();
    startingConversation_ = outerStarting;
    endedWhileStarting_ = outerEnded;

    if (endedAtOnce) {
        // Ended during its own start: it leaves no record, and its override goes at once.
        RestoreOverride();
        // Hands the active place back to the oldest conversation still running, or to none.
        const ActiveConversationRecord* first = activeConversations.empty() ? nullptr : &activeConversations.front();
        conversationController = first ? first->conversationController.get() : nullptr;
        currentActor = first ? first->Actor.get() : nullptr;
        currentConversant = first ? first->Conversant.get() : nullptr;
        // OnConversationEnd returned early for this end, so its notification and alert check are
        // made up for here.
        luaWatchers.NotifyObservers(LuaWatchFrequency::EndOfConversation);
        CheckAlerts();
        return;
    }
    // This pointer does not own the controller; the shared pointer in the record below keeps it
    // alive.
    conversationController = controller.get();
    activeConversations.push_back(ActiveConversationRecord{savedDialogueUI, savedDisplaySettings,
                                                           overrideUIInstantiated, actor, conversant, controller});
    // Tells this object and its children about the start. The broadcast is left out when the actor
    // is this very transform; without an actor, this transform is sent as the value.
    if (actor != transform()) {
        // Named, so that it lives to the end of the block and spans the broadcast.
        const ConversationController::Announcement announcement(*controller);
        gameObject()->BroadcastMessage(ConversationController::ConversationStartMessage,
                                       engine::reflection::Value(actor ? actor : transform()),
                                       engine::SendMessageOptions::DontRequireReceiver);
    }
}

void DialogueManagerController::SaveUIForOverride(engine::GameObject* ui) {
    // A prefab will be instantiated for this conversation, and RestoreOverride must then destroy
    // that instance; an object already in the scene is left alone.
    overrideUIInstantiated = Tools::IsPrefab(ui);
    // Resolved first, so that the saved value is the UI really in use and not an empty cache.
    ResolveDialogueUI();
    savedDialogueUI = dialogueUI_;
    displaySettings->dialogueUI = ui;
    dialogueUI_ = nullptr;
}

// A null override fails both casts and changes nothing. Overrides come in two kinds: one replaces
// the UI alone, the other the whole settings and, if it names one, the UI too.
void DialogueManagerController::ApplyOverride(OverrideUIBase* override) {
    if (auto* uiOverride = dynamic_cast<OverrideDialogueUI*>(override)) {
        SaveUIForOverride(uiOverride->ui.get());
    } else if (auto* settingsOverride = dynamic_cast<OverrideDisplaySettings*>(override)) {
        const std::shared_ptr<DisplaySettings> settings = settingsOverride->displaySettings;
        if (!settings) return;
        // Done before the settings are swapped, because SaveUIForOverride writes into the settings
        // in force. RestoreOverride puts the old settings back first and then their UI.
        if (settings->dialogueUI) SaveUIForOverride(settings->dialogueUI.get());
        savedDisplaySettings = displaySettings;
        displaySettings = settings;
        // Settings without a UI of their own borrow the one in use, so a later lookup does not
        // fall back to the default.
        if (!settings->dialogueUI) settings->dialogueUI = savedDisplaySettings->dialogueUI;
    }
}

// Clears the saved fields at the end, so a second call finds nothing to restore and nothing to
// destroy.
void DialogueManagerController::RestoreOverride() {
    if (savedDisplaySettings) displaySettings = savedDisplaySettings;
    if (savedDialogueUI) {
        // Must come before the cache is set back, while dialogueUI_ still points at the override's
        // instance.
        if (overrideUIInstantiated && dialogueUI_) engine::Object::Destroy(dialogueUI_->gameObject());
        dialogueUI_ = savedDialogueUI;
        displaySettings->dialogueUI = savedDialogueUI->gameObject();
    }
    overrideUIInstantiated = false;
    savedDialogueUI = nullptr;
    savedDisplaySettings = nullptr;
}

// Called by a controller as it closes. It removes the record, picks the new active conversation,
// settles the override, and notifies watchers and checks alerts last, when the shared state is
// consistent again.
void DialogueManagerController::OnConversationEnd(ConversationController& controller) {
    const auto it = std::find_if(activeConversations.begin(), activeConversations.end(),
                                 [&](const ActiveConversationRecord& r) { return r.conversationController.get() == &controller; });
    if (it == activeConversations.end()) {
        // StartConversation finishes an end during its own start; any other stray end only notifies.
        if (startingConversation_) {
            endedWhileStarting_ = true;
            return;
        }
        luaWatchers.NotifyObservers(LuaWatchFrequency::EndOfConversation);
        CheckAlerts();
        return;
    }
    // Worked out before the erase, which invalidates the iterator.
    const bool newest = std::next(it) == activeConversations.end();
    // Moved out rather than dropped: the record may hold the last owner of the controller whose
    // Close is still running, and this local keeps it alive until the method returns.
    ActiveConversationRecord removed = std::move(*it);
    // Gives the record after the erased one, which is the next newer conversation. It is used only
    // when there is one.
    const auto next = activeConversations.erase(it);
    if (activeConversations.empty()) {
        conversationController = nullptr;
        currentActor = nullptr;
        currentConversant = nullptr;
    } else {
        const ActiveConversationRecord& first = activeConversations.front();
        conversationController = first.conversationController.get();
        currentActor = first.Actor;
        currentConversant = first.Conversant;
    }
    if (newest) {
        // RestoreOverride works on the shared fields, which may hold another start's values, so
        // this record's own are loaded first.
        savedDialogueUI = removed.savedDialogueUI;
        savedDisplaySettings = removed.savedDisplaySettings;
        overrideUIInstantiated = removed.overrideUIInstantiated;
        RestoreOverride();
    } else {
        // An older conversation's end: the next newer one takes over what it displaced, so that
        // no UI still shown is destroyed and the last end restores what was first in use.
        ActiveConversationRecord& newer = *next;
        // Say A replaced UI0 with UI1 and B then replaced UI1 with UI2. If A ends first, UI1 goes
        // if it was instantiated, and B takes over UI0 as the one to restore. B's own flag stays,
        // as it describes UI2.
        if (removed.savedDialogueUI) {
            if (newer.savedDialogueUI) {
                // The newer override displaced the older one's UI, which nobody shows any more.
                if (removed.overrideUIInstantiated) engine::Object::Destroy(newer.savedDialogueUI->gameObject());
            } else {
                // The newer conversation has no UI override and still shows the older one's UI. It
                // inherits the duty to destroy that instance, so the UI stays up until the newer
                // one ends.
                newer.overrideUIInstantiated = removed.overrideUIInstantiated;
            }
            newer.savedDialogueUI = removed.savedDialogueUI;
        }
        // Settings pass on in the same way: the newer conversation's end will restore those in use
        // before the older one began.
        if (removed.savedDisplaySettings) newer.savedDisplaySettings = removed.savedDisplaySettings;
    }
    // The conversation that stays active reads its own override record again.
    if (conversationController) conversationController->UseOwnOverrideSettings();
    // Comes after the active place has been settled, so watchers and the alert check see whether a
    // conversation is still running.
    luaWatchers.NotifyObservers(LuaWatchFrequency::EndOfConversation);
    // A manager that is going shows no alert: it waits in Lua for the next one.
    if (!isDestroyed()) CheckAlerts();
}

void DialogueManagerController::OnDialogueEntrySpoken(const Subtitle&) {
    luaWatchers.NotifyObservers(LuaWatchFrequency::EveryDialogueEntry);
}

// The end hands the active place to the oldest conversation left, as any other end does; one
// that no end reaches (already closed, or made outside StartConversation) is let go here.
void DialogueManagerController::StopConversation() {
    if (conversationController) CloseConversation(*conversationController);
}

void DialogueManagerController::CloseConversation(ConversationController& controller) {
    // Closing may erase the record that owns the controller. This extra owner keeps it alive
    // through Close and makes the address comparison below valid.
    const std::shared_ptr<ConversationController> stopping = controller.weak_from_this().lock();
    controller.Close();
    // Still equal only if the end did not pass the active place on; otherwise the pointer already
    // names the next conversation or none.
    if (conversationController == &controller) conversationController = nullptr;
}

void DialogueManagerController::UpdateResponses() {
    if (conversationController) conversationController->UpdateResponses();
}

// With several conversations running, the timeout is the menu's that ran out: on a shared UI the
// one on screen, across UIs the one whose countdown ended first.
ConversationController* DialogueManagerController::TimedOutConversation() const {
    ConversationController* chosen = nullptr;
    std::optional<ConversationView::TimeoutClaim> strongest;
    // Separates two cases without a claim: with a menu up nobody has timed out and the result is
    // null, while without a menu the active conversation is taken.
    bool menuUp = false;
    for (const ActiveConversationRecord& record : activeConversations) {
        ConversationView* view = record.IsConversationActive() ? record.GetConversationView() : nullptr;
        if (!view) continue;
        menuUp = menuUp || view->HasMenuUp();
        const std::optional<ConversationView::TimeoutClaim> claim = view->MenuTimeoutClaim();
        // The comparison is strict, so on equal claims the older conversation keeps the timeout.
        if (claim && (!strongest || *claim > *strongest)) {
            strongest = claim;
            chosen = record.conversationController.get();
        }
    }
    if (chosen || menuUp) return chosen;
    return IsConversationActive() ? conversationController : nullptr;
}

// Ends the conversation whose menu ran out or answers for the player, as the settings in force
// say. Other action values do nothing here.
void DialogueManagerController::OnConversationTimeout() {
    ConversationController* timedOut = TimedOutConversation();
    if (!timedOut) return;
    const auto action = static_cast<int>(displaySettings->inputSettings->responseTimeoutAction);
    if (action == static_cast<int>(ResponseTimeoutAction::EndConversation)) {
        CloseConversation(*timedOut);
    } else if (action == static_cast<int>(ResponseTimeoutAction::ChooseFirstResponse) ||
               action == static_cast<int>(ResponseTimeoutAction::ChooseRandomResponse)) {
        if (ConversationView* view = timedOut->GetConversationView()) view->TakeMenuTimeout();
        // Passes a weak pointer, so the wait does not keep an ended conversation alive, and the
        // current state, by which the coroutine can tell whether the conversation has moved on.
        StartCoroutine(DelayedResponseChoice(action, timedOut->weak_from_this(), timedOut->CurrentState()));
    }
}

// A frame later the conversation answers the menu that ran out, unless it has moved on or ended.
engine::IEnumerator DialogueManagerController::DelayedResponseChoice(int action,
                                                                     std::weak_ptr<ConversationController> controller,
                                                                     std::shared_ptr<ConversationState> state) {
    co_await nullptr;
    // Held as an owner for the rest of the coroutine, because the chosen response may end the
    // conversation and erase its record.
    const std::shared_ptr<ConversationController> answering = controller.lock();
    // States are compared by identity: if the player answered during the frame, the current state
    // is another object and the timeout is dropped.
    if (!answering || !answering->IsActive() || answering->CurrentState() != state) co_return;
    if (action == static_cast<int>(ResponseTimeoutAction::ChooseFirstResponse))
        answering->GotoFirstResponse();
    else
        answering->GotoRandomResponse();
}

// ---- barks, pause, portraits, observers ----

void DialogueManagerController::Bark(std::string_view conversationTitle, engine::Transform* speaker,
                                     engine::Transform* listener, std::shared_ptr<BarkHistory> history) {
    CheckDebugLevel();
    // The title is copied into a string because the coroutine may go on after the caller's view
    // has become invalid.
    StartCoroutine(
        BarkController::Bark(std::string(conversationTitle), speaker, listener, std::move(history), nullptr, false));
}

// Barks a plain text without a conversation by building the subtitle by hand. A speaker is
// required; the listener may be null.
void DialogueManagerController::BarkString(std::string_view barkText, engine::Transform* speaker,
                                           engine::Transform* listener, std::string_view sequence) {
    if (!speaker) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(BarkWithoutSpeakerWarning) + std::string(barkText) +
                                      std::string(BarkWithoutSpeakerWarningEnd));
        return;
    }
    DialogueDatabase* database = MergedDatabase();
    // Builds a participant from its transform. A name that the database does not know gets ID 1
    // and no portrait.
    const auto info = [database](engine::Transform* t) {
        const std::string name = OverrideActorName::GetActorName(t);
        const Actor* actor = database ? database->GetActor(name) : nullptr;
        return CharacterInfo(actor ? actor->id : 1, name, t, CharacterType::NPC,
                             actor ? actor->portrait.get() : nullptr);
    };
    // Without a database the text is still parsed, with default emphasis settings.
    FormattedText text = FormattedText::Parse(std::string(barkText),
                                              database ? database->emphasisSettings : EmphasisSettings{});
    Subtitle subtitle(info(speaker), info(listener), std::move(text), std::string(sequence), std::string(), nullptr);
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(std::string(BarkStringInfo) + speaker->name() + std::string(BarkStringInfoMiddle) +
                           std::string(barkText) + std::string(BarkStringInfoEnd));
    StartCoroutine(BarkController::BarkSubtitle(std::move(subtitle), false));
}

float DialogueManagerController::GetBarkDuration(std::string_view barkText) const {
    const BarkSettings& barks = *displaySettings->barkSettings;
    return TextDuration(barkText, barks.barkCharsPerSecond, barks.minBarkSeconds, *displaySettings->subtitleSettings);
}

float DialogueManagerController::GetTextDuration(std::string_view text) const {
    return displaySettings->GetDefaultTextDuration(text);
}

// This object and its children hear the message in any case, the current actor and conversant only
// while a conversation is active.
void DialogueManagerController::BroadcastToParticipants(std::string_view message) {
    gameObject()->BroadcastMessage(message, engine::SendMessageOptions::DontRequireReceiver);
    if (!IsConversationActive()) return;
    if (currentActor) currentActor->gameObject()->BroadcastMessage(message, engine::SendMessageOptions::DontRequireReceiver);
    if (currentConversant)
        currentConversant->gameObject()->BroadcastMessage(message, engine::SendMessageOptions::DontRequireReceiver);
}

void DialogueManagerController::Pause() {
    // Set before the broadcast, so that receivers asking for the paused state already see the new
    // one; Unpause keeps the same order.
    DialogueTime::setIsPaused(true);
    BroadcastToParticipants(SequencerTexts::DialoguePauseMessage);
}

void DialogueManagerController::Unpause() {
    DialogueTime::setIsPaused(false);
    BroadcastToParticipants(SequencerTexts::DialogueUnpauseMessage);
}

// Stores the choice in the actor's Lua field and then shows it. The field is written even when no
// conversation is active, in which case the final call does nothing.
void DialogueManagerController::SetPortrait(std::string_view actorName, std::string_view portraitName) {
    DialogueDatabase* database = MergedDatabase();
    const Actor* actor = database ? database->GetActor(actorName) : nullptr;
    if (!actor) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(Message(NoActorForPortraitWarning, actorName, portraitName));
        return;
    }
    engine::Texture2D* texture = nullptr;
    // An empty name or the default word clears the override and goes back to the actor's own
    // portrait.
    if (portraitName.empty() || portraitName == SequencerTexts::DefaultPortraitWord) {
        DialogueLua::SetActorField(std::string(actorName), SequencerTexts::PortraitOverrideField, std::string());
        texture = actor->portrait.get();
    } else {
        DialogueLua::SetActorField(std::string(actorName), SequencerTexts::PortraitOverrideField,
                                   std::string(portraitName));
        // A name that starts with the prefix selects one of the actor's own portraits: the prefix
        // followed by 3 asks for portrait 3. Other names are loaded as assets, and an asset that
        // is not a texture counts as missing.
        if (portraitName.starts_with(SequencerTexts::PortraitIndexPrefix))
            texture = actor->GetPortraitTexture(
                Tools::StringToInt(std::string(portraitName.substr(SequencerTexts::PortraitIndexPrefix.size()))));
        else
            texture = dynamic_cast<engine::Texture2D*>(LoadAsset(portraitName));
    }
    if (!texture && DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(Message(NoPortraitWarning, actorName, portraitName));
    // Reached without a texture too; the null is then passed on to the active conversation.
    SetActorPortraitTexture(actorName, texture);
}

void DialogueManagerController::AddLuaObserver(std::string_view expression, LuaWatchFrequency frequency,
                                               const LuaChangedDelegate& callback) {
    // The expression is copied into a string, as the observer is added frames after the caller's
    // view may have gone.
    StartCoroutine(DelayedAddObserver(std::string(expression), frequency, callback));
}

engine::IEnumerator DialogueManagerController::DelayedAddObserver(std::string expression, LuaWatchFrequency frequency,
                                                                  LuaChangedDelegate callback) {
    // Waits at most ten frames for Start and then one more: a controller already started registers
    // the observer after one frame, one that has not started after eleven at the latest. The limit
    // keeps the request from waiting for ever.
    for (int i = 0; i < 10 && !hasStarted; ++i) co_await nullptr;
    co_await nullptr;
    luaWatchers.AddObserver(expression, frequency, callback);
}

}  // namespace dialogue
