#include "dialogue/core/manager/DialogueManagerController.h"

#include <algorithm>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/Localization.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/ExpressionTools.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/sequencer/Sequencer.h"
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

namespace dialogue {

namespace {

void JoinReset() {
    static const bool registered = (engine::detail::FrameHooks::AddReset(&DialogueManagerController::Reset), true);
    (void)registered;
}

// The first component on the object or its active children that is a dialogue user interface.
engine::Component* FindDialogueUI(engine::GameObject* gameObject) {
    if (!gameObject) return nullptr;
    for (engine::Component* c : gameObject->GetComponentsInChildren<engine::Component>())
        if (dynamic_cast<IDialogueUserInterface*>(c)) return c;
    return nullptr;
}

void LuaShowAlert(const std::optional<std::string>& message) { DialogueManager::ShowAlert(message.value_or("")); }

// Duration of a text at a rate and minimum, each replaced by the subtitle section's when zero.
float TextDuration(std::string_view text, float rate, float minimum, const SubtitleSettings& subtitles) {
    if (engine::Mathf::Approximately(0.0f, minimum)) minimum = subtitles.minSubtitleSeconds;
    if (engine::Mathf::Approximately(0.0f, rate)) rate = subtitles.subtitleCharsPerSecond;
    if (text.empty()) return 0.0f;
    return std::max(minimum, static_cast<float>(text.size()) / rate);
}

}  // namespace

void DialogueManagerController::Describe(
    engine::reflection::ClassBuilder<DialogueManagerController, engine::MonoBehaviour>& c) {
    c.method("MonitorAlerts", &DialogueManagerController::MonitorAlerts);
}

void DialogueManagerController::Reset() {
    isQuitting = false;
    lastInitialDatabaseName_.reset();
}

void DialogueManagerController::Awake() {
    JoinReset();
    if (ensureSingleInstance && engine::Object::FindObjectsOfType<DialogueManagerController>().size() > 1) {
        engine::Object::DestroyImmediate(gameObject());
        return;
    }
    getInputButtonDown_ = InputButtonDownDelegate::Method(this, &DialogueManagerController::StandardGetInputButtonDown);
    if (useDatabaseCopy && initialDatabase) {
        DialogueDatabase* copy = engine::Object::Instantiate(initialDatabase.get());
        if (copy) {
            copy->setName(initialDatabase->name());
            initialDatabase = copy;
        }
    }
    const bool oldResponsesMarked =
        displaySettings && displaySettings->inputSettings && displaySettings->inputSettings->emTagForOldResponses != 0;
    DialogueLua::setIncludeSimStatus(includeSimStatus || oldResponsesMarked);
    if (retainBetweenLevels) {
        if (transform()->parent()) transform()->SetParent(nullptr, false);
        engine::Object::DontDestroyOnLoad(gameObject());
    }
    allowLuaExceptions = false;
    DialogueDebug::setLevel(debugLevel);
    lastDebugLevelSet_ = debugLevel;
    lastConversationStarted.clear();
    lastConversationID = -1;
    currentActor = nullptr;
    currentConversant = nullptr;
    SetupDatabase();
    SetupDisplaySettings();
}

void DialogueManagerController::SetupDatabase() {
    databaseManager_ = std::make_unique<DatabaseManager>(initialDatabase.get());
    if (initialDatabase && lastInitialDatabaseName_ && initialDatabase->name() == *lastInitialDatabaseName_)
        databaseManager_->Add(initialDatabase.get());
    else
        databaseManager_->Reset(DatabaseResetMode::ReloadAll);
    if (initialDatabase) lastInitialDatabaseName_ = initialDatabase->name();
    if (!initialDatabase && DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(engine::StringFormat::Format(NoDatabaseWarning, LogPrefix));
}

void DialogueManagerController::SetupDisplaySettings() {
    if (!displaySettings) displaySettings = std::make_shared<DisplaySettings>();
    // Sections taken away are filled in place, so every reader may count on them.
    DisplaySettings& s = *displaySettings;
    if (!s.localizationSettings) s.localizationSettings = std::make_unique<LocalizationSettings>();
    if (!s.subtitleSettings) s.subtitleSettings = std::make_unique<SubtitleSettings>();
    if (!s.cameraSettings) s.cameraSettings = std::make_unique<CameraSettings>();
    if (!s.inputSettings) s.inputSettings = std::make_unique<InputSettings>();
    if (!s.barkSettings) s.barkSettings = std::make_unique<BarkSettings>();
    if (!s.alertSettings) s.alertSettings = std::make_unique<AlertSettings>();
    if (s.localizationSettings->useSystemLanguage)
        s.localizationSettings->language =
            Localization::GetLanguage(engine::Application::systemLanguage()).value_or("");
    Localization::SetLanguage(s.localizationSettings->language);
}

void DialogueManagerController::Start() {
    StartCoroutine(MonitorAlerts());
    hasStarted = true;
    if (preloadAtStart) Preload();
    Lua::RegisterFunction(ShowAlertFunction, {}, ExpressionTools::GetMethodInfo(&LuaShowAlert));
}

void DialogueManagerController::Update() {
    if (Lua::WasInvoked()) {
        luaWatchers.NotifyObservers(LuaWatchFrequency::EveryUpdate);
        Lua::setWasInvoked(false);
    }
}

void DialogueManagerController::OnApplicationQuit() {
    if (retainBetweenLevels && ensureSingleInstance) isQuitting = true;
}

DialogueDatabase* DialogueManagerController::MergedDatabase() {
    return databaseManager_ ? databaseManager_->MergedDatabase() : nullptr;
}

IDialogueUserInterface* DialogueManagerController::DialogueUI() {
    return dynamic_cast<IDialogueUserInterface*>(ResolveDialogueUI());
}

void DialogueManagerController::setDialogueUI(IDialogueUserInterface* ui) {
    auto* component = dynamic_cast<engine::Component*>(ui);
    if (!component) return;
    displaySettings->dialogueUI = component->gameObject();
    dialogueUI_ = nullptr;
    ResolveDialogueUI();
}

void DialogueManagerController::UseDialogueUI(engine::GameObject* gameObject) {
    dialogueUI_ = nullptr;
    displaySettings->dialogueUI = gameObject;
    ResolveDialogueUI();
}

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
    if (dialogueUI_) displaySettings->dialogueUI = dialogueUI_->gameObject();
    return dialogueUI_.get();
}

engine::Component* DialogueManagerController::InstantiateUIPrefab(engine::GameObject* prefab) {
    engine::GameObject* instance = engine::Object::Instantiate(prefab, transform(), false);
    if (!instance) return nullptr;
    if (engine::Component* ui = FindDialogueUI(instance)) return ui;
    if (DialogueDebug::LogErrors())
        engine::Debug::LogError(engine::StringFormat::Format(NoUIInPrefabError, LogPrefix, prefab->name()), prefab);
    engine::Object::Destroy(instance);
    return nullptr;
}

bool DialogueManagerController::StandardGetInputButtonDown(const std::string& buttonName) {
    return engine::Input::GetButtonDown(buttonName);
}

bool DialogueManagerController::DisabledGetInputButtonDown(const std::string&) { return false; }

bool DialogueManagerController::IsDialogueInputDisabled() const {
    return getInputButtonDown_ ==
           InputButtonDownDelegate::Method(const_cast<DialogueManagerController*>(this),
                                           &DialogueManagerController::DisabledGetInputButtonDown);
}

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
    DialogueDatabase* merged = MergedDatabase();
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(
            engine::StringFormat::Format(PreloadedDatabaseInfo, LogPrefix, merged ? merged->name() : std::string()));
}

void DialogueManagerController::PreloadDialogueUI() {
    if (!DialogueUI() && DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(engine::StringFormat::Format(NoUIToPreloadWarning, LogPrefix));
}

void DialogueManagerController::Preload() {
    PreloadMasterDatabase();
    PreloadDialogueUI();
}

void DialogueManagerController::CheckDebugLevel() {
    if (debugLevel == lastDebugLevelSet_) return;
    DialogueDebug::setLevel(debugLevel);
    lastDebugLevelSet_ = debugLevel;
}

void DialogueManagerController::ShowAlert(std::string_view message, float duration) {
    if (IDialogueUserInterface* ui = DialogueUI()) ui->ShowAlert(GetLocalizedText(message), duration);
}

void DialogueManagerController::ShowAlert(std::string_view message) {
    const AlertSettings& alerts = *displaySettings->alertSettings;
    ShowAlert(message, TextDuration(message, alerts.alertCharsPerSecond, alerts.minAlertSeconds,
                                    *displaySettings->subtitleSettings));
}

void DialogueManagerController::CheckAlerts() {
    if (!displaySettings->alertSettings->allowAlertsDuringConversations && IsConversationActive()) return;
    const Lua::Result alert = DialogueLua::GetVariable(AlertVariable);
    const std::string text = alert.luaValue.IsNil() ? std::string() : alert.AsString();
    if (text.empty()) return;
    Lua::Run(ClearAlertStatement, DialogueDebug::LogInfo());
    ShowAlert(text);
}

engine::IEnumerator DialogueManagerController::MonitorAlerts() {
    if (!displaySettings || !displaySettings->alertSettings ||
        Tools::ApproximatelyZero(displaySettings->alertSettings->alertCheckFrequency))
        co_return;
    for (;;) {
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

void DialogueManagerController::ReapplyContinueButton() {
    if (!IsConversationActive()) return;
    if (ConversationView* view = GetConversationView()) view->ReapplyContinueButton();
}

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
    sequencer->Open();
    sequencer->SetEntrytag(std::string(entrytag));
    sequencer->PlaySequenceWithParticipants(sequence, speaker, listener, informParticipants, destroyWhenDone);
    return sequencer;
}

void DialogueManagerController::StopSequence(Sequencer* sequencer) {
    if (sequencer) sequencer->Close();
}

std::string DialogueManagerController::GetLocalizedText(std::string_view text) const {
    const LocalizedTextTable* table = displaySettings->localizationSettings->localizedText.get();
    if (!table) return std::string(text);
    std::string localized = table->GetText(text, table->GetLanguageIndex());
    return localized.empty() ? std::string(text) : localized;
}

}  // namespace dialogue
