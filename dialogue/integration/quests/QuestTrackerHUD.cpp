/*
 * Turns the quest log into a flat list of styled text lines and draws that list in every GUI pass.
 * UpdateTracker does the reading: it recomputes the screen area, empties the list and refills it,
 * quest by quest, through AddEntryLines. OnGUI only draws what was cached, so a changed field,
 * style name or quest shows after the next UpdateTracker. Hiding stops the drawing alone; the
 * lines go on being rebuilt meanwhile.
 */
#include "dialogue/integration/quests/QuestTrackerHUD.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "dialogue/ui/engineui/UnityUIQuestTrackerHUD.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/prefs/PlayerPrefs.h"

namespace dialogue {
namespace {

std::string PlainText(OptionalText text) { return UnityUIQuestTrackerHUD::PlainText(text); }

}  // namespace

// UpdateTracker is registered under three message names, so a broadcast on this object rebuilds
// the lines without the sender knowing the class.
void QuestTrackerHUD::Describe(engine::reflection::ClassBuilder<QuestTrackerHUD, engine::MonoBehaviour>& c) {
    c.field("playerPrefsToggleKey", &QuestTrackerHUD::playerPrefsToggleKey);
    c.field("showActiveQuests", &QuestTrackerHUD::showActiveQuests);
    c.field("showCompletedQuests", &QuestTrackerHUD::showCompletedQuests);
    c.field("showCompletedEntries", &QuestTrackerHUD::showCompletedEntries);
    c.method("ShowTracker", &QuestTrackerHUD::ShowTracker);
    c.method("HideTracker", &QuestTrackerHUD::HideTracker);
    c.method("ToggleTracker", &QuestTrackerHUD::ToggleTracker);
    c.method(TrackerUpdateMessage, &QuestTrackerHUD::UpdateTracker);
    // A loaded game and a resumed dialogue may have changed the quests without a tracker update.
    c.method(PersistentDataManager::ApplyMessage, &QuestTrackerHUD::UpdateTracker);
    c.method(SequencerTexts::DialogueUnpauseMessage, &QuestTrackerHUD::UpdateTracker);
}

QuestTrackerHUD::QuestTrackerHUD() : playerPrefsToggleKey(UnityUIQuestTrackerHUD::DefaultPlayerPrefsKey) {}

// On a 400 x 300 screen this gives x 300, y 0, width 100 (0.25 of 400) and height 300.
ScaledRect QuestTrackerHUD::DefaultRect() {
    return ScaledRect(ScaledRectAlignment::TopRight, ScaledRectAlignment::TopRight, ScaledValue::FromPixelValue(0),
                      ScaledValue::FromPixelValue(0), ScaledValue::FromNormalizedValue(0.25f),
                      ScaledValue::FromNormalizedValue(1.0f), 64, 32);
}

void QuestTrackerHUD::Start() {
    // A missing key reads as 1, and a stored value other than 1 hides the tracker.
    isVisible_ = engine::PlayerPrefs::GetInt(playerPrefsToggleKey, 1) == 1;
    StartCoroutine(UpdateAfterOneFrame());
}

engine::IEnumerator QuestTrackerHUD::UpdateAfterOneFrame() {
    // The first build waits a frame, so quests set up while other components start are already in
    // the log. Until then there are no lines.
    co_await nullptr;
    UpdateTracker();
}

// Needs no rebuild, for the lines are kept current while hidden.
void QuestTrackerHUD::ShowTracker() {
    isVisible_ = true;
    engine::PlayerPrefs::SetInt(playerPrefsToggleKey, 1);
}

void QuestTrackerHUD::HideTracker() {
    isVisible_ = false;
    engine::PlayerPrefs::SetInt(playerPrefsToggleKey, 0);
}

void QuestTrackerHUD::ToggleTracker() {
    if (isVisible_)
        HideTracker();
    else
        ShowTracker();
}

void QuestTrackerHUD::UpdateTracker() {
    pixelRect_ = rect.GetPixelRect();
    // Cleared before the early return below, so switching both quest kinds off empties the tracker
    // instead of leaving the old lines.
    lines_.clear();
    int mask = 0;
    // States are bit flags here: with both switches on, one query asks for active, successful and
    // failed quests together.
    if (showActiveQuests) mask |= static_cast<int>(QuestState::Active);
    if (showCompletedQuests) mask |= static_cast<int>(QuestState::Success | QuestState::Failure);
    if (mask == 0) return;
    for (const std::string& quest : QuestLog::GetAllQuestsWithState(static_cast<QuestState>(mask))) {
        if (!QuestLog::IsQuestTrackingEnabled(quest)) continue;
        const std::optional<std::string> heading = questHeadingSource == QuestHeadingSource::Description
                                                       ? QuestLog::GetQuestDescription(quest)
                                                       : std::optional<std::string>(QuestLog::GetQuestTitle(quest));
        const QuestState state = QuestLog::GetQuestState(quest);
        // The three choices are all string members, so the reference binds to one of them and not
        // to a temporary.
        const std::string& style = state == QuestState::Failure   ? failureQuestTitleStyle
                                   : state == QuestState::Success ? successQuestTitleStyle
                                                                  : activeQuestTitleStyle;
        // A new line starts without a resolved style, so each rebuild makes OnGUI look its style
        // name up again.
        lines_.push_back({style, std::nullopt, PlainText(heading)});
        AddEntryLines(quest);
    }
}

void QuestTrackerHUD::AddEntryLines(const std::string& quest) {
    const int count = QuestLog::GetQuestEntryCount(quest);
    // Entries are numbered from 1 to count inclusive.
    for (int n = 1; n <= count; ++n) {
        const QuestState state = QuestLog::GetQuestEntryState(quest, n);
        std::string text;
        switch (state) {
            case QuestState::Unassigned:
                // Continues the for loop, not the switch, so the entry gets no line at all.
                continue;
            case QuestState::Success:
            case QuestState::Failure: {
                if (!showCompletedEntries) continue;
                // A completed entry may have a text of its own: a failed "Talk to the guard" can
                // read "The guard left". With an empty one, the entry's usual text shows.
                text = UnityUIQuestTrackerHUD::CompletedEntryText(quest, n, state);
                break;
            }
            case QuestState::Abandoned:
                break;  // a line, empty
            default:
                text = QuestLog::GetQuestEntry(quest, n);
                break;
        }
        const std::string& style = state == QuestState::Failure   ? failureEntryStyle
                                   : state == QuestState::Success ? successEntryStyle
                                                                  : activeEntryStyle;
        lines_.push_back({style, std::nullopt, PlainText(text)});
    }
}

void QuestTrackerHUD::OnGUI() {
    if (!isVisible_) return;
    // The skin is shared by all immediate-mode drawing, so the one found here is put back at the
    // end.
    engine::GUISkin* previous = engine::GUI::skin();
    if (engine::GUISkin* skin = guiSkin.get()) engine::GUI::setSkin(skin);
    engine::GUILayout::BeginArea(pixelRect_);
    // Not const: the first draw of a line stores its style in it.
    for (TrackerLine& line : lines_) {
        if (!line.guiStyle) {
            // A blank name, or one the skin lacks, copies the skin's label style (no error style).
            engine::GUISkin* skin = engine::GUI::skin();
            // The lookup uses the skin in force now, and the result is copied, so later passes
            // skip the search.
            const engine::GUIStyle* named = Tools::IsBlank(line.styleName) ? nullptr : skin->FindStyle(line.styleName);
            line.guiStyle = named ? *named : skin->label;
        }
        engine::GUILayout::Label(line.text, *line.guiStyle);
    }
    engine::GUILayout::EndArea();
    engine::GUI::setSkin(previous);
}

}  // namespace dialogue
